// The main window's trainer controls: box IDC_USE_TRAINER, button IDC_TRAINER_SETTINGS and context command
// ID_CTX_TRAINER over trainer.ini, with and without the trainer program.

#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "mainwnd/gui/GameList.h"
#include "support/LauncherFixture.h"
#include "support/TestRows.h"
#include "trainer/gui/TrainerTypeDlg.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <filesystem>

namespace {

// Looks up the control with id `id` in `d` and treats it as a button. Callers pass only ids of
// check boxes and push buttons.
QAbstractButton* Button(QWidget* d, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(d, id));
}

// Queues the user's part for the next dialog, which must be a trainer dialog; a dialog the user
// leaves open is cancelled.
void AnswerTrainer(LauncherFixture& f, std::function<void(CTrainerTypeDlg&)> user) {
    // Both branches return Rejected. Whether the trainer dialog counts as confirmed comes from the
    // button that `user` presses, through Confirm or Cancel, not from this return value.
    f.AnswerNextDialog([user = std::move(user)](QDialog& d) {
        auto* t = qobject_cast<CTrainerTypeDlg*>(&d);
        if (!t) {
            // Records the failure for the running test and closes the wrong dialog as cancelled,
            // so the test goes on and reports it.
            QTest::qFail("not a trainer dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        user(*t);
        return int(QDialog::Rejected);
    });
}
// Has the same shape as the `user` callback, so it can be passed directly, as in AnswerTrainer(f,
// Confirm).
void Confirm(CTrainerTypeDlg& d) {
    SendCommand(&d, IDOK);
}
void Cancel(CTrainerTypeDlg& d) {
    SendCommand(&d, IDCANCEL);
}

// A window with the trainer program (unless `withTrainer` is false) and the given rows, the row
// of `selected` selected with its configuration loaded.
CLauncherDlg& Window(LauncherFixture& f, std::vector<GameRow> rows, int selected = 0,
                     bool withTrainer = true) {
    // The presence of this file is what enables the trainer box and button. withoutTrainerProgram
    // leaves it out and finds both disabled.
    if (withTrainer)
        f.dir.Write("Kivo 0.9 Trainer.exe", "MZ");
    // Gives the build a dat file to load. The rows actually shown are replaced by SetRows just
    // below.
    f.WriteDat("placeholder", 1, "Placeholder");
    CLauncherDlg& dlg = f.Build();
    dlg.GameList()->SetRows(std::move(rows));
    // A negative `selected` leaves no row selected. numbersWithoutADialog passes -1 to start with
    // nothing chosen.
    if (selected >= 0) {
        dlg.GameList()->SelectRow(selected);
        // Selecting a row alone does not load its configuration. Each selection in these tests is
        // followed by this call.
        dlg.GameListLogic()->OnSelectionChanged();
    }
    // Clears the changed flag and the recorded messages from loading, so each test's checks see
    // only what its own steps cause.
    dlg.ConfigPane()->SetMarkedChanged(false);
    f.messages.messages.clear();
    return dlg;
}

} // namespace

// Each slot builds its own LauncherFixture, so no files, answers or messages carry over from one
// test to the next.
class TrainerWindow : public QObject {
    Q_OBJECT
private slots:
    void boxSitsBesideTheButton();
    void sharedGamesShowTheSameChoices();
    void storedValues_data();
    void storedValues();
    void useTrainerBoxRules();
    void buttonKeepsTheBoxOnCancel_data();
    void buttonKeepsTheBoxOnCancel();
    void numbersWithoutADialog();
    void withoutTrainerProgram();
    void unwritableTrainerIniIsNotTicked();
    void choiceSurvivesARestart();
};

void TrainerWindow::boxSitsBesideTheButton() {
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, {TestRow(1, "Street Fighter EX", "sfex")});
    QWidget* box = GetDlgItem(&dlg, IDC_USE_TRAINER);
    QWidget* button = GetDlgItem(&dlg, IDC_TRAINER_SETTINGS);
    QVERIFY(box->isVisible() && box->isEnabled() && button->isEnabled());
    // QRect::right() is the last pixel column, so right() < x() means the box ends before the
    // button's first column.
    QVERIFY(!box->geometry().intersects(button->geometry()));
    QVERIFY(box->geometry().right() < button->x());
    QCOMPARE(box->accessibleName(), QString::fromUtf8("트레이너 사용"));
    QVERIFY(box->focusPolicy() & Qt::TabFocus);
}

