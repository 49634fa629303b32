/*
 * Wraps CIniFile with the fixed options every caller uses for KiVoGUI.ini, plus reads and writes
 * keyed by SettingKey and a single save at the end. Open must come first. Save turns auto-save off
 * before writing, so the serialized text reaches the disk through one atomic write and not again.
 */
#include "app/ProgramSettings.h"

#include "app/FileIO.h"
#include "platform/ProgramDirectory.h"

namespace ProgramSettings {

bool Open(CIniFile& ini, const std::string& programDir) {
    return ini.Open(JoinPath(programDir, std::string(kFileName)), /*autoSave=*/true, /*createIfMissing=*/true,
                    /*caseInsensitive=*/true, /*backupOnWrite=*/false);
}

bool Save(CIniFile& ini) {
    ini.SetAutoSave(false);
    if (!ini.IsModified())
        return true;
    // An empty FilePath makes a modified store count as not written, so Save returns false and the
    // caller reports it.
    return !ini.FilePath().empty() && WriteFileAtomically(ini.FilePath(), ini.Serialize());
}

std::string NotSavedMessage(const std::string& programDir) {
    return JoinPath(programDir, std::string(kFileName)) +
           " could not be written: the settings of this session were not saved";
}

int ReadInt(const CIniFile& ini, const SettingKey& key) {
    return ini.GetInt(key.section, key.key, key.def);
}

std::string ReadText(const CIniFile& ini, const SettingKey& key) {
    return ini.GetValue(key.section, key.key, key.def);
}

void WriteInt(CIniFile& ini, const SettingKey& key, int value) {
    ini.SetValue(key.section, key.key, FormatInt(value));
}

void WriteFlag(CIniFile& ini, const SettingKey& key, bool on) {
    ini.SetValue(key.section, key.key, on ? "1" : "0");
}

int ClampRolloverTime(int seconds) {
    return seconds < 0 ? 0 : seconds;
}

int ReadAndStoreRolloverTime(CIniFile& ini) {
    // A stored "-3" reads as -3, clamps to 0 and is written back as "0", so every later reader
    // sees the clamped value.
    const int seconds = ClampRolloverTime(ReadInt(ini, kRolloverTime));
    WriteInt(ini, kRolloverTime, seconds);
    return seconds;
}

} // namespace ProgramSettings
