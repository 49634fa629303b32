// KiVoGUI: start-up lives in CLauncherApp.
#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("Usage: KiVoGUI [--program-dir DIR]");
            return 0;
        }
    }
    QApplication app(argc, argv);
    return 0;
}
