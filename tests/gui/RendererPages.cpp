// The renderer pages in the main window and the shown game's configuration: values bound before any
// tab was shown, the resolution menu, change tracking for every control, the SoftGPU greying, the
// save question on a change of game, the buttons
// IDC_SAVE_CONFIG/IDC_RESTORE_CONFIG/IDC_LOAD_DEFAULTS/IDC_SET_AS_DEFAULT and a failed write.

#include "launch/gui/GameConfigPane.h"
#include "renderer/gui/DlgPropSheet.h"
#include "renderer/gui/PropertyPage.h"
#include "support/LauncherFixture.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// CRLF-separated header, prepended to ini text in pagesReadableInTheOpenPane.
const char* kBaseIni = "[Version]\r\nIni version=1.5\r\n";

CGameConfigPane& Pane(CLauncherDlg& dlg) {
    return *dlg.ConfigPane();
}

// Index order, checked at the start of the first test: 0 D3D, 1 OpenGL, 2 Glide, 3 SoftGPU.
CPropertyPage* Page(CLauncherDlg& dlg, int index) {
    return Pane(dlg).Page(index);
}

// False both for an unchecked button and for an id that is not a button.
bool Checked(QWidget* parent, int id) {
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(parent, id));
    return b && b->isChecked();
}

// Only for line edits; the control is cast without a fallback.
QString Text(QWidget* parent, int id) {
    return qobject_cast<QLineEdit*>(GetDlgItem(parent, id))->text();
}

int Choice(QWidget* parent, int id) {
    return qobject_cast<QComboBox*>(GetDlgItem(parent, id))->currentIndex();
}

// Column 2 of the list holds the set name; the first matching row is selected, which may prompt to
// save the previous game.
void SelectGame(CLauncherDlg& dlg, const std::string& set) {
    CListCtrlEx* list = dlg.GameList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 2) == set) {
            list->SelectRow(row);
            return;
        }
    QFAIL(("no row for " + set).c_str());
}

// A missing file (nullopt) counts as not containing the part.
bool Contains(const std::optional<std::string>& text, const std::string& part) {
    return text && text->find(part) != std::string::npos;
}

// Every control of a page that holds a setting (not the resolution button, labels or groups).
QList<QWidget*> BoundControls(QWidget* page) {
    QList<QWidget*> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        // Settings controls have ids from 1000 up to IDC_PP_CFG_FILE; the resolution menu button
        // is skipped, and the type filter drops labels and group boxes.
        if (id >= 1000 && id <= IDC_PP_CFG_FILE && id != IDC_PP_RESOLUTION_MENU &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
            out << w;
    }
    return out;
}

// What a user does to change the control.
void Edit(QWidget* w) {
    // Clicking a radio that is already checked changes nothing, so an unchecked sibling in the
    // same button group is clicked instead.
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        // The other radio of the pair when this one is already chosen.
        if (radio->isChecked())
            for (QRadioButton* r : w->parentWidget()->findChildren<QRadioButton*>())
                if (r != radio && r->group() == radio->group() && !r->isChecked())
                    radio = r;
        radio->click();
    } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
        box->click();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Appends a digit, for example "640" becomes "6407", which is enough to count as an edit.
        QTest::keyClicks(edit, "7");
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        // An editable list gets a typed digit; otherwise the index moves down, or up from the last
        // item, so it always changes when there are two or more items.
        if (list->isEditable())
            QTest::keyClicks(list->lineEdit(), "1");
        else
            QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
    }
}

} // namespace

class RendererPages : public QObject {
    Q_OBJECT
private slots:
    void pagesHoldSoftGpuValuesBeforeTheirTabIsShown();
    void resolutionMenuSetsBothEdits();
    void everyEditMarksItsPageAndLoadsDoNot();
    void softGpuGreying_data();
    void softGpuGreying();
    void changedRendererAsksOnceOnGameChange();
    void gameWithoutConfigShowsD3D();
    void rendererNameMustMatchExactly_data();
    void rendererNameMustMatchExactly();
    void setAsDefaultThenLoadDefaultsOnAnotherGame();
    void saveWithNothingSelectedWritesDefault();
    void failedRendererWriteIsReported();
    void pagesReadableInTheOpenPane();
    void oldRendererFilesConvertedAtStart();
};

