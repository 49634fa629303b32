#include "controller/ControllerLayouts.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "controller/ControllerFileIO.h"
#include "platform/ProgramDirectory.h"

namespace {

std::string PlayerKey(int p, std::string_view key) {
    return "p" + FormatInt(p) + std::string(key);
}

std::string NameOf(const CIniFile& ini, std::string_view section, std::string_view key) {
    return ConvertKeyName(ini.GetValue(section, key, ""), KeyNameDirection::CodeToName);
}

} // namespace

bool IsValidLayoutName(std::string_view name) {
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool OpenControllerLayouts(CIniFile& ini, const std::string& programDir) {
    return OpenForUpdate(ini, JoinPath(programDir, std::string(kControllerLayoutsFile)), true);
}

std::vector<std::string> LayoutNames(const CIniFile& ini) {
    const auto& names = ini.SectionNames();
    if (names.size() <= 1)
        return {};
    return std::vector<std::string>(names.begin() + 1, names.end());
}

bool SaveLayout(CIniFile& ini, std::string_view name, const ControllerSettings& s) {
    if (!IsValidLayoutName(name))
        return false;
    ini.SetInt(name, "noerror", s.noError);
    ini.SetValue(name, "output", QuotePath(s.errorLogPath));
    ini.SetValue(name, "test", StoredCodeOf(s.test));
    ini.SetValue(name, "services", StoredCodeOf(s.services));
    for (int i = 1; i <= kComboCount; ++i) {
        // Saving over a layout must not keep a combo that was emptied.
        const Combo& c = s.combos[static_cast<size_t>(i - 1)];
        if (c.Empty())
            ini.DeleteKey(name, FormatInt(i));
        else
            ini.SetValue(name, FormatInt(i), FormatComboValue(c));
    }
    for (int p = 1; p <= kPlayerCount; ++p) {
        const PlayerControls& pc = s.players[static_cast<size_t>(p - 1)];
        ini.SetInt(name, PlayerKey(p, "useMM"), pc.useMM);
        ini.SetValue(name, PlayerKey(p, "coin"), StoredCodeOf(pc.coin));
        ini.SetValue(name, PlayerKey(p, "start"), StoredCodeOf(pc.start));
        ini.SetValue(name, PlayerKey(p, "up"), StoredCodeOf(pc.up));
        ini.SetValue(name, PlayerKey(p, "down"), StoredCodeOf(pc.down));
        ini.SetValue(name, PlayerKey(p, "right"), StoredCodeOf(pc.right));
        ini.SetValue(name, PlayerKey(p, "left"), StoredCodeOf(pc.left));
        for (int k = 1; k <= kButtonSlots; ++k)
            ini.SetValue(name, PlayerKey(p, "btn" + FormatInt(k)),
                         StoredCodeOf(pc.buttons[static_cast<size_t>(k - 1)]));
        std::string autofire;
        int ticked = 0;
        for (int k = 1; k <= kButtonSlots; ++k) {
            if (pc.autofire[static_cast<size_t>(k - 1)]) {
                ++ticked;
                autofire += "b" + FormatInt(k);
            }
        }
        // Saving over a layout must not keep autofire that is no longer ticked.
        if (ticked == 0)
            ini.DeleteKey(name, PlayerKey(p, "autofire"));
        else
            ini.SetValue(name, PlayerKey(p, "autofire"),
                         ticked == kButtonSlots ? std::string("all") : autofire);
        for (int k = 1; k <= kComboKeySlots; ++k)
            ini.SetValue(name, PlayerKey(p, "c" + FormatInt(k)),
                         StoredCodeOf(pc.comboKeys[static_cast<size_t>(k - 1)]));
    }
    return WriteNow(ini);
}

ControllerSettings LoadLayout(const CIniFile& ini, std::string_view name, const std::string& programDir) {
    ControllerSettings s;
    s.noError = ini.GetInt(name, "noerror", "1");
    s.errorLogPath = UnquotePath(ini.GetValue(name, "output", DefaultControllerErrorLog(programDir)));
    for (int k = 1; k <= kComboCount; ++k)
        s.combos[static_cast<size_t>(k - 1)] = ReadCombo(ini, name, FormatInt(k));
    s.test = NameOf(ini, name, "test");
    s.services = NameOf(ini, name, "services");
    for (int p = 1; p <= kPlayerCount; ++p) {
        PlayerControls& pc = s.players[static_cast<size_t>(p - 1)];
        pc.useMM = ini.GetInt(name, PlayerKey(p, "useMM"), "0");
        pc.coin = NameOf(ini, name, PlayerKey(p, "coin"));
        pc.start = NameOf(ini, name, PlayerKey(p, "start"));
        pc.up = NameOf(ini, name, PlayerKey(p, "up"));
        pc.down = NameOf(ini, name, PlayerKey(p, "down"));
        pc.right = NameOf(ini, name, PlayerKey(p, "right"));
        pc.left = NameOf(ini, name, PlayerKey(p, "left"));
        for (int k = 1; k <= kButtonSlots; ++k)
            pc.buttons[static_cast<size_t>(k - 1)] = NameOf(ini, name, PlayerKey(p, "btn" + FormatInt(k)));
        for (int k = 1; k <= kComboKeySlots; ++k)
            pc.comboKeys[static_cast<size_t>(k - 1)] = NameOf(ini, name, PlayerKey(p, "c" + FormatInt(k)));

        std::string autofire = ini.GetValue(name, PlayerKey(p, "autofire"), "");
        if (autofire == "all" || autofire == "All") {
            pc.autofire.fill(true);
            continue;
        }
        // Each slot is set exactly when a piece between the "b"s names it.
        size_t pos = 0;
        while (pos < autofire.size()) {
            size_t b = autofire.find('b', pos);
            std::string piece = autofire.substr(pos, b == std::string::npos ? std::string::npos : b - pos);
            int slot = piece.empty() ? 0 : ParseLeadingInt(piece);
            if (slot >= 1 && slot <= kButtonSlots)
                pc.autofire[static_cast<size_t>(slot - 1)] = true;
            if (b == std::string::npos)
                break;
            pos = b + 1;
        }
    }
    return s;
}

bool DeleteLayout(CIniFile& ini, std::string_view name) {
    if (name.empty() || !ini.DeleteSection(name))
        return false;
    return WriteNow(ini);
}
