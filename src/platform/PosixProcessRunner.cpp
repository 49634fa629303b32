#include "platform/PosixProcessRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
public:
    SpawnSetup() {
        okActions_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        okAttr_ = ::posix_spawnattr_init(&attr_) == 0;
        if (okAttr_) {
            // The child starts with no blocked signals and with SIGPIPE back at its default, whatever
            // the front end set for itself.
            sigset_t empty, defaults;
            sigemptyset(&empty);
            sigemptyset(&defaults);
            sigaddset(&defaults, SIGPIPE);
            okAttr_ = ::posix_spawnattr_setsigmask(&attr_, &empty) == 0 &&
                      ::posix_spawnattr_setsigdefault(&attr_, &defaults) == 0 &&
                      ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
        }
    }
    ~SpawnSetup() {
        if (okActions_)
            ::posix_spawn_file_actions_destroy(&actions_);
        if (okAttr_)
            ::posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool ok() const { return okActions_ && okAttr_ && okSteps_; }
    posix_spawn_file_actions_t* actions() { return &actions_; }
    void Step(int rc) { okSteps_ = okSteps_ && rc == 0; }

    // Working directory, then no descriptor above standard error: descriptors opened elsewhere
    // without close-on-exec must not reach the emulator.
    void Finish(const std::string& workingDir) {
        if (!workingDir.empty())
            Step(::posix_spawn_file_actions_addchdir_np(&actions_, workingDir.c_str()));
        Step(::posix_spawn_file_actions_addclosefrom_np(&actions_, 3));
    }

    // Starts the child; returns its pid, or -1.
    pid_t Spawn(const std::string& path, const std::vector<std::string>& argv) {
        if (!ok())
            return -1;
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawn(&pid, path.c_str(), &actions_, &attr_, args.data(), environ) != 0)
            return -1;
        return pid;
    }

private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attr_{};
    bool okActions_ = false;
    bool okAttr_ = false;
    bool okSteps_ = true;
};

int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits without a limit; returns the exit status, or -1 when the child did not exit normally.
int WaitForChild(pid_t pid) {
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    return r == pid ? ExitCodeOf(status) : -1;
}

void CloseFd(int fd) {
    if (fd >= 0)
        ::close(fd);
}

// Watches a child for its exit while its output is read: through a pidfd where the kernel has
// them (the exit wakes the poll), else by asking waitpid between short polls.
class ExitWatch {
public:
    explicit ExitWatch(pid_t pid) : pid_(pid) {
#ifdef SYS_pidfd_open
        fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
    }
    ~ExitWatch() {
        CloseFd(fd_);
    }
    ExitWatch(const ExitWatch&) = delete;
    ExitWatch& operator=(const ExitWatch&) = delete;

    int Fd() const {
        return fd_;
    }
    bool Exited() const {
        return exited_;
    }
    int ExitCode() const {
        return exitCode_;
    }

    // -1 (no limit) while the child runs and its exit wakes the poll; a short period without a
    // pidfd; after the exit, what is left of the grace.
    int PollTimeoutMs() const {
        if (exited_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(graceEnd_ - Clock::now());
            return static_cast<int>(std::max<long long>(0, left.count()));
        }
        return fd_ >= 0 ? -1 : kExitPollMs;
    }