void RendererPages::pagesHoldSoftGpuValuesBeforeTheirTabIsShown() {
    LauncherFixture f;
    // Written before Build, so the SoftGPU page is filled at startup while another tab is in
    // front.
    f.dir.Write("rcfg/defaultSoftGPU.cfg",
                "[screen]\r\nResX=800\r\nResY=600\r\nStretching=4\r\nFullScreen=1\r\n"
                "[framerate]\r\nFPSDetection=1\r\n[fixes]\r\nUseFixes=1\r\nCfgFixes=9\r\n"
                "[misc]\r\nScanLines=2\r\n");
    CLauncherDlg& dlg = f.Build();
    CDlgPropSheet* sheet = Pane(dlg).Sheet();
    QCOMPARE(sheet->GetPageCount(), 4);
    const char* types[] = {"D3D", "OpenGL", "Glide", "SoftGPU"};
    const int templates[] = {IDD_PP_D3D, IDD_PP_OPENGL, IDD_PP_GLIDE, IDD_PP_SOFTGPU};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(Page(dlg, i)->TypeName(), std::string(types[i]));
        QCOMPARE(Page(dlg, i)->PageIndex(), i);
        QCOMPARE(ctrlId(Page(dlg, i)), templates[i]);
    }
    // D3D is in front; the SoftGPU page is hidden but must already hold the file's values.
    QCOMPARE(sheet->GetActiveIndex(), 0);
    QWidget* soft = Page(dlg, 3);
    QVERIFY(!soft->isVisible());
    QCOMPARE(Text(soft, IDC_PP_XSIZE), QStringLiteral("800"));
    QCOMPARE(Text(soft, IDC_PP_YSIZE), QStringLiteral("600"));
    QCOMPARE(qobject_cast<QComboBox*>(GetDlgItem(soft, IDC_PP_STRETCHING))->currentText(),
             QStringLiteral("4"));
    QCOMPARE(Choice(soft, IDC_PP_SCANLINES), 2);
    QVERIFY(Checked(soft, IDC_PP_FULLSCREEN));
    QVERIFY(!Checked(soft, IDC_PP_FPS_DETECTION));
    QVERIFY(Checked(soft, IDC_PP_USE_FIXES));
    // CfgFixes 9: bits 0 and 3, the boxes IDC_PP_FIX_FIRST and IDC_PP_FIX_FIRST + 4.
    for (int box = IDC_PP_FIX_FIRST; box <= IDC_PP_FIX_LAST; ++box)
        QCOMPARE(Checked(soft, box), box == 8000 || box == 8004);
    // The fix boxes are enabled because UseFixes=1.
    QVERIFY(GetDlgItem(soft, 8004)->isEnabled());
    // Binding values at startup does not count as a change.
    QVERIFY(!Pane(dlg).ConfigChanged());
}

void RendererPages::resolutionMenuSetsBothEdits() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    // D3D, OpenGL and SoftGPU have a resolution menu; Glide (index 2) has none, checked after the
    // loop.
    for (int index : {0, 1, 3}) {
        CPropertyPage* page = Page(dlg, index);
        QVERIFY(page->ResolutionMenu());
        QCOMPARE(ctrlId(page->ResolutionMenu()), IDR_RESOLUTION_MENU);
        QCOMPARE(page->ResolutionMenu()->actions().size(), 8);
        // Entries show width x height with a trailing space; choosing one fills both edits.
        QCOMPARE(GetCommand(page, ID_RES_480X640)->text(), QStringLiteral("480 x 640 "));
        QVERIFY(SendCommand(page, ID_RES_480X640));
        QCOMPARE(Text(page, IDC_PP_XSIZE), QStringLiteral("480"));
        QCOMPARE(Text(page, IDC_PP_YSIZE), QStringLiteral("640"));
        // A menu choice marks the page changed, as typing would.
        QVERIFY(page->IsModified());
        QVERIFY(SendCommand(page, ID_RES_1280X1024));
        QCOMPARE(Text(page, IDC_PP_XSIZE), QStringLiteral("1280"));
        QCOMPARE(Text(page, IDC_PP_YSIZE), QStringLiteral("1024"));
    }
    QVERIFY(!Page(dlg, 2)->ResolutionMenu());
}

