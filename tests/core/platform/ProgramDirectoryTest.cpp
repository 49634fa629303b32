// The icon a desktop shortcut names: the theme name when the program runs from an installed
// prefix (bin/ beside share/icons/hicolor), a file beside the program otherwise.

#include "platform/ProgramDirectory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(InstalledIconName, ThemeNameOnlyBesideAnInstalledIcon) {
    const std::string icon = std::string("share/icons/hicolor/scalable/apps/") + AppId() + ".svg";
    const std::string other = "share/icons/hicolor/scalable/apps/other.svg";
    struct Case {
        const char* name;
        std::string file; // written below the prefix ("" none; ending in "/": a folder)
        bool installed;
    } const cases[] = {
        {"installed prefix", icon, true},
        {"bare folder", "", false},
        {"another application's icon", other, false},
        {"a folder in the icon's place", icon + "/", false},
    };
    for (const Case& c : cases) {
        TempDir prefix;
        std::filesystem::create_directories(prefix / "bin");
        if (!c.file.empty() && c.file.back() == '/')
            std::filesystem::create_directories(prefix / c.file);
        else if (!c.file.empty())
            prefix.Write(c.file, "<svg/>");
        EXPECT_EQ(InstalledIconNameFor(prefix / "bin/"), c.installed ? std::string(AppId()) : std::string())
            << c.name;
    }
}
