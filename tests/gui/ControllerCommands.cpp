// The main window's controller commands: the favourite combos menu and the controller command
// (button IDC_CONTROLLER_SETTINGS, context item ID_CTX_CONTROLLER) on the selected game.

#include "controller/gui/ControllerCommands.h"
#include "app/IniFile.h"
#include "controller/gui/ControllerDlg.h"
#include "controller/gui/FavCombos.h"
#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "mainwnd/gui/GameList.h"
#include "support/LauncherFixture.h"
#include "support/Text.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

// QTEST_MAIN runs each private slot as a test, and the _data slot supplies the rows for the test
// of the same name.
class ControllerCommands : public QObject {
    Q_OBJECT
private slots:
    void favouriteCombosMenu();
    void buttonWithoutSelection();
    void buttonOnTheSelectedGame();
    void contextItemTextAndCancel();
    void commandWithoutGame();
    void firstConfigurationFromTheBoardDefaults();
    void cancelWritesNothing();
    void combosOfAGameOnItsDefaultsKeptAfterCancel_data();
    void combosOfAGameOnItsDefaultsKeptAfterCancel();
};

namespace {
// Casts the control to QLabel without a check, so it is only used on label ids.
QString LabelText(QWidget* dlg, int id) {
    return static_cast<QLabel*>(GetDlgItem(dlg, id))->text();
}
} // namespace

namespace {
// The main window on one game of board `board`, selected as a click selects it.
CLauncherDlg& WindowOnGame(LauncherFixture& f, const char* board, bool select = true) {
    // The dat is written before Build, so the loaded list holds just this one game on the given
    // board.
    f.dir.Write("dats/tekken.dat",
                std::string("Name=tekken\r\nDescription=Tekken\r\nGameNumber=4\r\nSystem=") + board + "\r\n");
    CLauncherDlg& dlg = f.Build();
    if (select) {
        // Both calls are made so the game-list logic takes the row as its selection. With select
        // false the window has no selected game.
        dlg.GameList()->SelectRow(0);
        dlg.GameListLogic()->OnSelectionChanged();
    }
    return dlg;
}
} // namespace

// The pane's controller flag is set on beforehand to show that the refusal turns it off, along
// with the "No game selected" message.
void ControllerCommands::buttonWithoutSelection() {
    LauncherFixture f;
    CLauncherDlg& dlg = WindowOnGame(f, "ZN1", false);
    dlg.ConfigPane()->SetUseController(true);
    QVERIFY(SendCommand(&dlg, IDC_CONTROLLER_SETTINGS));
    QCOMPARE(f.messages.Texts().back(), std::string("No game selected"));
    QVERIFY(!dlg.ConfigPane()->UseController());
    QVERIFY(f.unexpectedDialogs.isEmpty());
    // Update refreshes the context menu, so the item's enabled state reflects having no selection.
    dlg.GameMenu()->Update();
    QVERIFY(!GetCommand(&dlg, ID_CTX_CONTROLLER)->isEnabled());
}

void ControllerCommands::buttonOnTheSelectedGame() {
    LauncherFixture f;
    CLauncherDlg& dlg = WindowOnGame(f, "KN1");
    QVERIFY(!dlg.ConfigPane()->UseController());
    QStringList seen;
    f.AnswerNextDialog([&](QDialog& d) {
        // On a KN1 game the plugin box starts unchecked and button 3 is hidden. The handler
        // toggles the box and confirms with OK.
        seen << d.windowTitle()
             << QString::number(
                    static_cast<QAbstractButton*>(GetDlgItem(&d, IDC_CTRL_USE_PLUGIN))->isChecked())
             << QString::number(GetDlgItem(&d, IDC_CTRL_BUTTON3)->isVisibleTo(&d));
        SendCommand(&d, IDC_CTRL_USE_PLUGIN);
        SendCommand(&d, IDOK);
        // Returns whatever result IDOK left on the dialog, so the command sees the dialog's own
        // outcome.
        return d.result();
    });
    QVERIFY(SendCommand(&dlg, IDC_CONTROLLER_SETTINGS));
    QCOMPARE(seen, QStringList({"Tekken controller setup", "0", "0"}));
    // The first setup on a board announces that defaults are being created. The saved game file
    // then carries the board's player2 mapping.
    QCOMPARE(f.messages.Texts().back(), std::string("creating file based defaults"));
    QVERIFY(dlg.ConfigPane()->UseController());
    QVERIFY(dlg.ConfigPane()->MarkedChanged());
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "pcfg/tekkencp.cfg"));
    QCOMPARE(ini.GetValue("player2", "btn2"), std::string("j2b2"));
    QVERIFY(ini.Open(f.dir / "kgcfg/tekken.cfg"));
    QCOMPARE(ini.GetValue("Plugins", "Controller"), std::string("1"));
    dlg.GameMenu()->Update();
    // Once a configuration exists, the context item's text changes to the edit wording.
    QCOMPARE(GetCommand(&dlg, ID_CTX_CONTROLLER)->text(), QStringLiteral("Edit Controller config"));
}

