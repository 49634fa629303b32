/*
 * Reads and stores the controller plug-in's settings for a game's file and for named layouts
 * through one pair of walks, ReadControllerFields and StoreControllerFields. A
 * ControllerFieldPlaces chooses the form: the file form uses [general], [all], [combos] and
 * [player<p>] with the board's own button numbers, while the layout form puts everything in one
 * section with p<p> key prefixes and slot numbers. Inputs are held as display names and converted
 * to stored codes on the way out. Loading falls back from the game's file to the board's defaults
 * file and then to writing that defaults file. Saving keeps every line it does not set.
 */
#include "controller/ControllerSettings.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/MessageService.h"
#include "controller/ComboFiles.h"
#include "controller/ControllerFileIO.h"
#include "controller/ControllerPaths.h"
#include "platform/ProgramDirectory.h"

namespace {

constexpr std::string_view kGeneral = "general";
constexpr std::string_view kAll = "all";
constexpr std::string_view kCombos = "combos";

// Always gives the file-form names "player1" and "player2"; WriteDefaultControllerFile uses it
// directly.
std::string PlayerSection(int p) {
    return "player" + FormatInt(p);
}

std::string NameOf(const CIniFile& ini, std::string_view section, std::string_view key) {
    // The stored code is converted to its display name; a missing key converts the empty string.
    return ConvertKeyName(ini.GetValue(section, key, ""), KeyNameDirection::CodeToName);
}

bool IsAll(std::string_view v) {
    // Only these two spellings count; "ALL" does not.
    return v == "all" || v == "All";
}

// Autofire "b9b11": every non-empty piece between the "b"s is a button number.
template <typename Fn> void ForEachAutofireNumber(std::string_view value, Fn fn) {
    // Trace of "b9b11": the empty piece before the first b is skipped, then "9", then "11" after
    // the last b, so fn gets 9 and 11. A trailing "b" leaves an empty last piece, which is
    // skipped.
    size_t pos = 0;
    while (pos <= value.size()) {
        size_t b = value.find('b', pos);
        std::string_view piece =
            value.substr(pos, b == std::string_view::npos ? std::string_view::npos : b - pos);
        if (!piece.empty())
            fn(ParseLeadingInt(piece));
        if (b == std::string_view::npos)
            break;
        pos = b + 1;
    }
}

} // namespace

// S11 and S12 use btn9..btn13, KN1 btn1..btn2, RZ btn1..btn3, and any other board, including an
// empty one, btn1..btn6.
ButtonLayout ButtonLayout::ForBoard(std::string_view board) {
    if (board == "S11" || board == "S12")
        return {9, 5};
    if (board == "KN1")
        return {1, 2};
    if (board == "RZ")
        return {1, 3};
    return {1, 6};
}

std::string ButtonLayout::Key(int slot) const {
    // Example: with first 9, slot 1 is "btn9" and slot 5 is "btn13".
    return "btn" + FormatInt(first + slot - 1);
}

int ButtonLayout::SlotOfNumber(int number) const {
    // Example: with first 9 and count 5, number 11 is slot 3, while 8 or 14 give 0. Slots are
    // 1-based, so 0 can mark "no slot".
    if (number < first || number > first + count - 1)
        return 0;
    return number - first + 1;
}

PlayerControls::PlayerControls() {
    // Slots beyond a board's count are never read, so they keep this not-assigned name instead of
    // an empty string.
    buttons.fill(std::string(kNotAssigned));
    comboKeys.fill(std::string(kNotAssigned));
}

ControllerFilesPresent CheckControllerFiles(const std::string& programDir, std::string_view setName) {
    ControllerFilesPresent present;
    std::string config = ControllerFilePath(programDir, setName);
    // An unsafe set name gives an empty path, and configFile is false without touching the disk.
    present.configFile = !config.empty() && FileExists(config);
    present.plugin = FileExists(ControllerPluginPath(programDir));
    return present;
}

ControllerFieldPlaces ControllerFieldPlaces::File(std::string_view board) {
    ControllerFieldPlaces places;
    places.buttons = ButtonLayout::ForBoard(board);
    return places;
}

ControllerFieldPlaces ControllerFieldPlaces::Layout(std::string_view name) {
    ControllerFieldPlaces places;
    places.layoutSection = std::string(name);
    // A layout always uses all six slots whatever the board, so it maps slot by slot onto any
    // board.
    places.buttons = ButtonLayout{1, kButtonSlots};
    // Layouts keep c<n> keys with no code as empty values.
    places.dropEmptyComboKeys = false;
    return places;
}

