#pragma once
// The front end's own settings file, KiVoGUI.ini: every key declared once with its section and
// default, so readers, writers and tests name the same thing. Numbers are read by their leading
// decimal digits (CIniFile::GetInt) and written with "%d".

#include "app/IniFile.h"

#include <array>
#include <string>
#include <string_view>

struct SettingKey {
    std::string_view section;
    std::string_view key;
    std::string_view def;
};

namespace ProgramSettings {

inline constexpr std::string_view kFileName = "KiVoGUI.ini";

inline constexpr std::string_view kOptions = "Options";
inline constexpr std::string_view kProgram = "Program Settings";
inline constexpr std::string_view kVersionSection = "Version";

// Start-up.
inline constexpr SettingKey kNoKivo{kOptions, "no kivo", "0"};
inline constexpr SettingKey kIniVersion{kVersionSection, "Ini version", ""};
inline constexpr std::string_view kCurrentIniVersion = "1.5";

// Game list.
inline constexpr int kColumnCount = 6;
inline constexpr std::array<SettingKey, kColumnCount> kColWidth{{
    {kProgram, "ColWidth 0", "20"},
    {kProgram, "ColWidth 1", "287"},
    {kProgram, "ColWidth 2", "91"},
    {kProgram, "ColWidth 3", "113"},
    {kProgram, "ColWidth 4", "0"},
    {kProgram, "ColWidth 5", "0"},
}};
inline constexpr SettingKey kShowAvailable{kProgram, "Show Available", "0"};
inline constexpr SettingKey kSortCol{kProgram, "Sort Col", "0"};
inline constexpr SettingKey kSortAscending{kProgram, "Sort Ascending", "1"};

// Window size added by the user.
inline constexpr SettingKey kXOffset{kProgram, "X Offset", "0"};
inline constexpr SettingKey kYOffset{kProgram, "Y Offset", "0"};
// Where the window was and whether it was maximised, stored on close. The position is the top-left
// corner of the window's frame in its normal (not maximised) state; missing means centred.
inline constexpr SettingKey kXPosition{kProgram, "X Position", ""};
inline constexpr SettingKey kYPosition{kProgram, "Y Position", ""};
inline constexpr SettingKey kMaximized{kProgram, "Maximized", "0"};

// Toggles.
inline constexpr SettingKey kShowConfig{kOptions, "ShowConfig", "0"};
inline constexpr SettingKey kWriteLogOnShowOutput{kOptions, "WriteLogOnShowOutput", "0"};
inline constexpr SettingKey kImageRollover{kOptions, "Image Rollover", "0"};
inline constexpr SettingKey kRolloverTime{kOptions, "Rollover time", "5"};
inline constexpr SettingKey kShowOutput{kOptions, "ShowOutput", ""};
inline constexpr SettingKey kShowSelectedAtStart{kOptions, "ShowSelectedAtStart", ""};
inline constexpr SettingKey kPreviousSel{kOptions, "PreviousSel", ""};

// The interface language: "ko", "en", or "auto" (the desktop's); missing means "auto".
inline constexpr SettingKey kLanguage{kProgram, "Language", "auto"};

// Opens the settings file of `programDir` the way every user of it does: auto-save,
// create-if-missing, case-insensitive, no backup.
bool Open(CIniFile& ini, const std::string& programDir);

// Writes the store now when it was modified and turns its auto-save off, so the write happens
// once. False when it was modified but could not be written (disk full, or the file could not be
// opened at start): the file on disk stays as it was.
bool Save(CIniFile& ini);
// What the user is told once when Save fails, naming the file.
std::string NotSavedMessage(const std::string& programDir);

// Leading-digit number of the value, the default when the key is missing (an empty default
// reads as 0).
int ReadInt(const CIniFile& ini, const SettingKey& key);
std::string ReadText(const CIniFile& ini, const SettingKey& key);
// "%d" of value.
void WriteInt(CIniFile& ini, const SettingKey& key, int value);
// "1" or "0", the form of the check-box settings.
void WriteFlag(CIniFile& ini, const SettingKey& key, bool on);

// A negative rollover time counts as 0.
int ClampRolloverTime(int seconds);
// Reads "Rollover time", clamps it and stores the clamped value back.
int ReadAndStoreRolloverTime(CIniFile& ini);

} // namespace ProgramSettings