void ControllerCommands::contextItemTextAndCancel() {
    LauncherFixture f;
    CLauncherDlg& dlg = WindowOnGame(f, "ZN1");
    dlg.GameMenu()->Update();
    QAction* item = GetCommand(&dlg, ID_CTX_CONTROLLER);
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("조종기 플러그인 사용"));
    // The file is read before the command as an optional, so the later comparison also holds if
    // the file never existed.
    const std::optional<std::string> kgcfg = f.dir.Read("kgcfg/tekken.cfg");
    QString opened;
    f.AnswerNextDialog([&](QDialog& d) {
        opened = QString::fromLatin1(d.metaObject()->className());
        SendCommand(&d, IDC_CTRL_USE_PLUGIN);
        return int(QDialog::Rejected);
    });
    // The dialog is rejected after toggling the plugin. The pane flags, the absent pcfg file and
    // the unchanged game cfg show that nothing was applied.
    QVERIFY(SendCommand(&dlg, ID_CTX_CONTROLLER));
    QCOMPARE(opened, QStringLiteral("CControllerDlg"));
    QVERIFY(!dlg.ConfigPane()->UseController());
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    QVERIFY(!f.dir.Exists("pcfg/tekkencp.cfg"));
    QCOMPARE(f.dir.Read("kgcfg/tekken.cfg"), kgcfg);
}

void ControllerCommands::commandWithoutGame() {
    LauncherFixture f;
    // With a null parent and an empty game, the command shows an information message and opens no
    // dialog. It reports the flag as changed to off, and creates no pcfg directory.
    const ControllerCommandResult r = RunControllerCommand(nullptr, f.ProgramDir(), ControllerGame{}, true);
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"No game selected"}));
    QCOMPARE(int(f.messages.messages[0].icon), int(MsgIcon::Information));
    QVERIFY(!r.saved);
    QVERIFY(!r.useControllerPlugin);
    QVERIFY(r.flagChanged);
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QVERIFY(!f.dir.Exists("pcfg"));
}

void ControllerCommands::firstConfigurationFromTheBoardDefaults() {
    LauncherFixture f;
    QStringList shown;
    f.AnswerNextDialog([&](QDialog& d) {
        shown << d.windowTitle() << LabelText(&d, IDC_CTRL_COIN) << LabelText(&d, IDC_CTRL_BUTTON1)
              << LabelText(&d, IDC_CTRL_UP);
        shown << QString::number(
            static_cast<QAbstractButton*>(GetDlgItem(&d, IDC_CTRL_USE_PLUGIN))->isChecked());
        SendCommand(&d, IDC_CTRL_USE_PLUGIN);
        return int(QDialog::Accepted);
    });
    // S12 has no board defaults file yet, so the command creates defaultS12cp.cfg and builds the
    // dialog from it.
    const ControllerGame game{"tekken3", "Tekken 3", "S12"};
    const ControllerCommandResult r = RunControllerCommand(nullptr, f.ProgramDir(), game, true);
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"creating file based defaults"}));
    QCOMPARE(int(f.messages.messages[0].icon), int(MsgIcon::Information));
    // The plugin box starts checked because true was passed in. Toggling it gives
    // useControllerPlugin false and flagChanged true.
    QCOMPARE(shown, QStringList({"Tekken 3 controller setup", "1", "<할당 안됨>", "Joy 1 Up", "1"}));
    QVERIFY(f.dir.Exists("pcfg/defaultS12cp.cfg"));
    QVERIFY(r.saved);
    QVERIFY(r.flagChanged);
    QVERIFY(!r.useControllerPlugin);
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "pcfg/tekken3cp.cfg"));
    QCOMPARE(ini.GetValue("player1", "coin"), std::string("k02"));
    // A default value of "<missing>" tells an empty entry from an absent one: btn9 is saved empty,
    // while btn1 is not written at all.
    QCOMPARE(ini.GetValue("player1", "btn9", "<missing>"), std::string());
    QCOMPARE(ini.GetValue("player1", "btn1", "<missing>"), std::string("<missing>"));

    // The second time the game's own file is read, without a word.
    f.AnswerNextDialog([&](QDialog& d) {
        shown = {LabelText(&d, IDC_CTRL_COIN)};
        return int(QDialog::Rejected);
    });
    // On the second run the game's own file exists, so no further message is added and the count
    // stays at one.
    RunControllerCommand(nullptr, f.ProgramDir(), game, false);
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QCOMPARE(shown, QStringList({"1"}));
}

