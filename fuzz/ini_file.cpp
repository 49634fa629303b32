// CIniFile::Open on arbitrary bytes; the catalogue's one-value lookup must agree with it.

#include "app/IniFile.h"
#include "catalogue/FastRead.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// One memfd is reused across inputs. The file-based parse must match IniLookup on the raw text for
// every section/key pair, blank section and empty key included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int fd = ::memfd_create("ini", 0);
    if (fd < 0)
        return 0;
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CIniFile ini;
    if (!ini.Open("/proc/self/fd/" + std::to_string(fd), false, false, true, false))
        return 0;
    for (const char* section : {"Config", " ", "Plugins"})
        for (const char* key : {"Specific", "Renderer", ""})
            if (ini.GetValue(section, key, "0") != IniLookup(text, section, key, "0"))
                std::abort();
    // Walks every section and serializes only to exercise those paths on whatever Open accepted.
    for (const std::string& s : ini.SectionNames())
        ini.SectionEntries(s);
    ini.Serialize();
    return 0;
}