void RendererPages::everyEditMarksItsPageAndLoadsDoNot() {
    LauncherFixture f;
    // Fixes on, so that the fix boxes can be clicked.
    f.dir.Write("rcfg/defaultSoftGPU.cfg", "[fixes]\r\nUseFixes=1\r\n");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(GetDlgItem(&dlg, IDC_SHOW_RENDERER));
    int edited = 0;
    for (int index = 0; index < 4; ++index) {
        CPropertyPage* page = Page(dlg, index);
        Pane(dlg).SetActivePage(index);
        const QList<QWidget*> controls = BoundControls(page);
        // At least 12 bound controls per page, so a page whose controls failed to bind is caught.
        QVERIFY(controls.size() >= 12);
        for (QWidget* w : controls) {
            // Reload, bring the page to front and clear flags before each control, so that each
            // edit is judged alone and starts from an enabled state.
            Pane(dlg).LoadGameConfig("default");
            Pane(dlg).SetActivePage(index);
            Pane(dlg).ClearChangeFlags();
            QVERIFY2(!page->IsModified(), qPrintable(QString::number(ctrlId(w))));
            QVERIFY2(w->isEnabled(), qPrintable(QString::number(ctrlId(w))));
            Edit(w);
            QVERIFY2(page->IsModified(),
                     qPrintable(QStringLiteral("page %1 control %2").arg(index).arg(ctrlId(w))));
            QVERIFY(Pane(dlg).ConfigChanged());
            // Only the edited page is flagged; the other three stay clean.
            for (int other = 0; other < 4; ++other)
                QCOMPARE(Page(dlg, other)->IsModified(), other == index);
            ++edited;
        }
    }
    // More than 60 edits across the four pages confirms that the loop really covered the controls.
    QVERIFY(edited > 60);
    // Loading other values into every page raises no flag.
    f.dir.Write("rcfg/otherD3D.cfg", "ScanLines=2\r\nTextureCaching=1\r\nXSize=1024\r\n");
    f.dir.Write("rcfg/otherGlide.cfg", "FrameLimitation=0\r\nKey_ShowFPS=0x47\r\n");
    f.dir.Write("rcfg/otherSoftGPU.cfg", "[KivoGUI]\r\nCfgFile=0\r\n");
    Pane(dlg).LoadGameConfig("other");
    QCOMPARE(Choice(Page(dlg, 0), IDC_PP_SCANLINES), 2);
    QVERIFY(!Checked(Page(dlg, 2), IDC_PP_FRAME_LIMIT));
    for (int i = 0; i < 4; ++i)
        QVERIFY(!Page(dlg, i)->IsModified());
    QVERIFY(!Pane(dlg).ConfigChanged());
}

void RendererPages::softGpuGreying_data() {
    QTest::addColumn<bool>("useFixes");
    QTest::newRow("fixes off") << false;
    QTest::newRow("fixes on") << true;
}

void RendererPages::softGpuGreying() {
    QFETCH(bool, useFixes);
    LauncherFixture f;
    f.dir.Write("rcfg/defaultSoftGPU.cfg",
                useFixes ? "[fixes]\r\nUseFixes=1\r\n" : "[fixes]\r\nUseFixes=0\r\n");
    CLauncherDlg& dlg = f.Build();
    CPropertyPage* soft = Page(dlg, 3);
    auto* cfgFile = qobject_cast<QAbstractButton*>(GetDlgItem(soft, IDC_PP_CFG_FILE));
    // CfgFile is checked when no [KivoGUI] section says otherwise.
    QVERIFY(cfgFile->isChecked());

    // Unchecking CfgFile greys every other SoftGPU control, the static labels included, while
    // CfgFile stays usable.
    cfgFile->click();
    QVERIFY(!cfgFile->isChecked());
    QVERIFY(soft->IsModified());
    QVERIFY(cfgFile->isEnabled());
    int greyed = 0;
    for (QWidget* w : soft->findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        // Ids 1000 to 8008 cover the settings and the fix boxes; IDC_STATIC covers the labels.
        if (id != IDC_PP_CFG_FILE && ((id >= 1000 && id <= 8008) || id == IDC_STATIC)) {
            QVERIFY2(!w->isEnabled(), qPrintable(QString::number(id)));
            ++greyed;
        }
    }
    QVERIFY(greyed > 20);

    // Checking it again restores the controls, but the fix boxes follow UseFixes: enabled only
    // when the file had UseFixes=1.
    cfgFile->click();
    QVERIFY(GetDlgItem(soft, IDC_PP_XSIZE)->isEnabled());
    QVERIFY(GetDlgItem(soft, IDC_PP_USE_FIXES)->isEnabled());
    for (int box = IDC_PP_FIX_FIRST; box <= IDC_PP_FIX_LAST; ++box)
        QCOMPARE(GetDlgItem(soft, box)->isEnabled(), useFixes);

    // IDC_PP_USE_FIXES switches the fix boxes on its own.
    QVERIFY(SendCommand(soft, IDC_PP_USE_FIXES));
    // The command flips UseFixes, so the first fix box's state becomes the opposite of the loaded
    // one.
    QCOMPARE(GetDlgItem(soft, IDC_PP_FIX_FIRST)->isEnabled(), !useFixes);
}