std::string ControllerFieldPlaces::Section(std::string_view fileSection) const {
    return layoutSection.empty() ? std::string(fileSection) : layoutSection;
}

std::string ControllerFieldPlaces::PlayerSection(int player) const {
    // In a layout both players share the one section; PlayerKey tells their keys apart, for
    // example "p2coin".
    return layoutSection.empty() ? "player" + FormatInt(player) : layoutSection;
}

std::string ControllerFieldPlaces::PlayerKey(int player, std::string_view key) const {
    return layoutSection.empty() ? std::string(key) : "p" + FormatInt(player) + std::string(key);
}

ControllerSettings ReadControllerFields(const CIniFile& ini, const ControllerFieldPlaces& places,
                                        const std::string& programDir) {
    ControllerSettings s;
    const ButtonLayout& layout = places.buttons;
    const std::string general = places.Section(kGeneral);
    const std::string all = places.Section(kAll);
    const std::string combos = places.Section(kCombos);
    // Defaults for missing keys: noerror 1, output the default error log path, useMM 0.
    s.noError = ini.GetInt(general, "noerror", "1");
    // The stored output value is quoted, so its quotes are removed here and QuotePath puts them
    // back when storing.
    s.errorLogPath = UnquotePath(ini.GetValue(general, "output", DefaultControllerErrorLog(programDir)));
    for (int i = 1; i <= kComboCount; ++i)
        s.combos[static_cast<size_t>(i - 1)] = ReadCombo(ini, combos, FormatInt(i));
    s.test = NameOf(ini, all, "test");
    s.services = NameOf(ini, all, "services");
    for (int p = 1; p <= kPlayerCount; ++p) {
        PlayerControls& pc = s.players[static_cast<size_t>(p - 1)];
        const std::string sec = places.PlayerSection(p);
        auto key = [&](std::string_view k) { return places.PlayerKey(p, k); };
        pc.useMM = ini.GetInt(sec, key("useMM"), "0");
        pc.coin = NameOf(ini, sec, key("coin"));
        pc.start = NameOf(ini, sec, key("start"));
        pc.up = NameOf(ini, sec, key("up"));
        pc.down = NameOf(ini, sec, key("down"));
        pc.right = NameOf(ini, sec, key("right"));
        pc.left = NameOf(ini, sec, key("left"));
        // Only the board's layout.count slots are read; the rest keep their not-assigned names.
        for (int k = 1; k <= layout.count; ++k)
            pc.buttons[static_cast<size_t>(k - 1)] = NameOf(ini, sec, key(layout.Key(k)));
        std::string autofire = ini.GetValue(sec, key("autofire"), "");
        // "all" ticks all six slots, including any the board does not have.
        if (IsAll(autofire)) {
            pc.autofire.fill(true);
        } else {
            // Each slot is set exactly when a piece between the "b"s names it.
            ForEachAutofireNumber(autofire, [&](int number) {
                // Numbers the board lacks are ignored. For S11, "b2" ticks nothing and "b10" ticks
                // slot 2; in a layout, "b3" ticks slot 3.
                if (int slot = layout.SlotOfNumber(number))
                    pc.autofire[static_cast<size_t>(slot - 1)] = true;
            });
        }
        for (int k = 1; k <= kComboKeySlots; ++k)
            pc.comboKeys[static_cast<size_t>(k - 1)] = NameOf(ini, sec, key("c" + FormatInt(k)));
    }
    return s;
}

