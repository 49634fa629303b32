#pragma once
// The INI file store through which every INI-form file is read and written: a whole file in
// memory as ordered sections of ordered key/value pairs, written back whole when modified.

#include <string>
#include <string_view>
#include <vector>

class CIniFile {
public:
    CIniFile();
    virtual ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // Loads `path`. A file already open is written (without backup) and cleared first. With
    // createIfMissing a missing file gives an empty store that writes the file on save; nothing
    // is created now. False when the file cannot be opened for reading and writing or is not a
    // regular file (opening never waits on a FIFO); the store then holds only section 0 and no path.
    bool Open(const std::string& path, bool autoSave = false, bool createIfMissing = false,
              bool caseInsensitive = true, bool backupOnWrite = false);

    // The value cut at its last ";"; `def` when the section or key is missing.
    std::string GetValue(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // The value exactly as stored.
    std::string GetRawValue(std::string_view section, std::string_view key, std::string_view def = {}) const;

    // Leading-digit number of GetValue, the rule of every numeric setting.
    int GetInt(std::string_view section, std::string_view key, std::string_view def = "0") const;

    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, int value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    // Index 0 is the unnamed leading section " ".
    const std::vector<std::string>& SectionNames() const { return sectionNames_; }
    // No key and no section besides section 0: an empty or blank file, or a missing one.
    bool Empty() const { return sectionNames_.size() <= 1 && (keys_.empty() || keys_[0].empty()); }
    // Keys and values of one section in file order (empty when it does not exist).
    std::vector<std::pair<std::string, std::string>> SectionEntries(std::string_view section) const;

    // Writes the whole file when modified; returns the backup file made, or empty.
    std::string Write(bool backup = false);
    void Clear();
    void SetAutoSave(bool autoSave) { autoSave_ = autoSave; }

    bool IsModified() const { return modified_; }
    const std::string& FilePath() const { return filePath_; }
    int LastSectionIndex() const { return lastSection_; }
    bool IsCaseInsensitive() const { return caseInsensitive_; }

    // The whole file as Write would put it on disk. Line breaks inside names and values are
    // removed (the rule of every writer, TextLines.h), so a value can never add a section or key.
    std::string Serialize() const;

private:
    int FindSection(std::string_view name) const;
    int FindKey(int section, std::string_view key) const;
    bool Equal(std::string_view a, std::string_view b) const;
    int AppendSection(std::string_view name);
    std::string ComputeBackupName() const;

    std::vector<std::vector<std::string>> keys_;
    std::vector<std::vector<std::string>> values_;
    int lastSection_ = -1;
    bool caseInsensitive_ = true;
    bool autoSave_ = false;
    std::string backupName_;
    std::string filePath_;
    bool backupOnWrite_ = false;
    bool modified_ = false;
    std::vector<std::string> sectionNames_;
};
