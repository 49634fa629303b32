// Linked into every test program: points the tests at the build's programs and the fixtures
// when they are run directly rather than through ctest.
#include <cstdlib>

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
    }
} const g_testEnvironment;
} // namespace
