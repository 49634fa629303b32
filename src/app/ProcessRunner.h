#pragma once
// Starting the emulator. Processes are started from an argument vector, never through a shell;
// argv[0] is looked up in the program directory first, then on PATH. The runner is an interface
// so GUI tests can record what would have been started.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class RunStatus {
    Ok,         // started, ran to its end
    PipeFailed, // the output pipe could not be made (captured runs)
    StartFailed // the process could not be started
};

struct CapturedOutput {
    RunStatus status = RunStatus::StartFailed;
    std::string output;     // standard output and standard error, in the order written
    bool truncated = false; // the child wrote more than the cap; the rest was read and dropped
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Starts argv in workingDir with the terminal inherited and waits for it without a limit.
    virtual RunStatus RunAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                                 const std::string& workingDir) = 0;
    // Starts argv with stdout and stderr on one pipe and reads it (keeping at most maxBytes) until
    // end of file, or until the child has exited and a short grace has passed (a helper it left
    // running may hold the pipe open).
    virtual CapturedOutput RunCaptured(const std::vector<std::string>& argv, const std::string& programDir,
                                       const std::string& workingDir, std::size_t maxBytes) = 0;
    // The same, handing the output to `sink` piece by piece as it arrives instead of keeping it
    // (the result's output stays empty), for outputs too large to hold. By default the captured
    // output is handed over in one piece.
    using OutputSink = std::function<void(std::string_view)>;
    virtual CapturedOutput RunStreamed(const std::vector<std::string>& argv, const std::string& programDir,
                                       const std::string& workingDir, std::size_t maxBytes,
                                       const OutputSink& sink);
};

// The real runner: posix_spawn, no shell, only descriptors 0, 1 and 2 reach the child.
class PosixProcessRunner : public ProcessRunner {
public:
    RunStatus RunAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                         const std::string& workingDir) override;
    CapturedOutput RunCaptured(const std::vector<std::string>& argv, const std::string& programDir,
                               const std::string& workingDir, std::size_t maxBytes) override;
    CapturedOutput RunStreamed(const std::vector<std::string>& argv, const std::string& programDir,
                               const std::string& workingDir, std::size_t maxBytes,
                               const OutputSink& sink) override;
};

// The process-wide runner: the POSIX one unless a test installed another. Returns the previous.
ProcessRunner* SetProcessRunner(ProcessRunner* runner);
ProcessRunner& CurrentProcessRunner();

// A generous cap on captured output: enough for any diagnostic text, bounded for an emulator
// that never stops printing.
inline constexpr std::size_t kMaxCapturedOutput = 16u << 20;

// The captured run with its messages: "Failed to create pipe" / "Failed to run command line"
// (stop icon, application caption). Returns true and the output when the child ran.
bool RunCaptured(const std::vector<std::string>& argv, const std::string& programDir, std::string& output,
                 std::size_t maxBytes = kMaxCapturedOutput);

// The same with the whole result (status, output, truncated), for callers that must say that the
// output was cut. The child runs in the program directory.
CapturedOutput RunCapturedWithMessages(const std::vector<std::string>& argv, const std::string& programDir,
                                       std::size_t maxBytes = kMaxCapturedOutput);
// The streamed form with the same messages.
CapturedOutput RunStreamedWithMessages(const std::vector<std::string>& argv, const std::string& programDir,
                                       std::size_t maxBytes, const ProcessRunner::OutputSink& sink);