// Both rows end up in one region key and one game section of trainer.ini, so values saved while
// row 0 is selected are what row 1's dialog shows.
void TrainerWindow::sharedGamesShowTheSameChoices() {
    LauncherFixture f;
    CLauncherDlg& dlg =
        Window(f, {TestRow(1, "Street Fighter EX", "sfex"), TestRow(2, "Street Fighter EX (A)", "sfexa")});
    AnswerTrainer(f, [](CTrainerTypeDlg& d) {
        // Index 1 becomes streetex=1. The two clicks tick PL2 level and time, giving pl2level=1
        // and time=1, while the other three stay 0.
        static_cast<QComboBox*>(GetDlgItem(&d, IDC_TRN_REGION))->setCurrentIndex(1);
        Button(&d, IDC_TRN_PL2_LEVEL)->click();
        Button(&d, IDC_TRN_TIME)->click();
        Confirm(d);
    });
    QVERIFY(SendCommand(&dlg, IDC_TRAINER_SETTINGS));
    QCOMPARE(*f.dir.Read("trainer.ini"), std::string("[Regions]\r\nstreetex=1\r\n[Street Fighter EX]\r\n"
                                                     "pl1life=0\r\npl2life=0\r\npl1level=0\r\npl2level=1\r\n"
                                                     "time=1\r\n"));
    // Confirming from the button ticks the box and marks the configuration changed.
    QVERIFY(Button(&dlg, IDC_USE_TRAINER)->isChecked());
    QVERIFY(dlg.ConfigPane()->MarkedChanged());

    // Leaving a changed game asks whether to save; the queued No answers that prompt.
    f.messages.answers.push_back(MsgAnswer::No); // "Save settings" for the game being left
    dlg.GameList()->SelectRow(1);
    dlg.GameListLogic()->OnSelectionChanged();
    int region = -1;
    std::vector<bool> boxes;
    AnswerTrainer(f, [&](CTrainerTypeDlg& d) {
        region = static_cast<QComboBox*>(GetDlgItem(&d, IDC_TRN_REGION))->currentIndex();
        for (int id :
             {IDC_TRN_PL1_LIFE, IDC_TRN_PL2_LIFE, IDC_TRN_PL1_LEVEL, IDC_TRN_PL2_LEVEL, IDC_TRN_TIME})
            boxes.push_back(Button(&d, id)->isChecked());
        Cancel(d);
    });
    // The menu is updated for the current selection before each ID_CTX_TRAINER command.
    dlg.GameMenu()->Update();
    QVERIFY(SendCommand(&dlg, ID_CTX_TRAINER));
    QCOMPARE(region, 1);
    // The order follows the id list above: only PL2 level and time were ticked by the first
    // dialog.
    QCOMPARE(boxes, (std::vector<bool>{false, false, false, true, true}));
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

// Each row starts from an optional trainer.ini, opens the dialog from the button, optionally picks
// a region and clicks one box, confirms, then compares the whole file.
void TrainerWindow::storedValues_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("shownRegion"); // -1: no item; -2: list hidden
    QTest::addColumn<int>("chooseRegion");
    QTest::addColumn<int>("clickBox"); // 0: none
    QTest::addColumn<QString>("after");
    // Stored region 3 is shown as index 3. Choosing 1 rewrites the key and adds the game's section
    // with every value 0.
    QTest::newRow("region Off, then 1") << 1 << "[Regions]\r\nstreetex=3\r\n"
                                        << 3 << 1 << 0
                                        << "[Regions]\r\nstreetex=1\r\n[Street Fighter EX]\r\npl1life=0\r\n"
                                           "pl2life=0\r\npl1level=0\r\npl2level=0\r\ntime=0\r\n";
    // Stored region 12 has no item in the list, so currentIndex() is -1. Choosing nothing keeps 12
    // in the file.
    QTest::newRow("region outside kept")
        << 10 << "[Regions]\r\nstriderjap=12\r\n"
        << -1 << -1 << int(IDC_TRN_SPECIAL)
        << "[Regions]\r\nstriderjap=12\r\n[Strider Hiryu 2 JAP]\r\nlife=0\r\n"
           "special=1\r\ntime=0\r\n";
    // Game number 14 writes only a region key and no game section. Without a file the list starts
    // at index 0.
    QTest::newRow("TYPE8 only the region") << 14 << "" << 0 << 3 << 0 << "[Regions]\r\ntetris=3\r\n";
    // Here the list is hidden and the existing Regions section is left unchanged. The same control
    // id writes a different key than for game 1: IDC_TRN_PL2_LEVEL gives pl2special=1.
    QTest::newRow("TYPE3 leaves Regions")
        << 15 << "[Regions]\r\nstreetex=2\r\n"
        << -2 << -1 << int(IDC_TRN_PL2_LEVEL)
        << "[Regions]\r\nstreetex=2\r\n[Sonic Wings Limited]\r\npl1life=0\r\npl1special=0\r\npl2life=0\r\n"
           "pl2special=1\r\npl1indestructable=0\r\npl2indestructable=0\r\n";
    // No Regions section is written at all for this game number.
    QTest::newRow("TYPE7 no Regions") << 26 << "" << -2 << -1 << int(IDC_TRN_PL1_LIFE)
                                      << "[Kosodate Quiz My Angel 3]\r\npl1hart=1\r\npl2hart=0\r\n";
    QTest::newRow("TYPE5 no Regions") << 22 << "" << -2 << -1 << int(IDC_TRN_TIME2)
                                      << "[Tekken II]\r\npl1life=0\r\npl2life=0\r\ntime=1\r\n";
}