void RendererPages::changedRendererAsksOnceOnGameChange() {
    LauncherFixture f;
    f.WriteDat("alpha", 1, "Alpha");
    f.WriteDat("beta", 2, "Beta");
    CLauncherDlg& dlg = f.Build();
    // Selecting the first game asks nothing, because nothing has changed yet.
    SelectGame(dlg, "alpha");
    QVERIFY(f.messages.messages.empty());

    // An edit, then another game: asked once, No discards.
    QVERIFY(SendCommand(Page(dlg, 0), IDC_PP_DITHERING));
    // Answers are queued before the question is raised; the message fixture gives them in order.
    f.messages.answers.push_back(MsgAnswer::No);
    SelectGame(dlg, "beta");
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{"Save settings"});
    QCOMPARE(f.messages.messages[0].caption, std::string("Save"));
    // No keeps alpha's stored value: the file still has Dithering=0 and the box shows it unchecked
    // again.
    QVERIFY(Contains(f.dir.Read("rcfg/alphaD3D.cfg"), "Dithering=0\r\n"));
    QVERIFY(!Checked(Page(dlg, 0), IDC_PP_DITHERING));

    // Another renderer in front and an edit on beta, then back: Yes writes all five files.
    f.messages.messages.clear();
    // The Glide page is brought to front and its resolution list moved one step, so beta is saved
    // with Glide as its renderer.
    Pane(dlg).SetActivePage(2);
    QTest::keyClick(GetDlgItem(Page(dlg, 2), IDC_PP_GLIDE_RESOLUTION), Qt::Key_Down);
    f.messages.answers.push_back(MsgAnswer::Yes);
    SelectGame(dlg, "alpha");
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{"Save settings"});
    QVERIFY(Contains(f.dir.Read("kgcfg/beta.cfg"), "Renderer=Glide\r\n"));
    QVERIFY(Contains(f.dir.Read("rcfg/betaGlide.cfg"), "Resolution=8\r\n"));
    // Yes writes the game's file and all four renderer files, five in all, even the three that
    // were not edited.
    for (const char* type : {"D3D", "OpenGL", "SoftGPU"})
        QVERIFY(f.dir.Read(std::string("rcfg/beta") + type + ".cfg"));
    QCOMPARE(Pane(dlg).ActivePage(), 0); // alpha's own renderer

    // Nothing changed since: no question.
    f.messages.messages.clear();
    SelectGame(dlg, "beta");
    QVERIFY(f.messages.messages.empty());
    // Beta comes back with its saved renderer in front and resolution index 8.
    QCOMPARE(Pane(dlg).ActivePage(), 2);
    QCOMPARE(Choice(Page(dlg, 2), IDC_PP_GLIDE_RESOLUTION), 8);
}

void RendererPages::gameWithoutConfigShowsD3D() {
    LauncherFixture f;
    f.WriteDat("fresh", 1, "Fresh");
    // The default's renderer is SoftGPU, so with nothing selected page 3 is in front.
    f.dir.Write("kgcfg/default.cfg", "[Plugins]\r\nRenderer=SoftGPU\r\n");
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(Pane(dlg).ActivePage(), 3);
    SelectGame(dlg, "fresh");
    // A game with no configuration gets D3D, not the default's renderer, and its files are created
    // at once.
    QCOMPARE(Pane(dlg).ActivePage(), 0);
    QCOMPARE(
        f.dir.Read("kgcfg/fresh.cfg").value_or(""),
        std::string("[Plugins]\r\nController=0\r\nRenderer=D3D\r\nTrainer=0\r\n[Config]\r\nSpecific=0\r\n"));
    QVERIFY(Contains(f.dir.Read("rcfg/freshD3D.cfg"), "; Created with Kivo Gui\r\nXSize=640\r\n"));
    QVERIFY(f.messages.messages.empty());
}

void RendererPages::rendererNameMustMatchExactly_data() {
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<int>("page");
    // Renderer names are compared case-sensitively; "opengl" and unknown names leave the default's
    // SoftGPU page (3) in front.
    QTest::newRow("lower case") << "opengl" << 3;
    QTest::newRow("exact") << "OpenGL" << 1;
    QTest::newRow("unknown") << "Vulkan" << 3;
}

