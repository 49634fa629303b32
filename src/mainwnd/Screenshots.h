#pragma once
// The screenshots of the games: the main picture shots/<set>.jpg, the extra pictures in the
// folder shots/<set>/, and making an extra picture the main one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kShotsFolder = "shots";
inline constexpr const char* kMainPictureExtension = ".jpg";
// The main picture of a player who keeps PNG screenshots, used when <set>.jpg is missing.
inline constexpr const char* kMainPngExtension = ".png";

// Picture files are read whole; a larger one is not a screenshot and would stall the window.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{64} << 20;

// The names that stand for "no game": "default", the one-byte 0xFF and the empty name.
bool IsNoGameName(std::string_view name);

// An extra picture's file name: its title (the name without the extension) is neither empty nor
// ".", and ".gif", ".jpg", ".jpeg", ".bmp" or ".png" (letter case significant) occurs after the
// first character.
bool IsExtraImageName(std::string_view name);

// The extra pictures in `folder`, in byte order of the names; folders are not pictures.
std::vector<std::string> ListExtraImages(const std::string& folder);

// programDir + "shots/" + relative (relative: "<set>.jpg" or "<set>/<file>").
std::string ShotsPath(const std::string& programDir, const std::string& relative);
// "<set>/<file>", relative to shots/.
std::string ExtraImageName(const std::string& set, const std::string& file);
// The main picture of `name` relative to shots/: "<name>.jpg", or "<name>.png" when only that
// one exists.
std::string MainPictureName(const std::string& programDir, const std::string& name);

// Creates shots/ and shots/<set>/ when missing; false for a set name that would leave shots/.
bool EnsureGameShotsFolder(const std::string& programDir, const std::string& set);

// The bytes of a picture file: a regular file of at most kMaxPictureFileBytes, opened without
// blocking. nullopt otherwise.
std::optional<std::string> ReadPictureFile(const std::string& path);

// The rules for making `file` the main picture, each tested in turn on the name (letter case
// significant, after the first character).
struct DefaultImageRules {
    bool copyJpeg = false;   // ".jpg" / ".jpeg": copied over the main picture
    bool convertBmp = false; // ".bmp": converted to JPEG
    bool convertGif = false; // ".gif": the decoded picture saved as BMP, then converted
    bool convertPng = false; // ".png": as a GIF, through the decoded picture
};
DefaultImageRules DefaultImageRulesFor(std::string_view file);

inline constexpr const char* kTempBmpName = "temp.bmp";

// Makes the extra picture `file` of `set` its main picture shots/<set>.jpg, after asking
// "This will overwrite <set>.jpg file..."; nothing on No. `saveShownAsBmp` writes the picture on
// display as a BMP file to the path it is given (the GIF and PNG rules). Every failure is shown; the main
// picture is replaced atomically or not at all. True when a rule applied and succeeded.
bool SetImageAsDefault(const std::string& programDir, const std::string& set, const std::string& file,
                       const std::function<bool(const std::string& bmpPath)>& saveShownAsBmp);
