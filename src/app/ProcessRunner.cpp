/*
 * Adapts the POSIX spawn helpers to the ProcessRunner interface and keeps the process-wide runner,
 * which defaults to the POSIX one. The WithMessages functions run through CurrentProcessRunner,
 * with the program directory as the working directory. They report pipe and start failures through
 * ShowMessage, then pass the result on unchanged. RunCaptured reduces that result to a bool and
 * the output.
 */
#include "app/ProcessRunner.h"

#include "app/MessageService.h"
#include "platform/PosixProcessRunner.h"

namespace {

RunStatus ToRunStatus(SpawnStatus s) {
    switch (s) {
    case SpawnStatus::Ok:
        return RunStatus::Ok;
    case SpawnStatus::PipeFailed:
        return RunStatus::PipeFailed;
    case SpawnStatus::StartFailed:
        return RunStatus::StartFailed;
    }
    // Any unlisted value counts as a failed start.
    return RunStatus::StartFailed;
}

PosixProcessRunner g_posixRunner;
ProcessRunner* g_runner = nullptr;

} // namespace

RunStatus PosixProcessRunner::RunAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                                         const std::string& workingDir) {
    return ToRunStatus(SpawnAndWait(argv, programDir, workingDir));
}

CapturedOutput PosixProcessRunner::RunCaptured(const std::vector<std::string>& argv,
                                               const std::string& programDir, const std::string& workingDir,
                                               std::size_t maxBytes) {
    SpawnCapture c = SpawnCaptured(argv, programDir, workingDir, maxBytes);
    CapturedOutput out;
    out.status = ToRunStatus(c.status);
    out.output = std::move(c.output);
    out.truncated = c.truncated;
    return out;
}

CapturedOutput ProcessRunner::RunStreamed(const std::vector<std::string>& argv, const std::string& programDir,
                                          const std::string& workingDir, std::size_t maxBytes,
                                          const OutputSink& sink) {
    CapturedOutput result = RunCaptured(argv, programDir, workingDir, maxBytes);
    // The sink sees the captured output in one call after the child has ended, and not at all on
    // failure or empty output; clearing output afterwards gives the streamed contract of an empty
    // result output.
    if (result.status == RunStatus::Ok && !result.output.empty())
        sink(result.output);
    result.output.clear();
    return result;
}

CapturedOutput PosixProcessRunner::RunStreamed(const std::vector<std::string>& argv,
                                               const std::string& programDir, const std::string& workingDir,
                                               std::size_t maxBytes, const OutputSink& sink) {
    SpawnCapture c = SpawnStreamed(argv, programDir, workingDir, maxBytes, sink);
    CapturedOutput out;
    out.status = ToRunStatus(c.status);
    out.truncated = c.truncated;
    // out.output is left empty because the output was handed to sink instead.
    return out;
}

ProcessRunner* SetProcessRunner(ProcessRunner* runner) {
    // Never returns nullptr: with none installed the POSIX runner is reported, so handing the
    // result back restores the previous state.
    ProcessRunner* previous = g_runner ? g_runner : &g_posixRunner;
    g_runner = runner;
    return previous;
}

ProcessRunner& CurrentProcessRunner() {
    return g_runner ? *g_runner : g_posixRunner;
}

namespace {

CapturedOutput WithMessages(CapturedOutput result) {
    // Ok results pass silently; a pipe failure shows a plain box and a start failure the stop
    // icon.
    if (result.status == RunStatus::PipeFailed)
        ShowMessage("Failed to create pipe", std::string(), MsgButtons::Ok, MsgIcon::None); // a plain box
    else if (result.status == RunStatus::StartFailed)
        ShowMessage("Failed to run command line", std::string(), MsgButtons::Ok, MsgIcon::Stop);
    return result;
}

} // namespace

// The emulator and the tools it is asked about run in the program directory, so relative folders
// in their files mean the same to them as to the front end.
CapturedOutput RunCapturedWithMessages(const std::vector<std::string>& argv, const std::string& programDir,
                                       std::size_t maxBytes) {
    return WithMessages(CurrentProcessRunner().RunCaptured(argv, programDir, programDir, maxBytes));
}

CapturedOutput RunStreamedWithMessages(const std::vector<std::string>& argv, const std::string& programDir,
                                       std::size_t maxBytes, const ProcessRunner::OutputSink& sink) {
    return WithMessages(CurrentProcessRunner().RunStreamed(argv, programDir, programDir, maxBytes, sink));
}

bool RunCaptured(const std::vector<std::string>& argv, const std::string& programDir, std::string& output,
                 std::size_t maxBytes) {
    CapturedOutput result = RunCapturedWithMessages(argv, programDir, maxBytes);
    // output is replaced on every call, also when the run failed.
    output = std::move(result.output);
    return result.status == RunStatus::Ok;
}