void ControllerCommands::cancelWritesNothing() {
    LauncherFixture f;
    const std::string before = Crlf("[player1]\ncoin=k1c\n");
    f.dir.Write("pcfg/sfexcp.cfg", before);
    bool captured = false;
    f.AnswerNextDialog([&](QDialog& d) {
        // Clicking the coin label starts key capture, and the A key press ends it. IsCapturing
        // going false shows the capture finished.
        QTest::mouseClick(GetDlgItem(&d, IDC_CTRL_COIN), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_A);
        // qWaitFor polls until the condition holds or kWaitMs passes, so captured is false only on
        // a timeout.
        captured = QTest::qWaitFor([&] { return !static_cast<CControllerDlg&>(d).IsCapturing(); }, kWaitMs);
        return int(QDialog::Rejected);
    });
    const ControllerCommandResult r =
        RunControllerCommand(nullptr, f.ProgramDir(), {"sfex", "Street Fighter EX", "ZN1"}, true);
    QVERIFY(captured);
    QVERIFY(!r.saved);
    QVERIFY(!r.flagChanged);
    // The flag passed in comes back unchanged and flagChanged stays false, since the dialog was
    // rejected.
    QVERIFY(r.useControllerPlugin);
    QVERIFY(f.messages.messages.empty());
    // The file is compared byte for byte with what was written before, so the capture left no
    // trace on cancel.
    QCOMPARE(*f.dir.Read("pcfg/sfexcp.cfg"), before);
}

void ControllerCommands::favouriteCombosMenu() {
    LauncherFixture f;
    f.WriteDat("sfex", 3, "Street Fighter EX");
    CLauncherDlg& dlg = f.Build();
    QString opened;
    f.AnswerNextDialog([&](QDialog& d) {
        opened = QString::fromLatin1(d.metaObject()->className()) + " " + d.windowTitle();
        auto* list = static_cast<QTreeWidget*>(GetDlgItem(&d, IDC_FAV_LIST));
        list->setCurrentItem(list->topLevelItem(0));
        static_cast<QLineEdit*>(GetDlgItem(&d, IDC_COMBO_TEXT))->setText("d,,dr,,rb3");
        static_cast<QLineEdit*>(GetDlgItem(&d, IDC_COMBO_DESCRIPTION))->setText("hadoken from left");
        SendCommand(&d, IDC_COMBO_UPDATE);
        return int(QDialog::Rejected);
    });
    // The Yes answer is queued before the command, because the save prompt appears while it runs.
    f.messages.answers.push_back(MsgAnswer::Yes);
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_FAV_COMBOS));
    // Expects the CFavCombos class together with its window title, so the right dialog was opened.
    QCOMPARE(opened, QStringLiteral("CFavCombos 즐겨쓰는 콤보"));
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QCOMPARE(f.messages.Texts().back(), std::string("Do you want to Save Changes"));
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "FavComobo.ini"));
    // The raw value joins the combo text and its description with a semicolon.
    QCOMPARE(ini.GetRawValue("Combo", "1"), std::string("d,,dr,,rb3;hadoken from left"));
}

void ControllerCommands::combosOfAGameOnItsDefaultsKeptAfterCancel_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

// Combos confirmed in the editor are in the game's file whatever the controller dialog ends
// with. A game still on its board's defaults gets a whole file seeded from them (a file holding
// nothing but combos would hide the defaults and give the game no inputs); the dialog's other
// edits come only with its OK.
void ControllerCommands::combosOfAGameOnItsDefaultsKeptAfterCancel() {
    QFETCH(bool, ok);
    LauncherFixture f;
    f.AnswerNextDialog([&](QDialog& d) {
        // Autofire on button 1 is an edit of the controller dialog itself, so it is kept only with
        // OK.
        SendCommand(&d, IDC_CTRL_AUTOFIRE_FIRST); // button 1 autofire, a dialog edit
        // This handler is registered inside the first one, so it answers the combo editor that
        // IDC_CTRL_EDIT_COMBOS opens next.
        f.AnswerNextDialog([](QDialog& editor) {
            auto* list = static_cast<QTreeWidget*>(GetDlgItem(&editor, IDC_COMBO_LIST));
            list->setCurrentItem(list->topLevelItem(0));
            static_cast<QLineEdit*>(GetDlgItem(&editor, IDC_COMBO_TEXT))->setText("b1b2b3");
            SendCommand(&editor, IDC_COMBO_UPDATE);
            SendCommand(&editor, IDOK);
            return editor.result();
        });
        SendCommand(&d, IDC_CTRL_EDIT_COMBOS);
        return int(ok ? QDialog::Accepted : QDialog::Rejected);
    });
    const ControllerCommandResult r =
        RunControllerCommand(nullptr, f.ProgramDir(), {"sfex", "Street Fighter EX", "ZN1"}, true);
    // saved follows the controller dialog's result, whether OK or cancel.
    QCOMPARE(r.saved, ok);
    QVERIFY(f.unexpectedDialogs.isEmpty());
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "pcfg/sfexcp.cfg"));
    // The confirmed combo survives in both rows. Its description is empty, which leaves the
    // trailing semicolon.
    QCOMPARE(ini.GetRawValue("combos", "1"), std::string("b1b2b3;"));
    // A game still on its board's defaults gets a whole file seeded from them, so btn6 and coin
    // are present even after cancel.
    QCOMPARE(ini.GetValue("player1", "btn6"), std::string("j1b6"));
    QCOMPARE(ini.GetValue("player1", "coin"), std::string("k02"));
    // Autofire appears in the file only in the OK row.
    QCOMPARE(ini.GetValue("player1", "autofire", "<none>") == "b1", ok);
}

QTEST_MAIN(ControllerCommands)
#include "ControllerCommands.moc"
