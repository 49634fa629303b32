#include "launch/gui/BackgroundRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Runs `work` on a worker thread and spins a local event loop, without user input, until it is
// done. The state is shared with the worker, so a wait given up early (the loop ended from
// outside) leaves the worker nothing dangling.
template <class Result> Result WaitOffThread(std::function<Result()> work, bool& abandoned) {
    abandoned = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return work();

    struct State {
        std::mutex mutex;
        bool done = false;
        Result result{};
        QPointer<QEventLoop> loop; // read and written on the GUI thread only
    };
    auto state = std::make_shared<State>();
    auto isDone = [&state] {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->done;
    };

    QEventLoop loop;
    state->loop = &loop;
    std::thread worker([state, app, work = std::move(work)]() mutable {
        Result r = work();
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->result = std::move(r);
            state->done = true;
        }
        QMetaObject::invokeMethod(
            app,
            [state] {
                if (state->loop)
                    state->loop->quit();
            },
            Qt::QueuedConnection);
    });

    if (!isDone())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    state->loop = nullptr;
    if (!isDone()) {
        // Someone ended every event loop (the application is quitting): stop waiting.
        abandoned = true;
        worker.detach();
        return Result{};
    }
    worker.join();
    std::lock_guard<std::mutex> lock(state->mutex);
    return std::move(state->result);
}

} // namespace

RunStatus CBackgroundRunner::RunAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                                        const std::string& workingDir) {
    ProcessRunner& inner = inner_;
    const RunStatus status = WaitOffThread<RunStatus>(
        [&inner, argv, programDir, workingDir] { return inner.RunAndWait(argv, programDir, workingDir); },
        abandoned_);
    return abandoned_ ? RunStatus::Ok : status;
}

CapturedOutput CBackgroundRunner::RunCaptured(const std::vector<std::string>& argv,
                                              const std::string& programDir, const std::string& workingDir,
                                              std::size_t maxBytes) {
    ProcessRunner& inner = inner_;
    CapturedOutput out = WaitOffThread<CapturedOutput>(
        [&inner, argv, programDir, workingDir, maxBytes] {
            return inner.RunCaptured(argv, programDir, workingDir, maxBytes);
        },
        abandoned_);
    if (abandoned_)
        out.status = RunStatus::Ok;
    return out;
}

ScopedBackgroundRunner::ScopedBackgroundRunner()
    : runner_(CurrentProcessRunner()), previous_(SetProcessRunner(&runner_)) {}

ScopedBackgroundRunner::~ScopedBackgroundRunner() {
    SetProcessRunner(previous_);
}