void RendererPages::rendererNameMustMatchExactly() {
    QFETCH(QString, renderer);
    QFETCH(int, page);
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    f.dir.Write("kgcfg/default.cfg", "[Plugins]\r\nRenderer=SoftGPU\r\n");
    f.dir.Write("kgcfg/game.cfg", "[Plugins]\r\nRenderer=" + renderer.toStdString() + "\r\n");
    CLauncherDlg& dlg = f.Build();
    SelectGame(dlg, "game");
    QCOMPARE(Pane(dlg).ActivePage(), page);
    // Falling back to the default page is not counted as a change.
    QVERIFY(!Pane(dlg).ConfigChanged());
}

void RendererPages::setAsDefaultThenLoadDefaultsOnAnotherGame() {
    LauncherFixture f;
    f.WriteDat("first", 1, "First");
    f.WriteDat("second", 2, "Second");
    CLauncherDlg& dlg = f.Build();
    const QString title = dlg.windowTitle();
    SelectGame(dlg, "first");
    Pane(dlg).SetActivePage(1);
    // 800x600 chosen on the OpenGL page, then made the default: both the renderer and its file go
    // into the default files.
    QVERIFY(SendCommand(Page(dlg, 1), ID_RES_800X600));
    QVERIFY(SendCommand(&dlg, IDC_SET_AS_DEFAULT));
    QVERIFY(Contains(f.dir.Read("kgcfg/default.cfg"), "Renderer=OpenGL\r\n"));
    QVERIFY(Contains(f.dir.Read("rcfg/defaultOpenGL.cfg"), "XSize=800\r\nYSize=600\r\n"));

    f.messages.answers.push_back(MsgAnswer::No); // first's own change is not kept
    SelectGame(dlg, "second");
    // Second has no files, so it opens on D3D with OpenGL's width still 640.
    QCOMPARE(Pane(dlg).ActivePage(), 0);
    QCOMPARE(Text(Page(dlg, 1), IDC_PP_XSIZE), QStringLiteral("640"));

    // Load Defaults shows OpenGL at 800x600 and appends the game's name to the title.
    QVERIFY(SendCommand(&dlg, IDC_LOAD_DEFAULTS));
    QCOMPARE(Pane(dlg).ActivePage(), 1);
    QCOMPARE(Text(Page(dlg, 1), IDC_PP_XSIZE), QStringLiteral("800"));
    QCOMPARE(Text(Page(dlg, 1), IDC_PP_YSIZE), QStringLiteral("600"));
    QCOMPARE(dlg.windowTitle(), title + QStringLiteral(" second"));
    // The game shows values that are not its own yet: leaving it asks.
    f.messages.messages.clear();
    f.messages.answers.push_back(MsgAnswer::Yes);
    SelectGame(dlg, "first");
    QCOMPARE(f.messages.Texts(), std::vector<std::string>{"Save settings"});
    QVERIFY(Contains(f.dir.Read("kgcfg/second.cfg"), "Renderer=OpenGL\r\n"));

    // Restore (IDC_RESTORE_CONFIG) brings back what the file holds.
    QVERIFY(SendCommand(Page(dlg, 0), IDC_PP_DITHERING));
    // Restore reloads the saved files, dropping the dithering toggle and the changed flag.
    QVERIFY(SendCommand(&dlg, IDC_RESTORE_CONFIG));
    QVERIFY(!Checked(Page(dlg, 0), IDC_PP_DITHERING));
    QVERIFY(!Pane(dlg).ConfigChanged());
}

void RendererPages::saveWithNothingSelectedWritesDefault() {
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    CLauncherDlg& dlg = f.Build();
    // -1 means no row is selected, so saving targets "default".
    QCOMPARE(dlg.GameList()->GetSelectedRow(), -1);
    Pane(dlg).SetActivePage(2);
    QVERIFY(SendCommand(Page(dlg, 2), IDC_PP_SHOW_FPS));
    // The pane is also marked changed by hand; saving must clear both this mark and the change
    // flags.
    dlg.ConfigPane()->SetMarkedChanged(true);
    QVERIFY(SendCommand(&dlg, IDC_SAVE_CONFIG));
    QVERIFY(Contains(f.dir.Read("kgcfg/default.cfg"), "Renderer=Glide\r\n"));
    QVERIFY(Contains(f.dir.Read("rcfg/defaultGlide.cfg"), "ShowFPS=1\r\n"));
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    QVERIFY(!Pane(dlg).ConfigChanged());
    QVERIFY(f.messages.messages.empty());
}

