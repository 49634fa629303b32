#pragma once
// Waiting for the emulator without freezing the front end: the runner's blocking wait goes to a
// worker thread while the GUI thread keeps its event loop going without user input. The hidden
// main window takes no input, yet the instance guard still answers a second start, timers and
// repaints go on, and an emulator that hangs holds up only the worker.

#include "app/ProcessRunner.h"

class CBackgroundRunner : public ProcessRunner {
public:
    explicit CBackgroundRunner(ProcessRunner& inner) : inner_(inner) {}

    RunStatus RunAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                         const std::string& workingDir) override;
    CapturedOutput RunCaptured(const std::vector<std::string>& argv, const std::string& programDir,
                               const std::string& workingDir, std::size_t maxBytes) override;

    // True when the last wait was given up because its event loop was ended from outside (the
    // application quitting): the child was left running and its result is unknown.
    bool Abandoned() const { return abandoned_; }

private:
    ProcessRunner& inner_;
    bool abandoned_ = false;
};

// Puts a CBackgroundRunner over the current runner for the object's life.
class ScopedBackgroundRunner {
public:
    ScopedBackgroundRunner();
    ~ScopedBackgroundRunner();
    ScopedBackgroundRunner(const ScopedBackgroundRunner&) = delete;
    ScopedBackgroundRunner& operator=(const ScopedBackgroundRunner&) = delete;

    const CBackgroundRunner& Runner() const { return runner_; }

private:
    CBackgroundRunner runner_;
    ProcessRunner* previous_;
};
