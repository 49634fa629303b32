#pragma once
// The commands of kivogui-cli. Each gets the arguments after its name and the program directory
// (with its trailing separator); returns the exit status: 0 done, 1 failed, 2 bad usage.

#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;

int CmdGenerateDats(const CliArgs& args, const std::string& programDir); // CmdGenerateDats.cpp
int CmdAudit(const CliArgs& args, const std::string& programDir);        // CmdAudit.cpp
int CmdVerify(const CliArgs& args, const std::string& programDir);       // CmdVerify.cpp
int CmdList(const CliArgs& args, const std::string& programDir);         // CmdList.cpp
int CmdCommandLine(const CliArgs& args, const std::string& programDir);  // CmdLaunch.cpp
int CmdRun(const CliArgs& args, const std::string& programDir);          // CmdLaunch.cpp