void TrainerWindow::storedValues() {
    QFETCH(int, number);
    QFETCH(QString, before);
    QFETCH(int, shownRegion);
    QFETCH(int, chooseRegion);
    QFETCH(int, clickBox);
    QFETCH(QString, after);
    LauncherFixture f;
    if (!before.isEmpty())
        f.dir.Write("trainer.ini", before.toStdString());
    CLauncherDlg& dlg = Window(f, {TestRow(number, "Game", "game")});
    // 99 is never a shown value, so it also catches a dialog that never opened.
    int shown = 99;
    AnswerTrainer(f, [&](CTrainerTypeDlg& d) {
        auto* list = static_cast<QComboBox*>(GetDlgItem(&d, IDC_TRN_REGION));
        shown = list->isVisible() ? list->currentIndex() : -2;
        // A chooseRegion of -1 leaves the list's selection as it was shown.
        if (chooseRegion >= 0)
            list->setCurrentIndex(chooseRegion);
        if (clickBox)
            Button(&d, clickBox)->click();
        Confirm(d);
    });
    QVERIFY(SendCommand(&dlg, IDC_TRAINER_SETTINGS));
    QCOMPARE(shown, shownRegion);
    QCOMPARE(QString::fromStdString(*f.dir.Read("trainer.ini")), after);
    // In every row, confirming ticks the box.
    QVERIFY(Button(&dlg, IDC_USE_TRAINER)->isChecked());
}

