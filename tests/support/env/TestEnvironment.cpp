// Linked into every test program: points the tests at the build's programs and the fixtures
// when they are run directly rather than through ctest, and gives each test program a
// configuration folder of its own, so no test reads or writes the user's remembered folder.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        ::setenv("KIVO_BIN_DIR", KIVO_DEFAULT_BIN_DIR, 0);
        ::setenv("KIVO_FIXTURES_DIR", KIVO_DEFAULT_FIXTURES_DIR, 0);
        ::setenv("KIVO_SOURCE_DIR", KIVO_DEFAULT_SOURCE_DIR, 0);
        // The desktop's language decides the front end's when none is chosen: the tests are written
        // against the Korean texts, whatever the machine's language.
        ::setenv("LANGUAGE", "ko", 1);
        ::setenv("QT_QPA_PLATFORM",
                 "offscreen:configfile=" KIVO_DEFAULT_FIXTURES_DIR "/offscreen-screens.json", 0);
        std::string tmpl = (std::filesystem::temp_directory_path() / "kivotest-config-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) {
            configDir = tmpl;
            ::setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
        }
    }
    ~TestEnvironment() {
        std::error_code ec;
        if (!configDir.empty())
            std::filesystem::remove_all(configDir, ec);
    }
    std::string configDir;
} const g_testEnvironment;
} // namespace
