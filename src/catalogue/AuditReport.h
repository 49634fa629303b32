#pragma once
// The ROM audit report audit_df.txt: a full catalogue load whose check lines are written out.

#include "catalogue/Catalogue.h"

#include <ctime>
#include <string>

inline constexpr const char* kAuditFileName = "audit_df.txt";

// "%B %d, %Y %H:%M:%S" with English month names ("December 12, 2026 05:03:09").
std::string FormatAuditTime(const std::tm& time);

// "KiVo GUI rom audit output file\ncreated " + time (no line feed after the time).
std::string AuditHeader(const std::tm& time);

// Starts `auditText` afresh with the header for the current local time, runs the load (every
// game goes to `sink` as in any load) and writes the text to audit_df.txt with CR LF line ends;
// then empties `auditText`. When the file cannot be written, shows "<path> was not created",
// keeps `auditText` and returns false. A load the sink stopped writes no report and returns false
// without a message.
bool CreateAuditReport(const std::string& programDir, ICatalogueSink& sink, std::string& auditText);
bool CreateAuditReport(const std::string& programDir, ICatalogueSink& sink, std::string& auditText,
                       const DatGenerator& generate, const std::tm& now);