// Ticking the box opens the trainer dialog and the outcome decides the tick; clearing it opens
// nothing.
void TrainerWindow::useTrainerBoxRules() {
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, {TestRow(7, "Star Gladiator", "sgemf")});
    QAbstractButton* box = Button(&dlg, IDC_USE_TRAINER);

    // The queued answer is used by the dialog that the click below opens.
    AnswerTrainer(f, Cancel);
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    QVERIFY(!f.dir.Exists("trainer.ini")); // opened, nothing written

    AnswerTrainer(f, Confirm);
    box->click();
    QVERIFY(box->isChecked());
    QVERIFY(dlg.ConfigPane()->MarkedChanged());
    // With no earlier trainer.ini, confirming game 7 without changes writes region 0 first.
    QVERIFY(f.dir.Read("trainer.ini")->starts_with("[Regions]\r\nstargl=0\r\n"));

    // Clearing it asks nothing.
    dlg.ConfigPane()->SetMarkedChanged(false);
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(dlg.ConfigPane()->MarkedChanged());
    // No dialog was queued for the last click, so an empty list proves clearing opened none.
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void TrainerWindow::buttonKeepsTheBoxOnCancel_data() {
    QTest::addColumn<bool>("ticked");
    QTest::newRow("ticked") << true;
    QTest::newRow("cleared") << false;
}

void TrainerWindow::buttonKeepsTheBoxOnCancel() {
    QFETCH(bool, ticked);
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, {TestRow(1, "Street Fighter EX", "sfex")});
    Button(&dlg, IDC_USE_TRAINER)->setChecked(ticked);
    // Both the button and the context command are checked against the same box state.
    for (int command : {int(IDC_TRAINER_SETTINGS), int(ID_CTX_TRAINER)}) {
        AnswerTrainer(f, Cancel);
        dlg.GameMenu()->Update();
        QVERIFY(SendCommand(&dlg, command));
        QCOMPARE(Button(&dlg, IDC_USE_TRAINER)->isChecked(), ticked);
        QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    }
    // Confirming always leaves it ticked; the change counts only when it was cleared.
    AnswerTrainer(f, Confirm);
    QVERIFY(SendCommand(&dlg, IDC_TRAINER_SETTINGS));
    QVERIFY(Button(&dlg, IDC_USE_TRAINER)->isChecked());
    // When the box was already ticked, confirming leaves it as it was, so nothing counts as
    // changed. When it was cleared, confirming ticks it and marks the change.
    QCOMPARE(dlg.ConfigPane()->MarkedChanged(), !ticked);
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void TrainerWindow::numbersWithoutADialog() {
    LauncherFixture f;
    std::vector<GameRow> rows;
    for (int n : {13, 16, 18, 23, 25, 27, 99})
        rows.push_back(TestRow(n, "Game", ("g" + std::to_string(n)).c_str()));
    CLauncherDlg& dlg = Window(f, rows, -1);
    QAbstractButton* box = Button(&dlg, IDC_USE_TRAINER);

    // No game selected: nothing visible happens.
    QVERIFY(SendCommand(&dlg, IDC_TRAINER_SETTINGS));
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(f.messages.messages.empty());

    for (int row = 0; row < int(rows.size()); ++row) {
        f.messages.messages.clear();
        // Answers a possible save prompt on leaving the previous row. The messages are cleared
        // again after selecting, so only the two commands' messages are compared.
        f.messages.answers.push_back(MsgAnswer::No);
        dlg.GameList()->SelectRow(row);
        dlg.GameListLogic()->OnSelectionChanged();
        f.messages.messages.clear();
        QVERIFY(SendCommand(&dlg, IDC_TRAINER_SETTINGS));
        box->click();
        QVERIFY(!box->isChecked());
        // For example, 13 and 25 each give two "no cheats man" messages, one from the button and
        // one from the box click, and the box stays clear. Numbers 27 and 99 give none.
        const bool known = rows[row].gameNumber <= 26;
        const std::vector<std::string> expected =
            known ? std::vector<std::string>{"no cheats man", "no cheats man"} : std::vector<std::string>{};
        QCOMPARE(f.messages.Texts(), expected);
    }
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void TrainerWindow::withoutTrainerProgram() {
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f, {TestRow(3, "Street Fighter EX Plus", "sfexp")}, 0, false);
    QVERIFY(!GetDlgItem(&dlg, IDC_TRAINER_SETTINGS)->isEnabled());
    QVERIFY(!GetDlgItem(&dlg, IDC_USE_TRAINER)->isEnabled());
    QVERIFY(GetDlgItem(&dlg, IDC_USE_TRAINER)->isVisible());
    // Elsewhere sending a command returns true; with the trainer program absent the disabled
    // button's command returns false.
    QVERIFY(!SendCommand(&dlg, IDC_TRAINER_SETTINGS));

    dlg.GameMenu()->Update();
    QAction* item = GetCommand(&dlg, ID_CTX_TRAINER);
    // The context item stays enabled even though the button and box are disabled.
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("Use Trainer"));
    QString caption;
    AnswerTrainer(f, [&](CTrainerTypeDlg& d) {
        caption = d.windowTitle();
        Confirm(d);
    });
    QVERIFY(SendCommand(&dlg, ID_CTX_TRAINER));
    QCOMPARE(caption, QStringLiteral("Street Fighter EX Plus trainer config"));
    QVERIFY(Button(&dlg, IDC_USE_TRAINER)->isChecked());
    dlg.GameMenu()->Update();
    // The item's text follows the box: it changes once confirming has ticked it.
    QCOMPARE(item->text(), QStringLiteral("Edit Trainer config"));
}

