#include "catalogue/Catalogue.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "catalogue/DatGeneration.h"
#include "catalogue/RomCheck.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<unsigned> g_checkThreads{0};

// A load smaller than this is checked on the calling thread alone.
constexpr size_t kParallelFrom = 32;
// Games checked ahead of the sink; bounds the memory of a load.
constexpr uint32_t kWindow = 256;
// Consecutive games a thread takes at once, so that a clone that follows its parent in dat order
// is usually checked by the thread that has just read the parent.
constexpr uint32_t kChunk = 8;

struct DirFd {
    int fd;
    ~DirFd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// One game on its way from a checking thread to the sink.
struct GameSlot {
    GameRecord record;
    std::string audit; // the game's lines of the audit text
    bool listed = false;
    std::atomic<uint32_t> ready{0};
};

unsigned CheckThreads(size_t games) {
    unsigned n = g_checkThreads.load();
    if (n == 0)
        n = games < kParallelFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    return n;
}

// Reads and checks dat file `base` into `slot`.
void CheckGame(RomChecker& checker, int datDirFd, const std::string& base, GameSlot& slot) {
    slot.record.Clear();
    slot.audit.clear();
    const bool read = checker.ParseDat(datDirFd, base, slot.record);
    // A set name that would leave the ROM folder is refused: the game is not listed and
    // nothing is read or created for it.
    slot.listed = !(read && !slot.record.name.empty() && !IsSafeFileName(slot.record.name));
    if (slot.listed)
        checker.CheckRomSet(base, read, slot.record, slot.audit);
}

} // namespace

void SetCatalogueCheckThreads(unsigned threads) {
    g_checkThreads = threads;
}

CatalogueLoadResult LoadCatalogue(const std::string& programDir, ICatalogueSink& sink,
                                  std::string& auditText) {
    return LoadCatalogue(programDir, sink, auditText,
                         [](const std::string& dir) { return GenerateDats(dir, nullptr); });
}

CatalogueLoadResult LoadCatalogue(const std::string& programDir, ICatalogueSink& sink, std::string& auditText,
                                  const DatGenerator& generate) {
    CatalogueLoadResult result;
    std::vector<std::string> names = ListDatBaseNames(programDir);
    if (names.empty()) {
        ShowMessage("No dats found creating standard", std::string(), MsgButtons::Ok, MsgIcon::Information);
        result.generated = true;
        if (generate)
            generate(programDir);
        names = ListDatBaseNames(programDir);
        if (names.empty()) {
            ShowMessage("data creation failed", std::string(), MsgButtons::Ok, MsgIcon::Stop);
            result.creationFailed = true;
            sink.BeginLoad(0);
            return result;
        }
    }

    const size_t n = names.size();
    sink.BeginLoad(n);
    const DirFd datDir{
        ::open(JoinPath(programDir, kDatDirectory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    RomCheckShared shared(programDir);
    auto deliver = [&](GameSlot& slot) {
        auditText += slot.audit;
        if (slot.listed)
            sink.AddGame(slot.record);
        ++result.datFiles;
        sink.Progress(result.datFiles, n);
    };

    auto checkHere = [&] {
        RomChecker checker(shared);
        GameSlot slot;
        for (const std::string& base : names) {
            if (sink.StopRequested()) {
                result.stopped = true;
                return;
            }
            CheckGame(checker, datDir.fd, base, slot);
            deliver(slot);
        }
    };
    const unsigned threads = CheckThreads(n);
    if (threads <= 1) {
        checkHere();
        return result;
    }

    // All threads, this one too, check games ahead into a ring of slots; this thread alone hands
    // them to the sink, in dat order, so the rows and the audit text come out as from one thread.
    // It waits only when the game next in order is still being checked elsewhere.
    std::vector<GameSlot> ring(kWindow);
    std::atomic<uint32_t> next{0};
    std::atomic<uint32_t> delivered{0};
    std::atomic<bool> stop{false};
    auto claim = [&](uint32_t& first, uint32_t& end) {
        first = next.fetch_add(kChunk);
        if (first >= n)
            return false;
        end = static_cast<uint32_t>(std::min<size_t>(first + kChunk, n));
        return true;
    };
    auto work = [&] {
        RomChecker checker(shared);
        uint32_t first = 0;
        uint32_t end = 0;
        while (claim(first, end)) {
            for (uint32_t i = first; i < end; ++i) {
                for (uint32_t d = delivered.load(std::memory_order_acquire); i >= d + kWindow;
                     d = delivered.load(std::memory_order_acquire)) {
                    if (stop.load())
                        return;
                    delivered.wait(d);
                }
                if (stop.load(std::memory_order_relaxed))
                    return;
                GameSlot& slot = ring[i % kWindow];
                CheckGame(checker, datDir.fd, names[i], slot);
                slot.ready.store(1, std::memory_order_release);
                slot.ready.notify_one();
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    try {
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the threads made so far help, or this one checks alone.
        if (pool.empty()) {
            checkHere();
            return result;
        }
    }

    uint32_t d = 0; // the next game to hand over
    // Hands over the games that are ready, in order; with `wait`, waits for the next one first.
    // False when the sink asked to stop.
    auto handOver = [&](bool wait) {
        while (d < n) {
            GameSlot& slot = ring[d % kWindow];
            if (slot.ready.load(std::memory_order_acquire) == 0) {
                if (!wait)
                    return true;
                slot.ready.wait(0, std::memory_order_acquire);
            }
            wait = false;
            if (sink.StopRequested())
                return false;
            deliver(slot);
            slot.ready.store(0, std::memory_order_relaxed);
            ++d;
            delivered.store(d, std::memory_order_release);
            delivered.notify_all();
        }
        return true;
    };
    auto run = [&] {
        RomChecker checker(shared);
        uint32_t first = 0;
        uint32_t end = 0;
        while (d < n) {
            if (!handOver(false))
                return false;
            if (!claim(first, end)) {
                // Nothing left to check here: the rest is being checked by the other threads.
                if (!handOver(true))
                    return false;
                continue;
            }
            for (uint32_t i = first; i < end; ++i) {
                // The slot is free once the game a ring before it is handed over; that game is
                // one a helper is checking, since this thread's earlier games are done.
                while (i >= d + kWindow)
                    if (!handOver(true))
                        return false;
                if (sink.StopRequested())
                    return false;
                GameSlot& slot = ring[i % kWindow];
                CheckGame(checker, datDir.fd, names[i], slot);
                slot.ready.store(1, std::memory_order_release);
            }
        }
        return true;
    };
    if (!run()) {
        result.stopped = true;
        stop = true;
        // Wakes the threads that wait for room in the ring; they see the stop and end.
        delivered.store(static_cast<uint32_t>(n) + kWindow, std::memory_order_release);
        delivered.notify_all();
    }
    for (std::thread& t : pool)
        t.join();
    return result;
}