void RendererPages::failedRendererWriteIsReported() {
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    // A file named rcfg blocks every renderer file below it, so the save must fail.
    f.dir.Write("rcfg", "not a folder");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(f.messages.messages.empty());
    QVERIFY(SendCommand(&dlg, IDC_SAVE_CONFIG));
    QCOMPARE(f.messages.messages.size(), size_t(1));
    // The message begins with the configuration name, here "default" since no game is selected.
    QVERIFY(f.messages.messages[0].text.rfind("Cannot save the settings of default", 0) == 0);
    // The blocking file is left untouched by the failed save.
    QCOMPARE(f.dir.Read("rcfg").value_or(""), std::string("not a folder"));
}

void RendererPages::pagesReadableInTheOpenPane() {
    LauncherFixture f;
    // ShowConfig=1 opens the configuration pane at startup.
    f.WriteIni(std::string(kBaseIni) + "[Options]\r\nShowConfig=1\r\n");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(Checked(&dlg, IDC_SHOW_RENDERER));
    CDlgPropSheet* sheet = Pane(dlg).Sheet();
    QVERIFY(sheet->isVisible());
    QVERIFY(sheet->geometry().right() < dlg.width());
    for (int index = 0; index < 4; ++index) {
        Pane(dlg).SetActivePage(index);
        QWidget* page = Page(dlg, index);
        QVERIFY(page->isVisible());
        // Pending layout events are run so that sizes are final before being measured.
        QCoreApplication::processEvents();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Hidden controls and menus are skipped; every other control must fit its text and lie
            // inside its page.
            if (!w->isVisibleTo(page) || qobject_cast<QMenu*>(w))
                continue;
            const QString where = QStringLiteral("page %1 control %2").arg(index).arg(ctrlId(w));
            // Push buttons need their text width plus 8 pixels; other labels and buttons need
            // their size hint.
            if (auto* push = qobject_cast<QPushButton*>(w))
                QVERIFY2(w->width() >= push->fontMetrics().horizontalAdvance(push->text()) + 8,
                         qPrintable(where));
            else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(where));
            // Edits and lists need an accessible name and must be reachable with Tab.
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(where));
                QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(where));
            }
            QVERIFY2(page->rect().contains(QRect(w->mapTo(page, QPoint()), w->size())), qPrintable(where));
        }
    }
    for (int id : {IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG, IDC_LOAD_DEFAULTS, IDC_SET_AS_DEFAULT}) {
        QWidget* b = GetDlgItem(&dlg, id);
        QVERIFY(b->isVisible());
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(QString::number(id)));
    }
    // The keyboard reaches the pages: the tab chain from the list passes a page control.
    QWidget* w = dlg.GameList();
    bool reached = false;
    // Follows the focus chain from the game list for at most 200 steps, so a chain that never
    // reaches the D3D page still ends.
    for (int step = 0; step < 200 && !reached; ++step) {
        w = w->nextInFocusChain();
        reached = Page(dlg, 0)->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus);
    }
    QVERIFY(reached);
}

void RendererPages::oldRendererFilesConvertedAtStart() {
    LauncherFixture f;
    f.WriteDat("streetex", 1, "Street Fighter EX");
    // Old single-file format: the renderer and controller are named in comment lines above the
    // settings.
    f.dir.Write("rcfg/streetex.cfg", "; RendererType=Glide\r\n; Use Controller=1\r\nResolution=8\r\n");
    CLauncherDlg& dlg = f.Build();
    // Conversion happens at startup: the file is renamed with its renderer and the old name
    // disappears.
    QVERIFY(f.dir.Read("rcfg/streetexGlide.cfg"));
    QVERIFY(!f.dir.Read("rcfg/streetex.cfg"));
    QVERIFY(f.dir.Read("rcfg/defaultD3D.cfg")); // "default" was loaded after the conversion
    SelectGame(dlg, "streetex");
    QCOMPARE(Pane(dlg).ActivePage(), 2);
    QCOMPARE(Choice(Page(dlg, 2), IDC_PP_GLIDE_RESOLUTION), 8);
    // The "; Use Controller=1" line is carried over into the pane's controller setting.
    QVERIFY(Pane(dlg).UseController());
}

QTEST_MAIN(RendererPages)
#include "RendererPages.moc"
