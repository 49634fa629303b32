// The ZIP directory reader on arbitrary bytes, from memory and from a file: an error or a
// directory, never a crash or a read outside the bytes; both roads give the same result. Then
// the data path: every member's local header, data and CRC-32 checked, the same on both roads.

#include "catalogue/ZipDataCheck.h"
#include "catalogue/ZipDirectoryReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Walk(ZipDirectoryReader& r) {
    size_t total = 0;
    for (size_t i = 0; i < r.Count(); ++i)
        total += r.MemberName(i).size() + r.Member(i).extra.size() + r.Member(i).comment.size();
    if (total == static_cast<size_t>(-1))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int fd = ::memfd_create("zip", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ZipDirectoryReader fromMemory;
    ZipDirectoryReader fromFile;
    ZipError e1 = fromMemory.OpenBytes(bytes);
    ZipError e2 = fromFile.Open("/proc/self/fd/" + std::to_string(fd));
    if (e1.kind != e2.kind || e1.cause != e2.cause || fromFile.Count() != fromMemory.Count()) {
        std::fprintf(stderr, "memory: kind %d cause %d count %zu; file: kind %d cause %d count %zu\n",
                     static_cast<int>(e1.kind), e1.cause, fromMemory.Count(), static_cast<int>(e2.kind),
                     e2.cause, fromFile.Count());
        std::abort();
    }
    if (!e1) {
        Walk(fromMemory);
        Walk(fromFile);
        // Kept across inputs, as a verify thread keeps its checker from archive to archive.
        static ZipDataChecker checker;
        const std::vector<MemberDataResult> a = checker.CheckAll(fromMemory);
        const std::vector<MemberDataResult> b = checker.CheckAll(fromFile);
        if (a.size() != fromMemory.Count() || b.size() != a.size())
            std::abort();
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].status != b[i].status || a[i].dataCrc != b[i].dataCrc ||
                a[i].dataSize != b[i].dataSize) {
                std::fprintf(stderr, "member %zu: memory %s, file %s\n", i, MemberDataStatusText(a[i].status),
                             MemberDataStatusText(b[i].status));
                std::abort();
            }
            if (checker.Check(fromMemory, i).status != a[i].status)
                std::abort();
        }
    }
    fromMemory.Close(static_cast<bool>(e1));
    fromFile.Close(static_cast<bool>(e2));
    return 0;
}
