/*
 * Holds a whole INI file in memory as three parallel vectors indexed by section: sectionNames_,
 * plus keys_ and values_, whose inner vectors run in step, so every insert, delete and move
 * touches them together. Open parses the file into these, starting with section 0 named " " for
 * keys that come before any header. The getters and setters look names up through Equal, which
 * follows the case mode chosen at Open, and every change sets modified_. Write serializes the
 * whole store over the file, optionally after copying the old file to a numbered backup, and the
 * destructor does the same when autoSave is on.
 */
#include "app/IniFile.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "app/TextLines.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Strips a trailing comment: "80 ; port" gives "80 " with its space kept. Only the last ";"
// counts, so "a;b;c" gives "a;b", and a value without ";" comes back whole.
std::string_view CutAtLastSemicolon(std::string_view v) {
    size_t p = v.rfind(';');
    return p == std::string_view::npos ? v : v.substr(0, p);
}

// False when the source cannot be read or the target cannot be written; the copy goes through the
// same atomic write as the store itself.
bool CopyFile(const std::string& from, const std::string& to) {
    auto bytes = ReadWholeFile(from);
    return bytes && WriteFileAtomically(to, *bytes);
}

} // namespace

CIniFile::CIniFile() = default;

// Saving here uses the backup choice given to Open; Write does nothing unless something was
// modified and a path is set.
CIniFile::~CIniFile() {
    if (autoSave_)
        Write(backupOnWrite_);
    Clear();
}

bool CIniFile::Equal(std::string_view a, std::string_view b) const {
    return caseInsensitive_ ? EqualNoCaseAscii(a, b) : a == b;
}

// The first match wins, so of two sections with one name in the file, only the earlier is ever
// read or changed.
int CIniFile::FindSection(std::string_view name) const {
    for (size_t i = 0; i < sectionNames_.size(); ++i)
        if (Equal(sectionNames_[i], name))
            return static_cast<int>(i);
    return -1;
}

// Scans from the end, so when a section holds a key twice the later line wins; section must be a
// valid index.
int CIniFile::FindKey(int section, std::string_view key) const {
    const auto& ks = keys_[static_cast<size_t>(section)];
    for (size_t i = ks.size(); i-- > 0;)
        if (Equal(ks[i], key))
            return static_cast<int>(i);
    return -1;
}

int CIniFile::AppendSection(std::string_view name) {
    keys_.emplace_back();
    values_.emplace_back();
    sectionNames_.emplace_back(name);
    // Open relies on this: key lines are filed under lastSection_, the section whose header came
    // last.
    lastSection_ = static_cast<int>(sectionNames_.size()) - 1;
    return lastSection_;
}

bool CIniFile::Open(const std::string& path, bool autoSave, bool createIfMissing, bool caseInsensitive,
                    bool backupOnWrite) {
    // Write(false) only writes when the previous file was modified.
    if (!filePath_.empty()) {
        Write(false);
        Clear();
    }
    autoSave_ = autoSave;
    caseInsensitive_ = caseInsensitive;
    backupOnWrite_ = backupOnWrite;
    keys_.clear();
    values_.clear();
    sectionNames_.clear();
    // Section 0 exists after every Open, even a failed one, so keys before the first header have a
    // home and Empty can test keys_[0].
    AppendSection(" ");

    // The file must be readable and writable, as the store writes it back. A missing file with
    // createIfMissing is a promise to write it on save: nothing is created on disk now, so a
    // store that is never written leaves no empty file (and never creates a symlink's target).
    const int fd = OpenRegularFile(path, /*forWriting=*/true);
    if (fd < 0) {
        // Any other error, or a missing file without createIfMissing, leaves filePath_ empty, so
        // Write will not touch the path.
        if (!createIfMissing || errno != ENOENT)
            return false;
        filePath_ = path;
        return true;
    }
    std::optional<std::string> content = ReadOpenFile(fd);
    ::close(fd);
    if (!content)
        return false;

    filePath_ = path;
    // Lines that are neither a section header nor a key are dropped, so Serialize does not write
    // them back; a repeated header opens a separate section entry.
    ForEachLine(*content, [&](std::string_view raw) {
        const IniLine line = ClassifyIniLine(raw);
        if (line.kind == IniLine::Kind::Section) {
            AppendSection(line.name);
        } else if (line.kind == IniLine::Kind::Key) {
            keys_[static_cast<size_t>(lastSection_)].emplace_back(line.name);
            values_[static_cast<size_t>(lastSection_)].emplace_back(line.value);
        }
    });
    return true;
}

