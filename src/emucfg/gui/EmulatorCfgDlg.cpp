/*
 * Builds the emulator settings dialog, whose check boxes and line edits are bound through binder_
 * to fields of the shown_ copy of EmulatorOptions. The option file is read only on the first
 * showing, so SetConfigName must be called before that. ShowOptions copies options into shown_ and
 * pushes them to the controls, and CurrentOptions pulls the controls back into shown_. Confirming
 * first tests each text field for a line break or a ";", then saves, and any refusal keeps the
 * dialog open. Browse turns a chosen folder into a "./" path when it lies under the program
 * directory, and romFolderChanged_ records any change to the ROM folder edit.
 */
#include "emucfg/gui/EmulatorCfgDlg.h"

#include "app/MessageService.h"
#include "app/TextLines.h"
#include "platform/ProgramDirectory.h"
#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/FileText.h"
#include "ui/Mnemonics.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("CEmulatorCfgDlg", "KiVo 설정");
constexpr const char* kRomsLabel = QT_TRANSLATE_NOOP("CEmulatorCfgDlg", "롬이 저장 된 폴더");

// The option file's reader cuts a value at its first ";" (a comment follows), so the rest would
// never come back.
bool HoldsCommentMark(const QString& text) {
    return text.contains(QLatin1Char(';'));
}

} // namespace

// The controls are built here but hold no file values yet; InitDialog fills them on the first
// show, once the configuration name is known.
CEmulatorCfgDlg::CEmulatorCfgDlg(std::string programDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)) {
    setCtrlId(this, IDD_EMULATOR_CFG);
    setWindowTitle(tr(kCaption));
    CreateControls();
    AssignMnemonics(this);
}

void CEmulatorCfgDlg::CreateControls() {
    // Each helper creates a control owned by the dialog, gives it its resource id and registers it
    // with binder_ through a member pointer into shown_, so ToControls and FromControls move
    // exactly that one field.
    auto check = [this](int id, const char* label, bool EmulatorOptions::*field) {
        auto* box = new QCheckBox(tr(label), this);
        setCtrlId(box, id);
        binder_.Check(box, shown_.*field);
        return box;
    };
    // Text edits are bound through a custom getter and setter rather than Check, and each is also
    // listed in textFields_ so that CheckValues can test it and name it by its label.
    auto edit = [this](int id, const char* label, std::string EmulatorOptions::*field) {
        auto* e = new QLineEdit(this);
        setCtrlId(e, id);
        e->setAccessibleName(tr(label));
        // The file's bytes, shown decoded and written back as they were when not edited.
        binder_.Custom([this, e, field] { SetFileText(e, shown_.*field); },
                       [this, e, field] { shown_.*field = FileTextOf(e); });
        textFields_.push_back({e, label});
        return e;
    };
    // The buddy lets the label's mnemonic move focus to the control it names.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(tr(text), this);
        l->setBuddy(buddy);
        return l;
    };

    auto* grid = new QGridLayout;
    grid->addWidget(check(IDC_EMU_USE_SOUND, QT_TR_NOOP("소리 사용"), &EmulatorOptions::useSound), 0, 0);
    grid->addWidget(
        check(IDC_EMU_FILTER_ENABLE, QT_TR_NOOP("필터 켜기"), &EmulatorOptions::soundFilterEnable), 1, 0);
    // The edit is made before its label because the label needs it as its buddy; the same holds
    // for the multiplier and the ROM folder edit.
    QLineEdit* cutoff =
        edit(IDC_EMU_FILTER_CUTOFF, QT_TR_NOOP("필터 컷오프"), &EmulatorOptions::soundFilterCutoff);
    grid->addWidget(label(QT_TR_NOOP("필터 컷오프"), cutoff), 1, 1);
    grid->addWidget(cutoff, 1, 2);
    grid->addWidget(check(IDC_EMU_SURROUND_LITE, QT_TR_NOOP("서라운드 라이트"),
                          &EmulatorOptions::soundSurroundLiteEnable),
                    2, 0);
    QLineEdit* multiplier = edit(IDC_EMU_SURROUND_MULTIPLIER, QT_TR_NOOP("서라운드 라이트 멀티플라이어"),
                                 &EmulatorOptions::soundSurroundLiteMultiplier);
    grid->addWidget(label(QT_TR_NOOP("서라운드 라이트 멀티플라이어"), multiplier), 2, 1);
    grid->addWidget(multiplier, 2, 2);
    grid->addWidget(
        check(IDC_EMU_STEREO_EXCITER, QT_TR_NOOP("스테레오 익사이터"), &EmulatorOptions::soundStereoExciter),
        3, 0);
    grid->addWidget(
        check(IDC_EMU_SLOW_GEOMETRY, QT_TR_NOOP("슬로우 지오메트리 사용"), &EmulatorOptions::useSlowGeometry),
        4, 0);
    grid->addWidget(
        check(IDC_EMU_STACK_IN_RAM, QT_TR_NOOP("램핵에 스택 사용"), &EmulatorOptions::useStackInRamHack), 5,
        0);
    grid->addWidget(
        check(IDC_EMU_MEM_PREDICT, QT_TR_NOOP("메모리 예측 사용"), &EmulatorOptions::useMemPredict), 6, 0);
    // Only the edit column stretches, so widening the dialog widens the two edits and leaves the
    // check boxes as they are.
    grid->setColumnStretch(2, 1);

    // Kept in a member because OnBrowse reads its text for the start folder and writes the chosen
    // folder back into it.
    romsEdit_ = edit(IDC_EMU_ROMS_DIRECTORY, kRomsLabel, &EmulatorOptions::romsDirectory);
    romsEdit_->setMinimumWidth(260);
    auto* browse = new QPushButton(tr("찾아보기..."), this);
    setCtrlId(browse, IDC_EMU_BROWSE);
    // Not auto-default, so this button never becomes the default button and Enter in an edit does
    // not open the folder browser; the Default button below is set up the same way.
    browse->setAutoDefault(false);
    auto* romsRow = new QHBoxLayout;
    romsRow->addWidget(romsEdit_, 1);
    romsRow->addWidget(browse);

    auto* defaults = new QPushButton(tr("기본값"), this);
    setCtrlId(defaults, IDC_EMU_DEFAULT);
    defaults->setAutoDefault(false);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addWidget(label(kRomsLabel, romsEdit_));
    top->addLayout(romsRow);
    top->addSpacing(6);
    AddButtonRow(this, top, {.leading = {defaults}});

    // textChanged also fires when the text is set in code, so loading the file, Default and
    // OnBrowse all set the flag; InitDialog clears it again after loading.
    connect(romsEdit_, &QLineEdit::textChanged, this, [this] { romFolderChanged_ = true; });
    connect(browse, &QPushButton::clicked, this, &CEmulatorCfgDlg::OnBrowse);
    connect(defaults, &QPushButton::clicked, this, &CEmulatorCfgDlg::OnDefault);
}