void StoreControllerFields(CIniFile& ini, const ControllerFieldPlaces& places, const ControllerSettings& s) {
    const ButtonLayout& layout = places.buttons;
    const std::string general = places.Section(kGeneral);
    const std::string all = places.Section(kAll);
    const std::string combos = places.Section(kCombos);
    // The keys are set in the file's order, so a new file gets them in this order.
    ini.SetInt(general, "noerror", s.noError);
    ini.SetValue(general, "output", QuotePath(s.errorLogPath));
    // StoredCodeOf turns each display name back into its stored code.
    ini.SetValue(all, "test", StoredCodeOf(s.test));
    ini.SetValue(all, "services", StoredCodeOf(s.services));
    for (int i = 1; i <= kComboCount; ++i) {
        // An emptied combo must not come back from the old value.
        const Combo& c = s.combos[static_cast<size_t>(i - 1)];
        if (c.Empty())
            ini.DeleteKey(combos, FormatInt(i));
        else
            ini.SetValue(combos, FormatInt(i), FormatComboValue(c));
    }
    for (int p = 1; p <= kPlayerCount; ++p) {
        const PlayerControls& pc = s.players[static_cast<size_t>(p - 1)];
        const std::string sec = places.PlayerSection(p);
        auto key = [&](std::string_view k) { return places.PlayerKey(p, k); };
        ini.SetInt(sec, key("useMM"), pc.useMM);
        ini.SetValue(sec, key("coin"), StoredCodeOf(pc.coin));
        ini.SetValue(sec, key("start"), StoredCodeOf(pc.start));
        ini.SetValue(sec, key("up"), StoredCodeOf(pc.up));
        ini.SetValue(sec, key("down"), StoredCodeOf(pc.down));
        ini.SetValue(sec, key("right"), StoredCodeOf(pc.right));
        ini.SetValue(sec, key("left"), StoredCodeOf(pc.left));
        for (int k = 1; k <= layout.count; ++k)
            ini.SetValue(sec, key(layout.Key(k)), StoredCodeOf(pc.buttons[static_cast<size_t>(k - 1)]));
        std::string autofire;
        int ticked = 0;
        // Example for S11 with slots 1 and 3 ticked: "b9b11". With all five ticked the value is
        // "all" instead.
        for (int k = 1; k <= layout.count; ++k) {
            if (pc.autofire[static_cast<size_t>(k - 1)]) {
                ++ticked;
                autofire += "b" + FormatInt(layout.first + k - 1);
            }
        }
        // A stale value would keep autofire on after every slot was cleared.
        if (ticked == 0)
            ini.DeleteKey(sec, key("autofire"));
        else
            ini.SetValue(sec, key("autofire"), ticked == layout.count ? std::string("all") : autofire);
        for (int k = 1; k <= kComboKeySlots; ++k) {
            std::string code = StoredCodeOf(pc.comboKeys[static_cast<size_t>(k - 1)]);
            // The file form removes a c<n> key with no code; the layout form writes it empty.
            if (code.empty() && places.dropEmptyComboKeys)
                ini.DeleteKey(sec, key("c" + FormatInt(k)));
            else
                ini.SetValue(sec, key("c" + FormatInt(k)), code);
        }
    }
}

ControllerSettings ReadControllerSettings(const CIniFile& ini, std::string_view board,
                                          const std::string& programDir) {
    return ReadControllerFields(ini, ControllerFieldPlaces::File(board), programDir);
}

void StoreControllerSettings(CIniFile& ini, std::string_view board, const ControllerSettings& s) {
    StoreControllerFields(ini, ControllerFieldPlaces::File(board), s);
}

bool WriteDefaultControllerFile(const std::string& programDir, std::string_view board,
                                const std::string& path) {
    CIniFile ini;
    // Opened without auto-save; WriteNow at the end writes it in one step.
    if (!OpenForUpdate(ini, path, false))
        return false;
    ini.SetValue("all", "test", "k3d");
    ini.SetValue("all", "services", "k3c");
    ini.SetValue("general", "noerror", "1");
    ini.SetValue("general", "output", DefaultControllerErrorLog(programDir));
    struct PlayerDefaults {
        const char* coin;
        const char* start;
    };
    // Fixed coin and start codes per player, at index p - 1; the directions below are "j<p>right"
    // and the like.
    const PlayerDefaults defaults[kPlayerCount] = {{"k02", "k06"}, {"k03", "k04"}};
    for (int p = 1; p <= kPlayerCount; ++p) {
        std::string sec = PlayerSection(p);
        std::string j = "j" + FormatInt(p);
        ini.SetValue(sec, "coin", defaults[p - 1].coin);
        ini.SetValue(sec, "start", defaults[p - 1].start);
        ini.SetValue(sec, "right", j + "right");
        ini.SetValue(sec, "left", j + "left");
        ini.SetValue(sec, "down", j + "down");
        ini.SetValue(sec, "up", j + "up");
        ini.SetValue(sec, "useMM", "0");
    }
    // Only these boards get default buttons; the others read theirs as not assigned.
    int first = 0, count = 0;
    if (board == "S11")
        first = 9, count = 5;
    else if (board == "ZN1")
        first = 1, count = 6;
    else if (board == "KN1")
        first = 1, count = 2;
    else if (board == "RZ")
        first = 1, count = 3;
    // A key's number counts from the board's first button, but the value counts from 1. For S11,
    // player 1 gets btn9 = "j1b1" through btn13 = "j1b5". Boards not listed above get no btn keys.
    for (int p = 1; p <= kPlayerCount; ++p)
        for (int i = 1; i <= count; ++i)
            ini.SetValue(PlayerSection(p), "btn" + FormatInt(first + i - 1),
                         "j" + FormatInt(p) + "b" + FormatInt(i));
    return WriteNow(ini);
}