std::string CIniFile::GetRawValue(std::string_view section, std::string_view key,
                                  std::string_view def) const {
    int s = FindSection(section);
    if (s < 0)
        return std::string(def);
    int k = FindKey(s, key);
    if (k < 0)
        return std::string(def);
    return values_[static_cast<size_t>(s)][static_cast<size_t>(k)];
}

std::string CIniFile::GetValue(std::string_view section, std::string_view key, std::string_view def) const {
    int s = FindSection(section);
    if (s < 0)
        return std::string(def);
    int k = FindKey(s, key);
    if (k < 0)
        return std::string(def);
    return std::string(CutAtLastSemicolon(values_[static_cast<size_t>(s)][static_cast<size_t>(k)]));
}

int CIniFile::GetInt(std::string_view section, std::string_view key, std::string_view def) const {
    return ParseLeadingInt(GetValue(section, key, def));
}

void CIniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    int s = FindSection(section);
    if (s < 0) {
        s = AppendSection(section);
        modified_ = true;
    }
    int k = FindKey(s, key);
    auto& ks = keys_[static_cast<size_t>(s)];
    auto& vs = values_[static_cast<size_t>(s)];
    if (k < 0) {
        ks.emplace_back(key);
        vs.emplace_back(value);
        modified_ = true;
        return;
    }
    std::string& stored = vs[static_cast<size_t>(k)];
    // Compared through Equal, so in case-insensitive mode a change of letter case alone stores the
    // new text without setting modified_.
    if (!Equal(stored, value))
        modified_ = true;
    stored.assign(value);
}

void CIniFile::SetInt(std::string_view section, std::string_view key, int value) {
    SetValue(section, key, FormatInt(value));
}

// Every key of the name goes, and every section of the name: a lookup would otherwise find the
// earlier duplicate and the deleted setting would come back at the next reading.
bool CIniFile::DeleteKey(std::string_view section, std::string_view key) {
    int s = FindSection(section);
    if (s < 0 || FindKey(s, key) < 0)
        return false;
    auto& ks = keys_[static_cast<size_t>(s)];
    auto& vs = values_[static_cast<size_t>(s)];
    // Compacts in place and keeps order: each kept pair moves down to index kept, so keys a,x,b,x
    // with x deleted become a,b and kept ends at 2.
    size_t kept = 0;
    for (size_t i = 0; i < ks.size(); ++i) {
        if (Equal(ks[i], key))
            continue;
        if (kept != i) {
            ks[kept] = std::move(ks[i]);
            vs[kept] = std::move(vs[i]);
        }
        ++kept;
    }
    ks.resize(kept);
    vs.resize(kept);
    modified_ = true;
    return true;
}

bool CIniFile::DeleteSection(std::string_view section) {
    if (FindSection(section) < 0)
        return false;
    size_t kept = 0;
    for (size_t i = 0; i < sectionNames_.size(); ++i) {
        // Index 0 is never removed, so the leading section survives even when its name matches.
        if (i != 0 && Equal(sectionNames_[i], section))
            continue;
        if (kept != i) {
            keys_[kept] = std::move(keys_[i]);
            values_[kept] = std::move(values_[i]);
            sectionNames_[kept] = std::move(sectionNames_[i]);
        }
        ++kept;
    }
    keys_.resize(kept);
    values_.resize(kept);
    sectionNames_.resize(kept);
    // lastSection_ is pointed at the last surviving section, since its old index may no longer
    // exist.
    lastSection_ = static_cast<int>(kept) - 1;
    modified_ = true;
    return true;
}