void TrainerWindow::unwritableTrainerIniIsNotTicked() {
    LauncherFixture f;
    // A directory named trainer.ini makes writing the file fail.
    std::filesystem::create_directories(f.dir / "trainer.ini");
    CLauncherDlg& dlg = Window(f, {TestRow(1, "Street Fighter EX", "sfex")});
    // The box click and the button take the same failure path: one message, box left clear,
    // nothing marked changed.
    for (bool viaBox : {true, false}) {
        f.messages.messages.clear();
        AnswerTrainer(f, Confirm);
        if (viaBox)
            Button(&dlg, IDC_USE_TRAINER)->click();
        else
            QVERIFY(SendCommand(&dlg, IDC_TRAINER_SETTINGS));
        QCOMPARE(f.messages.Texts(),
                 std::vector<std::string>{"Cannot write " + f.ProgramDir() + "trainer.ini"});
        QVERIFY(!Button(&dlg, IDC_USE_TRAINER)->isChecked());
        QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    }
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void TrainerWindow::choiceSurvivesARestart() {
    LauncherFixture f;
    f.dir.Write("Kivo 0.9 Trainer.exe", "MZ");
    f.WriteDat("sfex", 1, "Street Fighter EX");
    f.WriteDat("tekken2", 22, "Tekken II");
    // Finds the row by its set-name column. If no row matches, nothing new is selected, but the
    // selection handler still runs.
    auto select = [](CLauncherDlg& dlg, const char* set) {
        for (int r = 0; r < dlg.GameList()->GetItemCount(); ++r)
            if (dlg.GameList()->GetItemText(r, 2) == set)
                dlg.GameList()->SelectRow(r);
        dlg.GameListLogic()->OnSelectionChanged();
    };
    {
        CLauncherDlg& dlg = f.Build();
        select(dlg, "tekken2");
        AnswerTrainer(f, Confirm);
        Button(&dlg, IDC_USE_TRAINER)->click();
        QVERIFY(Button(&dlg, IDC_USE_TRAINER)->isChecked());
        // Yes to the save prompt on leaving tekken2 writes its configuration, which is checked for
        // Trainer=1 after the window is gone.
        f.messages.answers.push_back(MsgAnswer::Yes); // "Save settings"
        select(dlg, "sfex");
        QVERIFY(!Button(&dlg, IDC_USE_TRAINER)->isChecked());
        // The window is closed and destroyed before Build is called again, so the second window
        // reads only what was saved to disk.
        f.CloseWindow();
        f.Destroy();
    }
    QVERIFY(f.dir.Read("kgcfg/tekken2.cfg")->find("Trainer=1") != std::string::npos);
    CLauncherDlg& again = f.Build();
    select(again, "tekken2");
    QVERIFY(Button(&again, IDC_USE_TRAINER)->isChecked());
    select(again, "sfex");
    QVERIFY(!Button(&again, IDC_USE_TRAINER)->isChecked());
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TrainerWindow)
#include "TrainerWindow.moc"
