#include "app/ProgramSettings.h"

#include "app/FileIO.h"
#include "platform/ProgramDirectory.h"

namespace ProgramSettings {

bool Open(CIniFile& ini, const std::string& programDir) {
    return ini.Open(JoinPath(programDir, std::string(kFileName)), /*autoSave=*/true, /*createIfMissing=*/true,
                    /*caseInsensitive=*/true, /*backupOnWrite=*/false);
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
    const int seconds = ClampRolloverTime(ReadInt(ini, kRolloverTime));
    WriteInt(ini, kRolloverTime, seconds);
    return seconds;
}

} // namespace ProgramSettings