    // Reaps the child when it has exited; with a pidfd only when it said so (`signalled`).
    void Check(bool signalled) {
        if (exited_ || (fd_ >= 0 && !signalled))
            return;
        int status = 0;
        pid_t r;
        while ((r = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (r != pid_ && r >= 0)
            return; // still running
        exited_ = true;
        exitCode_ = r == pid_ ? ExitCodeOf(status) : -1;
        graceEnd_ = Clock::now() + std::chrono::milliseconds(kGraceMs);
    }

private:
    using Clock = std::chrono::steady_clock;
    // Enough for the last output of an emulator to arrive; short enough not to be noticed.
    static constexpr int kGraceMs = 300;
    static constexpr int kExitPollMs = 50;
    pid_t pid_;
    int fd_ = -1;
    bool exited_ = false;
    int exitCode_ = -1;
    Clock::time_point graceEnd_{};
};

} // namespace

// The child changes to its working directory before the executable is loaded, so a relative
// path found from here must be made absolute first.
static std::optional<std::string> Absolute(std::optional<std::string> path) {
    if (!path || path->front() == '/')
        return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return std::nullopt;
    return std::string(cwd) + "/" + *path;
}

static std::optional<std::string> FindInDirectories(const std::string& name, const std::string& programDir) {
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (IsExecutableFile(name))
            return name;
        return std::nullopt;
    }
    if (!programDir.empty()) {
        std::string candidate = programDir;
        if (candidate.back() != '/')
            candidate += '/';
        candidate += name;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty PATH entry means the current directory.
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> FindExecutable(const std::string& name, const std::string& programDir) {
    return Absolute(FindInDirectories(name, programDir));
}

SpawnStatus SpawnAndWait(const std::vector<std::string>& argv, const std::string& programDir,
                         const std::string& workingDir) {
    if (argv.empty())
        return SpawnStatus::StartFailed;
    std::optional<std::string> path = FindExecutable(argv[0], programDir);
    if (!path)
        return SpawnStatus::StartFailed;
    SpawnSetup setup;
    setup.Finish(workingDir);
    pid_t pid = setup.Spawn(*path, argv);
    if (pid < 0)
        return SpawnStatus::StartFailed;
    WaitForChild(pid);
    return SpawnStatus::Ok;
}

SpawnCapture SpawnStreamed(const std::vector<std::string>& argv, const std::string& programDir,
                           const std::string& workingDir, std::size_t maxBytes,
                           const std::function<void(std::string_view)>& sink) {
    SpawnCapture result;
    std::size_t passed = 0;
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.status = SpawnStatus::PipeFailed;
        return result;
    }
    const int readEnd = fds[0];
    const int writeEnd = fds[1];

    std::optional<std::string> path = argv.empty() ? std::nullopt : FindExecutable(argv[0], programDir);
    pid_t pid = -1;
    if (path) {
        SpawnSetup setup;
        setup.Step(::posix_spawn_file_actions_addopen(setup.actions(), 0, "/dev/null", O_RDONLY, 0));
        setup.Step(::posix_spawn_file_actions_adddup2(setup.actions(), writeEnd, 1));
        setup.Step(::posix_spawn_file_actions_adddup2(setup.actions(), writeEnd, 2));
        setup.Finish(workingDir);
        pid = setup.Spawn(*path, argv);
    }
    // Our copy of the write end goes now, so end of file arrives when the child's copies close.
    CloseFd(writeEnd);
    if (pid < 0) {
        CloseFd(readEnd);
        result.status = SpawnStatus::StartFailed;
        return result;
    }

    // The run is over when the child itself has exited, not at end of file: a helper it left
    // behind (`sleep 120 &`) may hold the pipe open for as long as it likes. After the exit what
    // is in the pipe is read for a short grace, then reading stops.
    ExitWatch watch(pid);
    bool eof = false;
    char buf[65536];
    // Hands the first `n` bytes of buf on, as far as the cap allows.
    auto take = [&](size_t n) {
        const size_t room = maxBytes > passed ? maxBytes - passed : 0;
        if (n > room) {
            result.truncated = true;
            n = room;
        }
        if (n > 0)
            sink(std::string_view(buf, n));
        passed += n;
    };
    while (!eof) {
        const int timeout = watch.PollTimeoutMs();
        if (watch.Exited() && timeout == 0) {
            // The grace is over, but what the pipe already holds was written before the exit (a
            // busy machine may not have let us read it yet): take exactly that, wait for nothing.
            int pending = 0;
            if (::ioctl(readEnd, FIONREAD, &pending) < 0)
                pending = 0;
            while (pending > 0) {
                const ssize_t n = ::read(readEnd, buf, std::min(sizeof buf, static_cast<size_t>(pending)));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                pending -= static_cast<int>(n);
                take(static_cast<size_t>(n));
            }
            break;
        }
        pollfd polled[2] = {{readEnd, POLLIN, 0}, {watch.Fd(), POLLIN, 0}};
        const nfds_t count = watch.Fd() >= 0 && !watch.Exited() ? 2 : 1;
        const int ready = ::poll(polled, count, timeout);
        if (ready < 0 && errno != EINTR)
            break;
        watch.Check(ready > 0 && count == 2 && polled[1].revents != 0);
        if (ready <= 0)
            continue;
        if ((polled[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        ssize_t n = ::read(readEnd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            break;
        }
        if (n == 0) {
            eof = true;
            break;
        }
        take(static_cast<size_t>(n));
    }
    CloseFd(readEnd);
    result.exitCode = watch.Exited() ? watch.ExitCode() : WaitForChild(pid);
    result.status = SpawnStatus::Ok;
    return result;
}

SpawnCapture SpawnCaptured(const std::vector<std::string>& argv, const std::string& programDir,
                           const std::string& workingDir, std::size_t maxBytes) {
    std::string output;
    // The buffer grows by doubling, but never past the cap: what is kept is at most maxBytes.
    // Past half the cap it goes to the cap at once, so no copy of nearly the cap's size ever sits
    // beside its bigger successor. reserve() may round a request up to twice the old capacity
    // (past the cap when the reads came in odd sizes), so the bigger buffer is a new string made
    // at exactly the size wanted.
    SpawnCapture result = SpawnStreamed(argv, programDir, workingDir, maxBytes, [&](std::string_view piece) {
        const size_t need = output.size() + piece.size();
        if (need > output.capacity()) {
            size_t wanted = std::max(need, output.capacity() * 2);
            if (wanted > maxBytes / 2)
                wanted = std::max(need, maxBytes);
            std::string bigger;
            bigger.reserve(wanted);
            bigger.append(output);
            output.swap(bigger);
        }
        output.append(piece);
    });
    result.output = std::move(output);
    return result;
}