// Example: the name "sfex" gives the translated caption, a blank and "sfexkivo.cfg"; an empty name
// gives "defaultkivo.cfg". No blank goes between the name and "kivo.cfg".
QString CEmulatorCfgDlg::CaptionFor(const std::string& configName) {
    return tr(kCaption) + QLatin1Char(' ') +
           (configName.empty() ? QStringLiteral("default") : Q(configName)) + QStringLiteral("kivo.cfg");
}

// Loading waits for the first show so that a SetConfigName call made after construction decides
// which file is read; later shows keep whatever the controls hold.
void CEmulatorCfgDlg::setVisible(bool visible) {
    if (visible && !initialised_)
        InitDialog();
    QDialog::setVisible(visible);
}

// Reads into a freshly made EmulatorOptions, so any field the file does not name keeps the default
// that EmulatorOptions itself gives it.
void CEmulatorCfgDlg::InitDialog() {
    initialised_ = true;
    setWindowTitle(CaptionFor(configName_));
    EmulatorOptions options;
    LoadEmulatorOptions(programDir_, configName_, options);
    ShowOptions(options);
    romFolderChanged_ = false; // setting the edit is no edit of the user's
}

// shown_ must be set before ToControls, because every binding reads its value from shown_.
void CEmulatorCfgDlg::ShowOptions(const EmulatorOptions& options) {
    shown_ = options;
    binder_.ToControls();
}

// FromControls also overwrites shown_, so after this call shown_ and the controls agree.
EmulatorOptions CEmulatorCfgDlg::CurrentOptions() {
    binder_.FromControls();
    return shown_;
}

void CEmulatorCfgDlg::OnDefault() {
    // Options the defaults file does not name keep what the controls show.
    EmulatorOptions options = CurrentOptions();
    LoadEmulatorOptions(programDir_, "default", options);
    ShowOptions(options);
    // Set whether or not the ROM folder text actually changed, so RomFolderChanged reports true
    // after any press of Default.
    romFolderChanged_ = true;
}

