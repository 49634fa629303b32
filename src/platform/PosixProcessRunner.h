#pragma once
// Starting child processes on POSIX: posix_spawn from an argument vector, never a shell. The
// executable named by argv[0] is looked up in the program directory first, then on PATH. Only
// standard input, output and error reach the child; every other descriptor stays behind.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SpawnStatus {
    Ok,         // started and waited for
    PipeFailed, // the output pipe could not be made
    StartFailed // no executable found, or the spawn itself failed
};

struct SpawnCapture {
    SpawnStatus status = SpawnStatus::StartFailed;
    std::string output;     // stdout and stderr of the child, in the order written
    bool truncated = false; // more than maxBytes arrived; the rest was read and dropped
    int exitCode = -1;      // the exit status; -1 when the child did not exit normally
};

// The path argv[0] names: as given when it holds a '/', otherwise the program directory's
// executable of that name, then the first on PATH. nullopt when none is an executable file.
std::optional<std::string> FindExecutable(const std::string& name, const std::string& programDir);

// Runs argv in workingDir (empty: the current directory) with the terminal inherited and waits
// for it without a limit.
SpawnStatus SpawnAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                         const std::string& workingDir);

// Runs argv with stdout and stderr on one pipe and standard input from /dev/null, reads the pipe
// keeping at most maxBytes until end of file, or until the child has exited and a short grace has
// passed (what the pipe holds then is still read), and reaps the child.
SpawnCapture SpawnCaptured(const std::vector<std::string>& argv, const std::string& programDir,
                           const std::string& workingDir, std::size_t maxBytes);

// The same, handing each piece read to `sink` as it arrives instead of keeping it (at most
// maxBytes in all; the rest is read and dropped), so the caller's memory stays bounded. The
// returned output is empty.
SpawnCapture SpawnStreamed(const std::vector<std::string>& argv, const std::string& programDir,
                           const std::string& workingDir, std::size_t maxBytes,
                           const std::function<void(std::string_view)>& sink);