ControllerLoadResult LoadControllerSettings(const std::string& programDir, const ControllerGame& game) {
    ControllerLoadResult result;
    // No set name: the message is shown and NoGame is returned, so the caller can react.
    if (game.setName.empty()) {
        ShowMessage("No game selected", std::string(), MsgButtons::Ok, MsgIcon::Information);
        result.status = ControllerLoadStatus::NoGame;
        return result;
    }
    std::string path = ControllerFilePath(programDir, game.setName);
    // An unsafe set name ends as Unavailable without a message.
    if (path.empty())
        return result;
    // pcfg/ is created first, and its result is ignored; a failed open below decides the outcome.
    EnsureControllerDirectory(programDir);

    // An empty file (left by a kill or a full disk) counts as missing.
    auto openFilled = [](CIniFile& store, const std::string& p) {
        // A file that fails to open and a file with nothing in it are both treated as missing.
        return store.Open(p, false, false, true, false) && !store.Empty();
    };
    CIniFile ini;
    if (!openFilled(ini, path)) {
        path = ControllerDefaultsFilePath(programDir, game.board);
        // The message is shown before the defaults path is checked, so it appears even when an
        // unsafe board name then ends the load as Unavailable.
        ShowMessage("creating file based defaults", std::string(), MsgButtons::Ok, MsgIcon::Information);
        if (path.empty())
            return result;
        if (!openFilled(ini, path)) {
            // When the defaults file is also missing, it is written and then reopened; a failure
            // at either step leaves the result Unavailable.
            if (!WriteDefaultControllerFile(programDir, game.board, path) || !openFilled(ini, path))
                return result;
        }
        result.fromDefaults = true;
    }
    // Read with the game's board numbering, whether the file is the game's own or the defaults
    // file.
    result.settings = ReadControllerSettings(ini, game.board, programDir);
    // This is the file actually read, the defaults file when fromDefaults is set, not the game's
    // own path.
    result.path = path;
    result.status = ControllerLoadStatus::Loaded;
    return result;
}

bool SaveControllerSettings(const std::string& programDir, const ControllerGame& game,
                            const ControllerSettings& settings) {
    std::string path = ControllerFilePath(programDir, game.setName);
    if (path.empty())
        return false;
    EnsureControllerDirectory(programDir);
    CIniFile ini;
    // Opened without auto-save; the store only changes values, and WriteNow writes once. Keys that
    // are not set stay as they were.
    if (!OpenForUpdate(ini, path, false))
        return false;
    StoreControllerSettings(ini, game.board, settings);
    return WriteNow(ini);
}

bool WriteGameCombosSeeded(const std::string& programDir, const ControllerGame& game,
                           const ComboTable& combos) {
    const std::string path = ControllerFilePath(programDir, game.setName);
    if (path.empty())
        return false;
    CIniFile own;
    // When the game already has a non-empty file, only its combos are rewritten.
    if (own.Open(path, false, false, true, false) && !own.Empty())
        return WriteGameCombos(programDir, game.setName, combos);
    // The board's defaults as the controller dialog shows them on its first opening; without a
    // readable defaults file the built-in ones (every key missing reads as its default).
    CIniFile defaults;
    const std::string defaultsPath = ControllerDefaultsFilePath(programDir, game.board);
    if (!defaultsPath.empty())
        defaults.Open(defaultsPath, false, false, true, false);
    ControllerSettings settings = ReadControllerSettings(defaults, game.board, programDir);
    // The new combos replace the defaults' combos, and the full save then creates the game's own
    // file.
    settings.combos = combos;
    return SaveControllerSettings(programDir, game, settings);
}
