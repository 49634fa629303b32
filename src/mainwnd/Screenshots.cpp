/*
 * Builds paths under the program directory's shots folder, recognises and lists extra pictures by
 * their file names, reads picture files whole, and makes an extra picture the main JPEG.
 * SetImageAsDefault asks first, then gets its rules from DefaultImageRulesFor. A JPEG is copied
 * through ReadPictureFile and WriteFileAtomically, and a BMP goes through ConvertBmpToJpeg. For a
 * GIF or PNG the caller's callback first writes a temporary BMP in the set's folder, which is then
 * converted. Every matching rule runs in that order, and the result is true only when at least one
 * rule matched and none of them failed.
 */
#include "mainwnd/Screenshots.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "emucfg/EmulatorOptions.h"
#include "mainwnd/JpegWriter.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `needle` at any position after the first character.
bool ContainsAfterFirst(std::string_view name, std::string_view needle) {
    // The search starts at index 1, so a needle that starts the name does not count: ".png" gives
    // false, while "a.png" matches at 1.
    return name.size() > 1 && name.find(needle, 1) != std::string_view::npos;
}

std::string_view Title(std::string_view name) {
    // The last dot splits the name, so "shot.v2.png" has the title "shot.v2", and a name with no
    // dot is its own title.
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

} // namespace

bool IsNoGameName(std::string_view name) {
    return name.empty() || name == "default" || name == "\xFF";
}

bool IsExtraImageName(std::string_view name) {
    const std::string_view title = Title(name);
    // ".png" has an empty title and "..png" has the title ".", so both are rejected here.
    if (title.empty() || title == ".")
        return false;
    // Only an occurrence is tested, so "x.bmp.txt" qualifies as well.
    return ContainsAfterFirst(name, ".gif") || ContainsAfterFirst(name, ".jpg") ||
           ContainsAfterFirst(name, ".jpeg") || ContainsAfterFirst(name, ".bmp") ||
           ContainsAfterFirst(name, ".png");
}

std::vector<std::string> ListExtraImages(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    // The "." and ".." entries fail the name test.
    while (const dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (!IsExtraImageName(name))
            continue;
        struct stat st {};
        // stat follows links, so a link to a folder is skipped too; a name whose stat fails is
        // kept.
        if (::stat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        names.push_back(std::move(name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end()); // byte order: the same on every machine
    return names;
}

std::string ShotsPath(const std::string& programDir, const std::string& relative) {
    return JoinPath(JoinPath(programDir, kShotsFolder), relative);
}

std::string ExtraImageName(const std::string& set, const std::string& file) {
    return set + kPathSep + file;
}

std::string MainPictureName(const std::string& programDir, const std::string& name) {
    const std::string jpeg = name + kMainPictureExtension;
    const std::string png = name + kMainPngExtension;
    struct stat st {};
    // The JPEG counts as absent only when lstat reports ENOENT, so a dangling link or any other
    // error keeps ".jpg". The PNG must resolve to a regular file.
    if (::lstat(ShotsPath(programDir, jpeg).c_str(), &st) != 0 && errno == ENOENT &&
        ::stat(ShotsPath(programDir, png).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return png;
    return jpeg;
}

bool EnsureGameShotsFolder(const std::string& programDir, const std::string& set) {
    // An unsafe set name is refused before any folder is created.
    if (!IsSafeFileName(set))
        return false;
    return EnsureDirectoryPath(ShotsPath(programDir, set));
}

std::optional<std::string> ReadPictureFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO or device; the fstat below then rejects
    // anything that is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) <= kMaxPictureFileBytes) {
        std::string out(static_cast<size_t>(st.st_size), '\0');
        size_t got = 0;
        bool ok = true;
        // A file that grew after fstat is read only up to its earlier size.
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // A read interrupted by a signal is simply retried.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = false; // shrank meanwhile
                break;
            }
            got += static_cast<size_t>(n);
        }
        if (ok)
            bytes = std::move(out);
    }
    ::close(fd);
    // Any failure of open, fstat, size or read gives nullopt.
    return bytes;
}

DefaultImageRules DefaultImageRulesFor(std::string_view file) {
    DefaultImageRules r;
    // The flags are independent: "a.jpg.bmp" sets both copyJpeg and convertBmp, and both steps
    // run.
    r.copyJpeg = ContainsAfterFirst(file, ".jpg") || ContainsAfterFirst(file, ".jpeg");
    r.convertBmp = ContainsAfterFirst(file, ".bmp");
    r.convertGif = ContainsAfterFirst(file, ".gif");
    r.convertPng = ContainsAfterFirst(file, ".png");
    return r;
}

bool SetImageAsDefault(const std::string& programDir, const std::string& set, const std::string& file,
                       const std::function<bool(const std::string& bmpPath)>& saveShownAsBmp) {
    // The names are checked before the question is asked, so an unsafe name is refused without a
    // dialog.
    if (!IsSafeFileName(set) || !IsSafeFileName(file))
        return false;
    if (ShowMessage("This will overwrite " + set + ".jpg file\n\nAre you sure?", "Overwrite",
                    MsgButtons::YesNo, MsgIcon::Stop) != MsgAnswer::Yes)
        return false;

    const std::string source = ShotsPath(programDir, ExtraImageName(set, file));
    const std::string target = ShotsPath(programDir, set + kMainPictureExtension);
    const DefaultImageRules rules = DefaultImageRulesFor(file);
    // With no rule matched, ok stays false and the function returns false without a message.
    bool ok = rules.copyJpeg || rules.convertBmp || rules.convertGif || rules.convertPng;
    if (rules.copyJpeg) {
        // A copy that fails is reported: the user asked for it and would otherwise never know.
        const std::optional<std::string> bytes = ReadPictureFile(source);
        if (!bytes || !WriteFileAtomically(target, *bytes)) {
            ShowMessage("Can't copy " + source + "\nto " + target);
            ok = false;
        }
    }
    if (rules.convertBmp)
        ok = ConvertBmpToJpeg(source, target) && ok;
    // A GIF or PNG is decoded by the picture loader, written as BMP and converted from that; a
    // name matching both rules is converted once.
    if (rules.convertGif || rules.convertPng) {
        // A file of the user's that happens to bear the name is neither overwritten nor deleted.
        std::string temp = ShotsPath(programDir, ExtraImageName(set, kTempBmpName));
        struct stat st {};
        // If temp.bmp is taken, temp-1.bmp, temp-2.bmp and so on up to temp-1000.bmp are tried.
        // The lstat below repeats the test, so when all of them are taken, free is false.
        for (int n = 1; ::lstat(temp.c_str(), &st) == 0 && n <= 1000; ++n)
            temp = ShotsPath(programDir, ExtraImageName(set, "temp-" + FormatInt(n) + ".bmp"));
        const bool free = ::lstat(temp.c_str(), &st) != 0;
        // A missing callback or a failed save gives the same "Can't write" message.
        if (free && saveShownAsBmp && saveShownAsBmp(temp)) {
            ok = ConvertBmpToJpeg(temp, target) && ok;
            ::unlink(temp.c_str());
        } else {
            ShowMessage("Can't write " + temp);
            ok = false;
        }
    }
    return ok;
}
