/*
 * Helpers for the INI writers: opening a file for update and writing it at once, each showing a
 * stop message with the path on failure, plus the quoting of stored paths.
 */
#include "controller/ControllerFileIO.h"

#include "app/FileIO.h"
#include "app/IniFile.h"
#include "app/MessageService.h"

#include <algorithm>

namespace {
void ReportWriteFailure(const std::string& path) {
    ShowMessage("Unable to write " + path, std::string(), MsgButtons::Ok, MsgIcon::Stop);
}
} // namespace

bool OpenForUpdate(CIniFile& ini, const std::string& path, bool autoSave) {
    // An empty path is reported as a failure without trying to open it.
    if (!path.empty() && ini.Open(path, autoSave, true, true, false))
        return true;
    ReportWriteFailure(path);
    return false;
}

bool WriteNow(CIniFile& ini) {
    if (!ini.IsModified())
        return true;
    // The serialized text replaces the file atomically; a file with no path fails with a message.
    if (ini.FilePath().empty() || !WriteFileAtomically(ini.FilePath(), ini.Serialize())) {
        ReportWriteFailure(ini.FilePath());
        return false;
    }
    return true;
}

std::string QuotePath(const std::string& path) {
    // Example: a"b\nc becomes "abc" with its own surrounding quotes, keeping the value on one
    // line.
    std::string out = "\"";
    for (char c : path)
        if (c != '"' && c != '\r' && c != '\n')
            out += c;
    out += '"';
    return out;
}

std::string UnquotePath(const std::string& value) {
    std::string out = value;
    std::erase(out, '"');
    return out;
}
