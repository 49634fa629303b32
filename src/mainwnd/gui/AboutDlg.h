#pragma once
// The about dialog: version, build information, the ROM status legend, links and the notes file.

#include <QDialog>

#include <string>

inline constexpr const char* kEmulatorVersionText = "KiVo 1.0.1";
inline constexpr const char* kAboutLink1Url = "https://en.wikipedia.org/wiki/Arcade_system_board";
inline constexpr const char* kAboutLink2Url = "https://en.wikipedia.org/wiki/Emulator";
inline constexpr const char* kNotesFileName = "KGnotes.txt";

// "KiVoGUI Version " + string IDS_VERSION up to its first ",", "-" turned into "." ("KiVoGUI Version 1.9.5").
std::string AboutVersionText();
// The three lines of the build information box ("Build Date:03/22/04\nBuild Time:13:35:41\n
// Build Version:1.9(5-0)").
std::string BuildInfoText();

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(std::string programDir, QWidget* parent = nullptr);

    void OnBuildInfo();
    // Opens KGnotes.txt of the program directory with the desktop's editor; "Unable to run" when
    // that fails.
    void OnNotes();

private:
    std::string programDir_;
};
