#include "catalogue/AuditReport.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "catalogue/DatGeneration.h"
#include "platform/ProgramDirectory.h"

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(int v) {
    std::string s = FormatInt(v);
    return s.size() < 2 ? "0" + s : s;
}

// The report is written with CR LF line ends.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n')
            out += kEol;
        else
            out += c;
    }
    return out;
}

} // namespace

std::string FormatAuditTime(const std::tm& t) {
    // Built by hand so the month names do not depend on the process locale.
    const int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
    return std::string(kMonths[month]) + " " + TwoDigits(t.tm_mday) + ", " + FormatInt(t.tm_year + 1900) +
           " " + TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec);
}

std::string AuditHeader(const std::tm& time) {
    return "KiVo GUI rom audit output file\ncreated " + FormatAuditTime(time);
}

bool CreateAuditReport(const std::string& programDir, ICatalogueSink& sink, std::string& auditText) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CreateAuditReport(
        programDir, sink, auditText, [](const std::string& dir) { return GenerateDats(dir, nullptr); },
        local);
}

bool CreateAuditReport(const std::string& programDir, ICatalogueSink& sink, std::string& auditText,
                       const DatGenerator& generate, const std::tm& now) {
    auditText = AuditHeader(now);
    // A stopped load checked only some games: a report of those would read as a full audit.
    if (LoadCatalogue(programDir, sink, auditText, generate).stopped)
        return false;
    const std::string path = JoinPath(programDir, kAuditFileName);
    if (!WriteFileAtomically(path, WithCrLf(auditText))) {
        ShowMessage(path + " was not created");
        return false;
    }
    auditText.clear();
    return true;
}