std::vector<std::pair<std::string, std::string>> CIniFile::SectionEntries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    int s = FindSection(section);
    if (s < 0)
        return out;
    const auto& ks = keys_[static_cast<size_t>(s)];
    const auto& vs = values_[static_cast<size_t>(s)];
    out.reserve(ks.size());
    for (size_t i = 0; i < ks.size(); ++i)
        out.emplace_back(ks[i], vs[i]);
    return out;
}

std::string CIniFile::Serialize() const {
    std::string out;
    for (size_t s = 0; s < sectionNames_.size(); ++s) {
        const std::string& name = sectionNames_[s];
        // Section 0 (" ") and any empty-named section are written without a header, so their keys
        // sit above the first header.
        if (!name.empty() && name != " ") {
            out += '[';
            AppendOneLine(out, name);
            out += ']';
            out += kEol;
        }
        for (size_t k = 0; k < keys_[s].size(); ++k) {
            AppendOneLine(out, keys_[s][k]);
            // An entry with an empty key is written as its value alone, without "=".
            if (!keys_[s][k].empty())
                out += '=';
            AppendOneLine(out, values_[s][k]);
            out += kEol;
        }
    }
    return out;
}

std::string CIniFile::ComputeBackupName() const {
    // "<path without extension>*.*" in the file's directory: the largest three-digit ending + 1.
    size_t slash = filePath_.find_last_of('/');
    // A path like "/kivo.ini" leaves dir empty, which stands for the root: opendir gets "/" and
    // the joined name starts with "/".
    std::string dir = slash == std::string::npos ? std::string(".") : filePath_.substr(0, slash);
    std::string base = slash == std::string::npos ? filePath_ : filePath_.substr(slash + 1);
    size_t dot = base.rfind('.');
    std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
    // For /etc/app/kivo.ini the stem is "kivo": a regular file kivo.ini.002 in /etc/app gives
    // ParseLeadingInt("002") = 2, so the result is /etc/app/kivo.ini.003.
    int largest = 0;
    if (DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == ".." || name.compare(0, stem.size(), stem) != 0)
                continue;
            std::string full = (dir.empty() ? std::string() : dir) + "/" + name;
            struct stat st {};
            if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            std::string last3 = name.size() >= 3 ? name.substr(name.size() - 3) : name;
            largest = std::max(largest, ParseLeadingInt(last3));
        }
        ::closedir(d);
    }
    char suffix[16];
    // %.3d pads to at least three digits: 8 becomes ".008", while 1000 stays ".1000".
    std::snprintf(suffix, sizeof suffix, ".%.3d", largest + 1);
    return filePath_ + suffix;
}

std::string CIniFile::Write(bool backup) {
    if (!modified_ || filePath_.empty())
        return {};
    if (backup) {
        // The name is computed once and reused for every later backup by this store, so each
        // backup Write copies onto the same file.
        if (backupName_.empty())
            backupName_ = ComputeBackupName();
        // A failed copy is only reported; the file is still written.
        if (!CopyFile(filePath_, backupName_)) {
            ShowMessage("Fehler Ini-Datei:\n" + filePath_ + " konnte nicht nach " + backupName_ +
                            " kopiert werden.",
                        std::string(), MsgButtons::Ok, MsgIcon::None);
        }
    }
    if (!WriteFileAtomically(filePath_, Serialize()))
        return {};
    // backupName_ stays set after an earlier backup, so it is returned even when this call made
    // none.
    return backupName_;
}

void CIniFile::Clear() {
    keys_.clear();
    values_.clear();
    sectionNames_.clear();
    // Leaves no section at all, not even section 0, until the next Open.
    lastSection_ = -1;
    filePath_.clear();
    modified_ = false;
}
