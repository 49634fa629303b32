/*
 * Builds the about dialog's version and build texts from string resources. It lays out the icon,
 * the version labels, two links, a legend of the ROM status icons and three buttons. Widgets get
 * resource ids through setCtrlId, and the buttons are wired to the build information box, the
 * notes file and accept.
 */
#include "mainwnd/gui/AboutDlg.h"

#include "app/MessageService.h"
#include "platform/ProgramDirectory.h"
#include "ui/CtrlId.h"
#include "ui/HyperLink.h"
#include "ui/ResourceIds.h"
#include "ui/StatusIcons.h"
#include "ui/StringTable.h"
#include "ui/UrlOpener.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

std::string AboutVersionText() {
    std::string version = LoadResString(IDS_VERSION);
    // Without a comma, find returns npos and the whole string is kept. For example, "1-9,5"
    // becomes "1-9" and then "1.9".
    version = version.substr(0, version.find(','));
    std::replace(version.begin(), version.end(), '-', '.');
    return "KiVoGUI Version " + version;
}

std::string BuildInfoText() {
    const std::string date = LoadResString(IDS_BUILD_DATE);
    const std::string time = LoadResString(IDS_BUILD_TIME);
    std::string version = LoadResString(IDS_VERSION);
    // Commas become dashes, so the first dash splits the major and minor parts: "1-9,5" gives
    // "1-9-5", with major "1" and minor "9-5".
    std::replace(version.begin(), version.end(), ',', '-');
    const size_t dash = version.find('-');
    const std::string major = version.substr(0, dash);
    // With no dash at all, major is the whole string and the line ends in "()".
    const std::string minor = dash == std::string::npos ? std::string() : version.substr(dash + 1);
    // Takes two characters at `at`, or nothing when the string is too short. A date "032204" gives
    // "03/22/04", while a 3-character date gives "03//".
    auto part = [](const std::string& s, size_t at) {
        return s.size() >= at + 2 ? s.substr(at, 2) : std::string();
    };
    return "Build Date:" + part(date, 0) + "/" + part(date, 2) + "/" + part(date, 4) + "\n" +
           "Build Time:" + part(time, 0) + ":" + part(time, 2) + ":" + part(time, 4) + "\n" +
           "Build Version:" + major + "(" + minor + ")";
}

CAboutDlg::CAboutDlg(std::string programDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)) {
    setCtrlId(this, IDD_ABOUTBOX);
    setWindowTitle(tr("KiVoGui에 대하여"));

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(MainIcon().pixmap(32, 32));
    // The icon stays at the top, and the text column takes the extra width through its stretch of
    // 1.
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* version = new QLabel(QString::fromStdString(AboutVersionText()), this);
    setCtrlId(version, IDC_ABOUT_VERSION);
    texts->addWidget(version);
    auto* emu = new QLabel(QString::fromUtf8(kEmulatorVersionText), this);
    emu->setObjectName(QStringLiteral("emulatorVersion"));
    texts->addWidget(emu);
    auto* link1 =
        new CHyperLink(QString::fromUtf8(kAboutLink1Url), QUrl(QString::fromUtf8(kAboutLink1Url)), this);
    setCtrlId(link1, IDC_ABOUT_LINK1);
    texts->addWidget(link1);
    auto* link2 =
        new CHyperLink(QString::fromUtf8(kAboutLink2Url), QUrl(QString::fromUtf8(kAboutLink2Url)), this);
    setCtrlId(link2, IDC_ABOUT_LINK2);
    texts->addWidget(link2);
    top->addLayout(texts, 1);

    auto* legend = new QGroupBox(tr("롬 상태 정보:"), this);
    auto* grid = new QGridLayout(legend);
    // Each status icon id picks the pixmap and is also used as that label's control id.
    const struct {
        int id;
        const char* text;
    } rows[] = {{IDI_ROM_CORRECT, QT_TR_NOOP("올바른 롬과 펌웨어")},
                {IDI_ROM_INCOMPLETE, QT_TR_NOOP("부족하거나 정확하지 않은 롬과 펌웨어")},
                {IDI_ROM_MISSING, QT_TR_NOOP("누락되거나 잘못 된 롬과 펌웨어")}};
    int r = 0;
    for (const auto& row : rows) {
        auto* img = new QLabel(legend);
        img->setPixmap(StatusIcon(row.id).pixmap(16, 16));
        setCtrlId(img, row.id);
        grid->addWidget(img, r, 0);
        grid->addWidget(new QLabel(tr(row.text), legend), r, 1);
        ++r;
    }
    // Column 1 takes the extra width, so the descriptions line up beside the fixed-size icons.
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    auto* notes = new QPushButton(tr("KiVo GUI 정보"), this);
    setCtrlId(notes, IDC_ABOUT_NOTES);
    // With autoDefault off, focusing this button does not make it the default, so Enter still
    // presses OK.
    notes->setAutoDefault(false);
    auto* build = new QPushButton(tr("빌드 정보"), this);
    setCtrlId(build, IDC_ABOUT_BUILD_INFO);
    build->setAutoDefault(false);
    auto* ok = new QPushButton(tr("확인"), this);
    setCtrlId(ok, IDOK);
    ok->setDefault(true);
    buttons->addWidget(notes);
    buttons->addWidget(build);
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(legend);
    layout->addLayout(buttons);

    connect(notes, &QPushButton::clicked, this, &CAboutDlg::OnNotes);
    connect(build, &QPushButton::clicked, this, &CAboutDlg::OnBuildInfo);
    // OK closes the dialog through accept; the other two buttons leave it open.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::OnBuildInfo() {
    ShowMessage(BuildInfoText());
}

void CAboutDlg::OnNotes() {
    // The notes file is taken from the program directory given at construction, not from the
    // current directory.
    const QString path = QString::fromStdString(JoinPath(programDir_, kNotesFileName));
    if (!OpenUrl(QUrl::fromLocalFile(path)))
        ShowMessage("Unable to run", "Error", MsgButtons::Ok, MsgIcon::Stop);
}
