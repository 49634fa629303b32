#pragma once
// The controller plug-in's per-game configuration file pcfg/<set>cp.cfg, the board defaults
// file pcfg/default<board>cp.cfg, and their in-memory form. Inputs are held as display names
// (KeyNames.h) and stored as codes.

#include "controller/Combos.h"
#include "controller/ControllerPaths.h"
#include "controller/KeyNames.h"

#include <array>
#include <string>
#include <string_view>

class CIniFile;

inline constexpr int kPlayerCount = 2;
inline constexpr int kButtonSlots = 6;    // button rows of the dialog
inline constexpr int kComboKeySlots = 16; // c1..c16 per player

// Which btn<n> keys a board has: btn<first> .. btn<first + count - 1>.
struct ButtonLayout {
    int first = 1;
    int count = 6;
    static ButtonLayout ForBoard(std::string_view board); // S11/S12 9..13, KN1 1..2, RZ 1..3, else 1..6
    std::string Key(int slot) const;                      // slot 1..count -> "btn<n>"
    // The slot (1..count) whose key is btn<number>, or 0 when the board has no such key.
    int SlotOfNumber(int number) const;
};

struct PlayerControls {
    int useMM = 0;
    std::string coin{kNotAssigned}, start{kNotAssigned};
    std::string up{kNotAssigned}, down{kNotAssigned}, right{kNotAssigned}, left{kNotAssigned};
    std::array<std::string, kButtonSlots> buttons;     // slot 1..6 at index 0..5
    std::array<bool, kButtonSlots> autofire{};         // same slots
    std::array<std::string, kComboKeySlots> comboKeys; // c1..c16
    PlayerControls();
    bool operator==(const PlayerControls&) const = default;
};

struct ControllerSettings {
    int noError = 1;
    std::string errorLogPath; // without quotes
    std::string test{kNotAssigned}, services{kNotAssigned};
    ComboTable combos;
    std::array<PlayerControls, kPlayerCount> players;
    bool operator==(const ControllerSettings&) const = default;
};

// The game the controller command works on (the selected list row).
struct ControllerGame {
    std::string setName;
    std::string description;
    std::string board;
};

// What a launch checks before naming the plug-in and the game's file on the command line.
struct ControllerFilesPresent {
    bool configFile = false; // pcfg/<set>cp.cfg can be opened for reading
    bool plugin = false;     // pcfg/controller.kvo can be opened for reading
    bool Both() const { return configFile && plugin; }
};
ControllerFilesPresent CheckControllerFiles(const std::string& programDir, std::string_view setName);

// Where the fields that a controller file and a named layout share are kept.
struct ControllerFieldPlaces {
    // The controller file: [general] [all] [combos] [player<p>], buttons numbered as the board
    // numbers them, c<n> keys without a code removed.
    static ControllerFieldPlaces File(std::string_view board);
    // A layout: every field in section `name`, player keys prefixed p<p>, buttons numbered by
    // slot 1..6, c<n> keys without a code written empty.
    static ControllerFieldPlaces Layout(std::string_view name);

    std::string layoutSection; // empty for the controller file
    ButtonLayout buttons;
    bool dropEmptyComboKeys = true;

    std::string Section(std::string_view fileSection) const;
    std::string PlayerSection(int player) const;
    std::string PlayerKey(int player, std::string_view key) const;
};

// The one walk over the shared fields: missing keys read as their defaults; storing sets every
// key in the file's order (it does not write the file).
ControllerSettings ReadControllerFields(const CIniFile& ini, const ControllerFieldPlaces& places,
                                        const std::string& programDir);
void StoreControllerFields(CIniFile& ini, const ControllerFieldPlaces& places,
                           const ControllerSettings& settings);

// Reads an open controller file (missing keys take their defaults).
ControllerSettings ReadControllerSettings(const CIniFile& ini, std::string_view board,
                                          const std::string& programDir);
// Sets every key of the settings in `ini` in the file's order (does not write).
void StoreControllerSettings(CIniFile& ini, std::string_view board, const ControllerSettings& settings);

// Creates a board's defaults file at `path`. False (with a message) when it cannot be written.
bool WriteDefaultControllerFile(const std::string& programDir, std::string_view board,
                                const std::string& path);

enum class ControllerLoadStatus {
    Loaded,     // settings and path are valid
    NoGame,     // "No game selected" was shown; the caller clears its use-plug-in flag
    Unavailable // neither the game's nor the defaults file could be opened: end silently
};
struct ControllerLoadResult {
    ControllerLoadStatus status = ControllerLoadStatus::Unavailable;
    ControllerSettings settings;
    std::string path;          // the file that was read
    bool fromDefaults = false; // the board's defaults file ("creating file based defaults" shown)
};

// The controller command's opening sequence: creates pcfg/, reads the game's file, else the
// board's defaults file (after telling the user), else writes the defaults and reads them.
ControllerLoadResult LoadControllerSettings(const std::string& programDir, const ControllerGame& game);

// Writes pcfg/<set>cp.cfg (keeping every line it does not set). False, with a message, when the
// file cannot be written.
bool SaveControllerSettings(const std::string& programDir, const ControllerGame& game,
                            const ControllerSettings& settings);

// The combo editor's OK: the combos go into pcfg/<set>cp.cfg at once. A game without a file of
// its own (missing or empty) gets one seeded from its board's defaults, as the controller
// dialog's first save would write it, with the combos in it. False, with a message, when the
// file cannot be written.
bool WriteGameCombosSeeded(const std::string& programDir, const ControllerGame& game,
                           const ComboTable& combos);