// Stops at the first bad field in textFields_ order (cutoff, multiplier, ROM folder): it warns
// once, naming the field by its translated label in quotes, and moves focus to that field.
bool CEmulatorCfgDlg::CheckValues() {
    for (const TextField& f : textFields_) {
        const QString text = f.edit->text();
        const std::string label = std::string("\"") + tr(f.label).toStdString() + "\"";
        // An option file holds one option a line: a line break would end the value early.
        if (HasLineBreak(text.toStdString())) {
            ShowMessage(label + " holds a line break, which the option file cannot keep.\n"
                                "Remove the line break and confirm again.",
                        std::string(), MsgButtons::Ok, MsgIcon::Warning);
        } else if (HoldsCommentMark(text)) {
            ShowMessage(label +
                            " holds a \";\", where the option file's comment starts: what follows would be "
                            "lost.\nRemove the \";\" and confirm again.",
                        std::string(), MsgButtons::Ok, MsgIcon::Warning);
        } else {
            // A field passing both tests skips the focus-and-return below; only a field that was
            // warned about reaches it.
            continue;
        }
        f.edit->setFocus();
        return false;
    }
    return true;
}

void CEmulatorCfgDlg::accept() {
    // On any refusal the dialog stays open, so nothing the user typed is lost.
    if (!CheckValues())
        return;
    // CurrentOptions is read only after every check has passed; when the save returns false the
    // dialog stays open as well.
    if (!SaveEmulatorOptions(programDir_, configName_, CurrentOptions()))
        return;
    QDialog::accept();
}

// Backslashes become "/", a relative text is put after the program directory (which ends in a
// separator), and a text naming no existing folder falls back to the program directory. Example:
// programDir "/opt/kivo/" and text "roms\mame" give "/opt/kivo/roms/mame" if that folder exists,
// else "/opt/kivo".
QString CEmulatorCfgDlg::BrowseStartFolder(const QString& editText, const std::string& programDir) {
    const QString base = Q(programDir);
    QString folder = editText;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        return QDir::cleanPath(base);
    if (QDir::isRelativePath(folder))
        folder = base + folder;
    folder = QDir::cleanPath(folder);
    return QFileInfo(folder).isDir() ? folder : QDir::cleanPath(base);
}

// Example: the base "/opt/kivo/" cleans to "/opt/kivo"; choosing "/opt/kivo/roms" gives "./roms",
// choosing "/opt/kivo" gives ".", and "/opt/kivoX" fails the prefix test and is returned as an
// absolute path.
QString CEmulatorCfgDlg::FolderForEdit(const QString& chosen, const std::string& programDir) {
    const QString folder = QDir::cleanPath(chosen);
    const QString base = QDir::cleanPath(Q(programDir));
    auto inside = [](const QString& path, const QString& dir) -> std::optional<QString> {
        if (path == dir)
            return QStringLiteral(".");
        // The added "/" keeps a sibling such as "/opt/kivo2" from counting as inside "/opt/kivo";
        // a base of "/" already ends in one.
        const QString prefix = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
        if (path.startsWith(prefix))
            return QStringLiteral("./") + path.mid(prefix.size());
        return std::nullopt;
    };
    if (auto rel = inside(folder, base))
        return *rel;
    // The same folder reached through a symbolic link is still inside.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realBase = QFileInfo(base).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the second test runs only when
    // both folders exist.
    if (!realFolder.isEmpty() && !realBase.isEmpty())
        if (auto rel = inside(realFolder, realBase))
            return *rel;
    // Neither test matched: the cleaned absolute path goes into the edit.
    return folder;
}

// The chosen folder goes through the same line-break and ";" tests as CheckValues, but here a
// refusal leaves the edit as it was instead of blocking confirmation.
void CEmulatorCfgDlg::OnBrowse() {
    QFileDialog browser(this, QStringLiteral("Select rom folder"),
                        BrowseStartFolder(romsEdit_->text(), programDir_));
    browser.setFileMode(QFileDialog::Directory);
    browser.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (RunModal(browser) != QDialog::Accepted)
        return;
    const QStringList picked = browser.selectedFiles();
    // A browser accepted with no selection, or with an empty one, changes nothing.
    if (picked.isEmpty() || picked.front().isEmpty())
        return;
    const QString folder = FolderForEdit(picked.front(), programDir_);
    if (HasLineBreak(folder.toStdString())) {
        ShowMessage("The folder name holds a line break, which the option file cannot keep:\n" +
                        folder.toStdString() + "\nChoose or rename another folder.",
                    std::string(), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (HoldsCommentMark(folder)) {
        ShowMessage("The folder name holds a \";\", where the option file's comment starts:\n" +
                        folder.toStdString() + "\nChoose or rename another folder.",
                    std::string(), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // setText fires textChanged, which sets romFolderChanged_.
    romsEdit_->setText(folder);
}
