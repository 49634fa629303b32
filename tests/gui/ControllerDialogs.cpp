// The controller dialog, the name prompt, the combo editor and the favourite combos, driven by
// their control ids with key presses from the offscreen platform (which gives no native scan
// codes, so the Qt keys stand in).

#include "app/IniFile.h"
#include "controller/ControllerLayouts.h"
#include "controller/ControllerSettings.h"
#include "controller/gui/ControllerCombos.h"
#include "controller/gui/ControllerDlg.h"
#include "controller/gui/FavCombos.h"
#include "controller/gui/InputDlg.h"
#include "controller/gui/KeyEventScanCode.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The exact help text that both help commands must show. helpShowsTheComboSyntax compares it
// character for character, so any change to the dialogs' help has to be copied here.
const char* const kComboHelp =
    "You can define up to 32 combos\ncombos are available for every player\nsyntax is :\n\td   Down\n\tu   "
    "Up\n\tr   Right\n\tl   Left\n\ts   Start\n\tb1  Button 1\n\t,   Separator for each frame\n\t\nTo enter "
    "a "
    "combo select a number from list and \nfill in the text boxes then click on update\n\t\nHere are some "
    "examples\n\t\nd,,dr,,rb3\thadoken from left\nd,,dl,,l\t\thadoken from right\nb1b2b3\t\tAll three "
    "punches\nb4b5b6\t\tAll three kicks";

// A program directory, recorded message boxes and scripted answers for nested dialogs.
struct Fixture {
    // A temporary program directory handed to every dialog as its root. Layout, cfg and favourite
    // files are written and read relative to it.
    TempDir dir;
    // Records every message box instead of showing it. Tests preload `messages.answers` for Yes/No
    // prompts and inspect `messages.messages` afterwards.
    RecordingMessageService messages;
    // Scripted handlers for nested modal dialogs, consumed first in, first out. Each handler gets
    // the dialog, may drive its controls, and returns the result the modal run reports to the
    // caller.
    std::deque<std::function<int(QDialog&)>> answers;
    // Class names of modal dialogs that arrived when no scripted answer was queued.
    QStringList unexpectedDialogs;
    // Intercepts every modal run while the Fixture lives. The lambda captures `this`, so each test
    // declares its Fixture before the dialogs it opens, and those dialogs are destroyed first.
    ScopedModalHook hook{[this](QDialog& d) {
        // With nothing queued the dialog is rejected at once, so a stray modal never blocks the
        // test. Its class name is recorded instead.
        if (answers.empty()) {
            unexpectedDialogs << d.metaObject()->className();
            return int(QDialog::Rejected);
        }
        // The handler is moved out and popped before it runs. A handler that opens a further modal
        // therefore receives the next queued answer, not itself again.
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer(d);
    }};

    // Builds the dialog for game "sfex" with a chosen board, settings and plugin flag. It defaults
    // to ZN1, empty settings and plugin on. The dialog is shown so visibility checks and key
    // delivery work. The unique_ptr lets a test destroy it early, as the name-prompt test does
    // before reading the file.
    std::unique_ptr<CControllerDlg> Open(const char* board = "ZN1", ControllerSettings settings = {},
                                         bool usePlugin = true) {
        auto dlg = std::make_unique<CControllerDlg>(
            dir.Path(), ControllerGame{"sfex", "Street Fighter EX", board}, std::move(settings), usePlugin);
        dlg->show();
        return dlg;
    }
};

// Reads the caption of a control shown as a QLabel, such as the key slots, whose text is the
// assigned input or a placeholder.
QString Text(QWidget* dlg, int id) {
    return static_cast<QLabel*>(GetDlgItem(dlg, id))->text();
}

// A real left-button mouse click, so the dialog's own click handling runs. During a capture that
// handling is expected to ignore it.
void Click(QWidget* dlg, int id) {
    QTest::mouseClick(GetDlgItem(dlg, id), Qt::LeftButton);
}

// Reads the check state of a check box control by id.
bool Checked(QWidget* dlg, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(dlg, id))->isChecked();
}

// Waits for the capture timer to take the input.
bool CaptureEnds(CControllerDlg& dlg) {
    // Polls until the dialog leaves capture mode or kWaitMs passes. A false result makes the
    // calling QVERIFY fail instead of hanging.
    return QTest::qWaitFor([&] { return !dlg.IsCapturing(); }, kWaitMs);
}

// Returns the tree widget behind a list id, used for the combo list and the favourite list.
QTreeWidget* List(QWidget* dlg, int id) {
    return static_cast<QTreeWidget*>(GetDlgItem(dlg, id));
}

void SelectRow(QWidget* dlg, int listId, int row) {
    QTreeWidget* list = List(dlg, listId);
    // topLevelItem returns null for a row out of range, and setCurrentItem(nullptr) then clears
    // the selection instead of failing.
    list->setCurrentItem(list->topLevelItem(row));
}

// Fills the combo text and description edits. Both the combo editor and the favourites dialog use
// these ids, so one helper serves both.
void SetEdits(QWidget* dlg, const QString& text, const QString& description) {
    static_cast<QLineEdit*>(GetDlgItem(dlg, IDC_COMBO_TEXT))->setText(text);
    static_cast<QLineEdit*>(GetDlgItem(dlg, IDC_COMBO_DESCRIPTION))->setText(description);
}

} // namespace

// Each private slot is a test that QTEST_MAIN runs in declaration order. A slot ending in `_data`
// supplies the rows for the slot of the same name.
class ControllerDialogs : public QObject {
    Q_OBJECT
private slots:
    void keyFallbackScanCodes_data();
    void keyFallbackScanCodes();
    void openingShowsTheGame();
    void returnIsCapturedAndStored();
    void keySlotTellsItsKeyAndShowsItsFocus();
    void escapeRestoresAndKeepsTheDialogOpen();
    void leftShiftAndAGiveA();
    void clickDuringCaptureIsIgnored();
    void closingDuringCaptureRestores_data();
    void closingDuringCaptureRestores();
    void playersKeepTheirOwnInputs();
    void rowsFollowTheBoard_data();
    void rowsFollowTheBoard();
    void kn1LayoutWritesSixButtonsPerPlayer();
    void usePluginOffDisablesEveryAssignment();
    void comboKeyEnabledOnceTheComboHasText();
    void cancellingTheNamePromptSavesNothing();
    void savingUnderAnExistingNameAddsNoEntry();
    void loadingALayoutReplacesAutofire();
    void loadingWithNothingSelectedChangesNothing();
    void deleteAsksFirst();
    void comboEditorKeepsTextOnlyCombo();
    void comboEditorRowCommands();
    void favouritesFromTheComboEditor();
    void favouritesAskToSaveAfterCancel_data();
    void favouritesAskToSaveAfterCancel();
    void helpShowsTheComboSyntax();
    void inputDlgTitleAndText();
};

void ControllerDialogs::keyFallbackScanCodes_data() {
    // Each row gives a Qt key, its modifiers and the scan code expected without native codes; 0
    // means no code. Keypad 7 and keypad Home expect the same code while plain 7 and Home differ,
    // so the keypad modifier decides. Key_Exclam with Shift is expected to give the code of the 1
    // key.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 0x1c;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0x9c;
    QTest::newRow("A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 0x1e;
    QTest::newRow("shifted 1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 0x02;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 0x47;
    QTest::newRow("7") << int(Qt::Key_7) << 0 << 0x08;
    QTest::newRow("keypad Home") << int(Qt::Key_Home) << int(Qt::KeypadModifier) << 0x47;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0xc7;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 0x2a;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 0x58;
    QTest::newRow("no scan code") << int(Qt::Key_Hangul) << 0 << 0;
}

void ControllerDialogs::keyFallbackScanCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    // The ints from the table are turned back into a key and a modifier set before the lookup.
    QCOMPARE(ScanCodeOfQtKey(key, Qt::KeyboardModifiers(modifiers)), code);
}

void ControllerDialogs::openingShowsTheGame() {
    Fixture f;
    // Three sections in unsorted, mixed-case order, one of them empty. All three must still be
    // listed, sorted without regard to case.
    f.dir.Write("ControllerLayouts.ini", "[zeta]\r\np1coin=k02\r\n[Alpha]\r\np1coin=k03\r\n[mid]\r\n");
    ControllerSettings s;
    s.players[0].coin = "1";
    s.test = "F3";
    s.errorLogPath = "/tmp/x.log";
    // A noError of 0 is expected to leave the error-log path edit enabled. The later plugin test
    // shows default settings leave it disabled.
    s.noError = 0;
    auto dlg = f.Open("ZN1", s);
    // The title is expected to be the game's long name followed by " controller setup".
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Street Fighter EX controller setup"));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("1"));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_TEST), QStringLiteral("F3"));
    // An input with no assignment shows a fixed placeholder caption instead of an empty label.
    QCOMPARE(Text(dlg.get(), IDC_CTRL_START), QStringLiteral("<할당 안됨>"));
    QCOMPARE(static_cast<QLineEdit*>(GetDlgItem(dlg.get(), IDC_CTRL_ERROR_LOG_PATH))->text(),
             QStringLiteral("/tmp/x.log"));
    QVERIFY(GetDlgItem(dlg.get(), IDC_CTRL_ERROR_LOG_PATH)->isEnabled());
    auto* players = static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_PLAYER));
    QCOMPARE(players->currentText(), QStringLiteral("플레이어 1"));
    // Exactly two players are offered, and the first is selected on opening.
    QCOMPARE(players->count(), 2);
    // Sorted, as the list box sorts them.
    auto* layouts = static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_LAYOUT));
    QStringList names;
    for (int i = 0; i < layouts->count(); ++i)
        names << layouts->itemText(i);
    QCOMPARE(names, QStringList({"Alpha", "mid", "zeta"}));
    QVERIFY(Checked(dlg.get(), IDC_CTRL_USE_PLUGIN));
    // Every reachable control has a name for assistive technology.
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if (ctrlId(w) >= 9000 && ctrlId(w) <= 9054 && w->focusPolicy() != Qt::NoFocus)
            QVERIFY2(!w->accessibleName().isEmpty() || !static_cast<QAbstractButton*>(w)->text().isEmpty(),
                     qPrintable(QString::number(ctrlId(w))));
}

void ControllerDialogs::returnIsCapturedAndStored() {
    Fixture f;
    auto dlg = f.Open();
    // Clicking a slot starts a capture. The slot shows a prompt, and the player choice and plugin
    // box are disabled until the capture ends, so the target cannot change mid-capture.
    Click(dlg.get(), IDC_CTRL_COIN);
    QVERIFY(dlg->IsCapturing());
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("Press Key or Button"));
    QVERIFY(!GetDlgItem(dlg.get(), IDC_CTRL_PLAYER)->isEnabled());
    QVERIFY(!GetDlgItem(dlg.get(), IDC_CTRL_USE_PLUGIN)->isEnabled());
    QVERIFY(dlg->CaptureTimer().isActive());
    // The capture timer ticks every 50 ms, which is why CaptureEnds polls instead of checking at
    // once.
    QCOMPARE(dlg->CaptureTimer().interval(), 50);

    // While capturing, Return is expected to be taken as the input rather than pressing the
    // default OK button.
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    QVERIFY(CaptureEnds(*dlg));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("Return"));
    QVERIFY(dlg->isVisible()); // Return went to the capture, not to the OK button
    QVERIFY(GetDlgItem(dlg.get(), IDC_CTRL_PLAYER)->isEnabled());
    QVERIFY(GetDlgItem(dlg.get(), IDC_CTRL_USE_PLUGIN)->isEnabled());
    QVERIFY(!dlg->CaptureTimer().isActive());

    QVERIFY(SendCommand(dlg.get(), IDOK));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(dlg->Settings().players[0].coin, std::string("Return"));
    // Settings keep the display name, and StoredCodeOf gives the stored form: "k" plus the scan
    // code in hex. Return's code is 0x1c in the table above, hence "k1c".
    QCOMPARE(StoredCodeOf(dlg->Settings().players[0].coin), std::string("k1c"));
}

// Assistive technology hears the slot's caption as its name and the key it holds as its
// description, after every capture; the slot the keys act on is framed.
void ControllerDialogs::keySlotTellsItsKeyAndShowsItsFocus() {
    Fixture f;
    ControllerSettings settings;
    settings.players[0].start = "F5";
    auto dlg = f.Open("ZN1", settings);
    // Joins the accessible name and description with '|'. It yields an empty string when no
    // accessible interface exists, which then fails the comparison.
    auto described = [&](int id) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(GetDlgItem(dlg.get(), id));
        return a ? a->text(QAccessible::Name) + QLatin1Char('|') + a->text(QAccessible::Description)
                 : QString();
    };
    QCOMPARE(described(IDC_CTRL_START), QString::fromUtf8("시작|F5"));
    QCOMPARE(described(IDC_CTRL_COIN), QString::fromUtf8("동전|") + Text(dlg.get(), IDC_CTRL_COIN));
    Click(dlg.get(), IDC_CTRL_COIN);
    QCOMPARE(described(IDC_CTRL_COIN), QString::fromUtf8("동전|Press Key or Button"));
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    QVERIFY(CaptureEnds(*dlg));
    QCOMPARE(described(IDC_CTRL_COIN), QString::fromUtf8("동전|Return"));
    // Another player's inputs are told as they are shown.
    static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_PLAYER))->setCurrentIndex(1);
    // After switching to player 2, the description follows what the slot now shows rather than
    // player 1's value.
    QCOMPARE(described(IDC_CTRL_COIN), QString::fromUtf8("동전|") + Text(dlg.get(), IDC_CTRL_COIN));

    // The focus frame: the highlight colour round the focused slot, none round the others.
    QWidget* start = GetDlgItem(dlg.get(), IDC_CTRL_START);
    QWidget* coin = GetDlgItem(dlg.get(), IDC_CTRL_COIN);
    // Focus checks need an active window, since hasFocus is false for a widget in an inactive one,
    // so the test activates and waits first.
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    // Grabs the widget and counts pixels in row y=1 matching the palette highlight. Over three
    // quarters of the width counts as framed; a 100-pixel-wide slot needs at least 76 matching
    // pixels.
    auto framed = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        const QRgb highlight = w->palette().color(QPalette::Highlight).rgb();
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, 1) == highlight;
        return count > image.width() * 3 / 4;
    };
    start->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(start->hasFocus());
    QVERIFY(framed(start));
    QVERIFY(!framed(coin));
    coin->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(coin->hasFocus());
    QVERIFY(framed(coin));
    QVERIFY(!framed(start));
}

void ControllerDialogs::escapeRestoresAndKeepsTheDialogOpen() {
    Fixture f;
    ControllerSettings s;
    s.players[0].up = "Joy 1 Up";
    auto dlg = f.Open("ZN1", s);
    Click(dlg.get(), IDC_CTRL_UP);
    // Escape is pressed but not released, to test its auto-repeats below. The capture ends and the
    // slot gets back its previous value.
    QTest::keyPress(dlg.get(), Qt::Key_Escape); // and held
    QVERIFY(CaptureEnds(*dlg));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_UP), QStringLiteral("Joy 1 Up"));
    QVERIFY(dlg->isVisible());
    // Its repeats stay out of the dialog, which would otherwise close and lose every change.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(dlg.get(), &repeat);
    QVERIFY(dlg->isVisible());
    QTest::keyRelease(dlg.get(), Qt::Key_Escape);
    QCOMPARE(dlg->Settings().players[0].up, std::string("Joy 1 Up"));
    // Released, Escape is the dialog's own key again.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
}

void ControllerDialogs::leftShiftAndAGiveA() {
    Fixture f;
    auto dlg = f.Open();
    Click(dlg.get(), IDC_CTRL_BUTTON1);
    // Stopping the timer lets the Shift press and the A press both queue before any tick. The
    // capture must then pick A over the modifier.
    dlg->CaptureTimer().stop(); // both keys land before one tick
    QTest::keyPress(dlg.get(), Qt::Key_Shift);
    QTest::keyPress(dlg.get(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyRelease(dlg.get(), Qt::Key_A, Qt::ShiftModifier);
    dlg->CaptureTimer().start();
    QVERIFY(CaptureEnds(*dlg));
    // Shift is released only after the capture has ended, so its release cannot count as input.
    QTest::keyRelease(dlg.get(), Qt::Key_Shift);
    QCOMPARE(Text(dlg.get(), IDC_CTRL_BUTTON1), QStringLiteral("A"));
    QCOMPARE(dlg->Settings().players[0].buttons[0], std::string("A"));
}

void ControllerDialogs::clickDuringCaptureIsIgnored() {
    Fixture f;
    auto dlg = f.Open();
    Click(dlg.get(), IDC_CTRL_START);
    const QString before = Text(dlg.get(), IDC_CTRL_COIN);
    // A second slot clicked mid-capture neither starts its own capture nor changes its caption.
    // The key that follows goes to the first slot.
    Click(dlg.get(), IDC_CTRL_COIN);
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), before);
    QCOMPARE(Text(dlg.get(), IDC_CTRL_START), QStringLiteral("Press Key or Button"));
    QTest::keyClick(dlg.get(), Qt::Key_Space);
    QVERIFY(CaptureEnds(*dlg));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_START), QStringLiteral("Space"));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), before);
}

void ControllerDialogs::closingDuringCaptureRestores_data() {
    // Both ways of closing are tried, since each must end a running capture the same way.
    QTest::addColumn<int>("result");
    QTest::newRow("cancel") << int(QDialog::Rejected);
    QTest::newRow("ok") << int(QDialog::Accepted);
}

void ControllerDialogs::closingDuringCaptureRestores() {
    QFETCH(int, result);
    Fixture f;
    ControllerSettings s;
    s.players[0].coin = "5";
    auto dlg = f.Open("ZN1", s);
    Click(dlg.get(), IDC_CTRL_COIN);
    // done() is called mid-capture. The capture and timer stop, and the slot shows its old value
    // again. Even with Accepted, the prompt text is not stored as an input.
    dlg->done(result);
    QVERIFY(!dlg->IsCapturing());
    QVERIFY(!dlg->CaptureTimer().isActive());
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("5"));
    QCOMPARE(dlg->Settings().players[0].coin, std::string("5")); // OK mid-capture loses nothing
}

void ControllerDialogs::playersKeepTheirOwnInputs() {
    Fixture f;
    ControllerSettings s;
    s.players[1].coin = "2";
    // Only player 2 gets these values, so they must appear only after switching to that player.
    s.players[1].useMM = 1;
    s.players[1].autofire[4] = true;
    auto dlg = f.Open("ZN1", s);
    Click(dlg.get(), IDC_CTRL_COIN);
    QTest::keyClick(dlg.get(), Qt::Key_Q);
    QVERIFY(CaptureEnds(*dlg));
    QVERIFY(!Checked(dlg.get(), IDC_CTRL_USE_WINMM));
    static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_PLAYER))->setCurrentIndex(1);
    QCOMPARE(dlg->CurrentPlayer(), 1);
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("2"));
    QVERIFY(Checked(dlg.get(), IDC_CTRL_USE_WINMM));
    QVERIFY(Checked(dlg.get(), IDC_CTRL_AUTOFIRE_FIRST + 4));
    // Toggling autofire while player 2 is shown is expected to change player 2's settings at once.
    // Player 1's box is unchecked when switched back.
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_AUTOFIRE_FIRST)); // stored at once for player 2
    static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_PLAYER))->setCurrentIndex(0);
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("Q"));
    QVERIFY(!Checked(dlg.get(), IDC_CTRL_AUTOFIRE_FIRST));
    dlg->accept();
    QCOMPARE(dlg->Settings().players[0].coin, std::string("Q"));
    QCOMPARE(dlg->Settings().players[1].autofire[0], true);
    QCOMPARE(dlg->Settings().players[1].autofire[4], true);
}

void ControllerDialogs::rowsFollowTheBoard_data() {
    // How many button rows each board shows; the remaining rows of the six are hidden.
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("rows");
    QTest::newRow("ZN1") << "ZN1" << 6;
    QTest::newRow("S11") << "S11" << 5;
    QTest::newRow("S12") << "S12" << 5;
    QTest::newRow("RZ") << "RZ" << 3;
    QTest::newRow("KN1") << "KN1" << 2;
}

void ControllerDialogs::rowsFollowTheBoard() {
    QFETCH(QString, board);
    QFETCH(int, rows);
    Fixture f;
    auto dlg = f.Open(board.toLatin1().constData());
    // Slot n uses labels[n-1] and IDC_CTRL_AUTOFIRE_FIRST + n-1. Caption labels begin at
    // IDC_CTRL_BUTTON3_LABEL for slot 3, so slots 1 and 2 have no label to check.
    const int labels[] = {IDC_CTRL_BUTTON1, IDC_CTRL_BUTTON2, IDC_CTRL_BUTTON3,
                          IDC_CTRL_BUTTON4, IDC_CTRL_BUTTON5, IDC_CTRL_BUTTON6};
    for (int slot = 1; slot <= 6; ++slot) {
        const bool shown = slot <= rows;
        QCOMPARE(GetDlgItem(dlg.get(), labels[slot - 1])->isVisible(), shown);
        QCOMPARE(GetDlgItem(dlg.get(), IDC_CTRL_AUTOFIRE_FIRST + slot - 1)->isVisible(), shown);
        if (slot >= 3)
            QCOMPARE(GetDlgItem(dlg.get(), IDC_CTRL_BUTTON3_LABEL + slot - 3)->isVisible(), shown);
    }
}

void ControllerDialogs::kn1LayoutWritesSixButtonsPerPlayer() {
    Fixture f;
    ControllerSettings s;
    s.players[0].buttons[0] = "Joy 1 Button 1";
    s.players[1].buttons[1] = "Joy 2 Button 2";
    auto dlg = f.Open("KN1", s);
    // Answers the name prompt with "Kn1 pads" and accepts it, so the layout is saved under that
    // name.
    f.answers.push_back([](QDialog& d) {
        static_cast<QLineEdit*>(GetDlgItem(&d, IDC_INPUT_TEXT))->setText("Kn1 pads");
        return int(QDialog::Accepted);
    });
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_SAVE));
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "ControllerLayouts.ini"));
    QStringList keys;
    // Only the button keys are collected, in file order.
    for (const auto& [key, value] : ini.SectionEntries("Kn1 pads"))
        if (key.find("btn") != std::string::npos)
            keys << QString::fromStdString(key + "=" + value);
    // KN1 shows two rows, yet six button keys are written per player, empty where nothing is
    // assigned. "Joy 1 Button 1" is stored as "j1b1".
    QCOMPARE(keys, QStringList({"p1btn1=j1b1", "p1btn2=", "p1btn3=", "p1btn4=", "p1btn5=", "p1btn6=",
                                "p2btn1=", "p2btn2=j2b2", "p2btn3=", "p2btn4=", "p2btn5=", "p2btn6="}));
    // The layout just saved becomes the selected entry.
    QCOMPARE(static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_LAYOUT))->currentText(),
             QStringLiteral("Kn1 pads"));
}

void ControllerDialogs::usePluginOffDisablesEveryAssignment() {
    Fixture f;
    auto dlg = f.Open();
    // Toggling the plugin box off is expected to disable every assignment control.
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_USE_PLUGIN));
    QVERIFY(!Checked(dlg.get(), IDC_CTRL_USE_PLUGIN));
    int seen = 0;
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        // The count is pinned at 49 controls with ids 9000 to 9111. Adding or removing a control
        // in that range means updating it.
        if (id >= 9000 && id <= 9111) {
            QVERIFY2(!w->isEnabled(), qPrintable(QString::number(id)));
            ++seen;
        }
    }
    QCOMPARE(seen, 49);
    // A click on a disabled slot starts no capture. OK stays enabled, so the dialog can still be
    // confirmed.
    Click(dlg.get(), IDC_CTRL_COIN);
    QVERIFY(!dlg->IsCapturing());
    QVERIFY(GetDlgItem(dlg.get(), IDOK)->isEnabled());
    QVERIFY(SendCommand(dlg.get(), IDOK));
    QCOMPARE(dlg->UseControllerPlugin(), false);

    // Back on: the error log edit follows IDC_CTRL_NO_ERROR_LOG, the combo keys their combos.
    Fixture g;
    ControllerSettings s;
    s.combos[2].text = "d,,dr,,rb3";
    auto again = g.Open("ZN1", s, false);
    QVERIFY(!GetDlgItem(again.get(), IDC_CTRL_COIN)->isEnabled());
    QVERIFY(SendCommand(again.get(), IDC_CTRL_USE_PLUGIN));
    QVERIFY(GetDlgItem(again.get(), IDC_CTRL_COIN)->isEnabled());
    QVERIFY(!GetDlgItem(again.get(), IDC_CTRL_ERROR_LOG_PATH)->isEnabled()); // no error log by default
    // A combo key is enabled only when its combo has text. combos[2] is set here, so
    // IDC_CTRL_COMBO_FIRST + 2 is enabled and + 3 is not.
    QVERIFY(GetDlgItem(again.get(), IDC_CTRL_COMBO_FIRST + 2)->isEnabled());
    QVERIFY(!GetDlgItem(again.get(), IDC_CTRL_COMBO_FIRST + 3)->isEnabled());
    QVERIFY(SendCommand(again.get(), IDC_CTRL_NO_ERROR_LOG));
    QVERIFY(GetDlgItem(again.get(), IDC_CTRL_ERROR_LOG_PATH)->isEnabled());
    QVERIFY(SendCommand(again.get(), IDOK));
    QCOMPARE(again->UseControllerPlugin(), true);
    QCOMPARE(again->Settings().noError, 0);
}

void ControllerDialogs::comboKeyEnabledOnceTheComboHasText() {
    Fixture f;
    auto dlg = f.Open();
    // Combo keys are numbered from IDC_CTRL_COMBO_FIRST, so + 4 is combo 5, stored in combos[4].
    const int label5 = IDC_CTRL_COMBO_FIRST + 4;
    QVERIFY(!GetDlgItem(dlg.get(), label5)->isEnabled());
    // Fills row 4 in the combo editor, updates it and presses OK. Returning d.result() makes the
    // modal run report Accepted.
    f.answers.push_back([](QDialog& d) {
        SelectRow(&d, IDC_COMBO_LIST, 4);
        SetEdits(&d, "b1b2b3", "All three punches");
        SendCommand(&d, IDC_COMBO_UPDATE);
        SendCommand(&d, IDOK);
        return d.result();
    });
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_EDIT_COMBOS));
    // An empty queue shows the editor was opened and consumed its single answer.
    QVERIFY(f.answers.empty());
    QVERIFY(GetDlgItem(dlg.get(), label5)->isEnabled());
    // ComboHint counts from 1 while combos[] counts from 0. The hint is the text followed by the
    // description in parentheses, and it is also used as the tooltip.
    QCOMPARE(dlg->ComboHint(5), QStringLiteral("b1b2b3 (All three punches)"));
    QCOMPARE(GetDlgItem(dlg.get(), label5)->toolTip(), QStringLiteral("b1b2b3 (All three punches)"));
    QCOMPARE(dlg->Settings().combos[4].text, std::string("b1b2b3"));

    // Cancelled editor: nothing comes back.
    f.answers.push_back([](QDialog& d) {
        // The row is deleted inside the editor, but the editor is rejected, so the combo keeps its
        // text and its key stays enabled.
        SelectRow(&d, IDC_COMBO_LIST, 4);
        SendCommand(&d, IDC_COMBO_DELETE);
        return int(QDialog::Rejected);
    });
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_EDIT_COMBOS));
    QVERIFY(GetDlgItem(dlg.get(), label5)->isEnabled());
}

void ControllerDialogs::cancellingTheNamePromptSavesNothing() {
    Fixture f;
    auto dlg = f.Open();
    QString title;
    // The test records the prompt's title and types a name, then rejects the prompt.
    f.answers.push_back([&](QDialog& d) {
        title = d.windowTitle();
        static_cast<QLineEdit*>(GetDlgItem(&d, IDC_INPUT_TEXT))->setText("never");
        return int(QDialog::Rejected);
    });
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_SAVE));
    QCOMPARE(title, QStringLiteral("Enter name"));
    QCOMPARE(static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_LAYOUT))->count(), 0);
    // The dialog is destroyed before reading, so any write made on close would show. value_or("")
    // treats a missing file as empty.
    dlg.reset();
    QCOMPARE(f.dir.Read("ControllerLayouts.ini").value_or(""), std::string());
}

void ControllerDialogs::savingUnderAnExistingNameAddsNoEntry() {
    Fixture f;
    f.dir.Write("ControllerLayouts.ini", "[Mine]\r\np1coin=k02\r\n");
    auto dlg = f.Open();
    auto* layouts = static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_LAYOUT));
    QCOMPARE(layouts->count(), 1);
    QString offered;
    // "MINE" differs from the existing "Mine" only by case. The list still holds one entry after
    // saving it, so layout names are compared without regard to case.
    for (const char* name : {"Mine", "MINE"}) {
        // `name` is captured by value for the handler. The handler runs inside SendCommand in the
        // same iteration.
        f.answers.push_back([&, name](QDialog& d) {
            auto* edit = static_cast<QLineEdit*>(GetDlgItem(&d, IDC_INPUT_TEXT));
            offered = edit->text();
            edit->setText(name);
            return int(QDialog::Accepted);
        });
        QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_SAVE));
        // The prompt is prefilled with the selected layout's name.
        QCOMPARE(offered, QStringLiteral("Mine")); // the selected layout is offered
        QCOMPARE(layouts->count(), 1);
    }
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "ControllerLayouts.ini"));
    QCOMPARE(LayoutNames(ini).size(), size_t(1));
    // The existing section is overwritten with this dialog's state. The coin is unassigned here,
    // so p1coin is left empty.
    QCOMPARE(ini.GetValue("Mine", "p1coin"), std::string()); // overwritten with this dialog's state
}

void ControllerDialogs::loadingALayoutReplacesAutofire() {
    Fixture f;
    // One section holds autofire, inputs and combos. "p1autofire=b2" sets only the second button,
    // "p1coin=k1c" reads back as Return, and "3=u,d;jump" is combo 3 as text;description.
    f.dir.Write("ControllerLayouts.ini", "[two]\r\np1autofire=b2\r\np1coin=k1c\r\n3=u,d;jump\r\n");
    ControllerSettings s;
    s.players[0].autofire[0] = s.players[0].autofire[1] = true;
    auto dlg = f.Open("ZN1", s);
    QVERIFY(Checked(dlg.get(), IDC_CTRL_AUTOFIRE_FIRST));
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_LOAD));
    // Loading replaces autofire rather than merging it. The first box, set before loading, is
    // cleared.
    QVERIFY(!Checked(dlg.get(), IDC_CTRL_AUTOFIRE_FIRST));
    QVERIFY(Checked(dlg.get(), IDC_CTRL_AUTOFIRE_FIRST + 1));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("Return"));
    QVERIFY(GetDlgItem(dlg.get(), IDC_CTRL_COMBO_FIRST + 2)->isEnabled());
    dlg->accept();
    const auto& autofire = dlg->Settings().players[0].autofire;
    QCOMPARE(std::vector<bool>(autofire.begin(), autofire.end()),
             std::vector<bool>({false, true, false, false, false, false}));
}

void ControllerDialogs::loadingWithNothingSelectedChangesNothing() {
    Fixture f;
    ControllerSettings s;
    s.players[0].coin = "1";
    auto dlg = f.Open("ZN1", s);
    // With no layouts in the file nothing is selected. Load and delete then change nothing and
    // show no message.
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_LOAD));
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_DELETE));
    QCOMPARE(Text(dlg.get(), IDC_CTRL_COIN), QStringLiteral("1"));
    QVERIFY(f.messages.messages.empty());
}

void ControllerDialogs::deleteAsksFirst() {
    Fixture f;
    f.dir.Write("ControllerLayouts.ini", "[keep]\r\np1coin=k02\r\n[gone]\r\np1coin=k03\r\n");
    auto dlg = f.Open();
    auto* layouts = static_cast<QComboBox*>(GetDlgItem(dlg.get(), IDC_CTRL_LAYOUT));
    layouts->setCurrentIndex(layouts->findText("gone"));
    // The first delete is answered No and the second Yes. Only the second removes the layout from
    // the list and the file.
    f.messages.answers = {MsgAnswer::No, MsgAnswer::Yes};
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_DELETE));
    QCOMPARE(layouts->count(), 2);
    QVERIFY(SendCommand(dlg.get(), IDC_CTRL_LAYOUT_DELETE));
    QCOMPARE(f.messages.messages.size(), size_t(2));
    QCOMPARE(f.messages.messages[0].text, std::string("Are you sure"));
    // The confirmation caption is "Delete " followed by the layout name.
    QCOMPARE(f.messages.messages[0].caption, std::string("Delete gone"));
    QCOMPARE(int(f.messages.messages[0].buttons), int(MsgButtons::YesNo));
    QCOMPARE(layouts->count(), 1);
    QCOMPARE(layouts->itemText(0), QStringLiteral("keep"));
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "ControllerLayouts.ini"));
    QCOMPARE(LayoutNames(ini), std::vector<std::string>({"keep"}));
}

void ControllerDialogs::comboEditorKeepsTextOnlyCombo() {
    Fixture f;
    ComboTable combos;
    combos[0] = {"b1b2b3", ""};
    combos[1] = {"d,,dr,,rb3", "hadoken from left"};
    // The cfg file for short name "sfex" is pcfg/sfexcp.cfg. Its player section must survive the
    // editor's write.
    f.dir.Write("pcfg/sfexcp.cfg", "[player1]\r\ncoin=k02\r\n");
    CControllerCombos editor(f.dir.Path(), "Street Fighter EX", "sfex", combos);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Street Fighter EX"));
    // The editor always lists 32 rows, filled or not. The first row is selected on opening, so the
    // edits show combos[0].
    QCOMPARE(List(&editor, IDC_COMBO_LIST)->topLevelItemCount(), 32);
    QCOMPARE(static_cast<QLineEdit*>(GetDlgItem(&editor, IDC_COMBO_TEXT))->text(), QStringLiteral("b1b2b3"));
    QVERIFY(SendCommand(&editor, IDOK));
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.Combos(), combos);
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "pcfg/sfexcp.cfg"));
    // Keys count from 1 and values are text;description. An empty description still leaves the
    // trailing ';'.
    QCOMPARE(ini.GetRawValue("combos", "1"), std::string("b1b2b3;"));
    QCOMPARE(ini.GetRawValue("combos", "2"), std::string("d,,dr,,rb3;hadoken from left"));
    // Row 32 is empty yet its key is written with an empty value. A missing key would return
    // "<missing>".
    QCOMPARE(ini.GetRawValue("combos", "32", "<missing>"), std::string());
    QCOMPARE(ini.GetValue("player1", "coin"), std::string("k02"));
}

void ControllerDialogs::comboEditorRowCommands() {
    Fixture f;
    ComboTable combos;
    combos[2] = {"u", "up"};
    const std::string before = "[combos]\r\n3=u;up\r\n";
    f.dir.Write("pcfg/gamecp.cfg", before);
    CControllerCombos editor(f.dir.Path(), "Game", "game", combos);
    SelectRow(&editor, IDC_COMBO_LIST, 2);
    QCOMPARE(static_cast<QLineEdit*>(GetDlgItem(&editor, IDC_COMBO_DESCRIPTION))->text(),
             QStringLiteral("up"));
    // Deleting row 2 empties the stored combo, but the text edit still shows "u". OK below
    // confirms the row itself is empty.
    QVERIFY(SendCommand(&editor, IDC_COMBO_DELETE));
    QCOMPARE(static_cast<QLineEdit*>(GetDlgItem(&editor, IDC_COMBO_TEXT))->text(), QStringLiteral("u"));
    SelectRow(&editor, IDC_COMBO_LIST, 20);
    SetEdits(&editor, "d,u", "");
    QVERIFY(SendCommand(&editor, IDC_COMBO_UPDATE));
    QVERIFY(SendCommand(&editor, IDCANCEL));
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    // Cancel leaves the file byte for byte as it was.
    QCOMPARE(*f.dir.Read("pcfg/gamecp.cfg"), before); // Cancel writes nothing
    // OK on the same editor afterwards still applies the edits made before Cancel: row 2 emptied
    // and row 20 set.
    QVERIFY(SendCommand(&editor, IDOK));
    QVERIFY(editor.Combos()[2].Empty());
    QCOMPARE(editor.Combos()[20], (Combo{"d,u", ""}));
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "pcfg/gamecp.cfg"));
    QCOMPARE(ini.GetRawValue("combos", "3"), std::string());
    QCOMPARE(ini.GetRawValue("combos", "21"), std::string("d,u;"));
}

void ControllerDialogs::favouritesFromTheComboEditor() {
    Fixture f;
    // The favourites file name is used exactly as spelled. Key 2 of [Combo] is favourite row 1.
    f.dir.Write("FavComobo.ini", "[Combo]\r\n2=d,,dl,,l;hadoken from right\r\n");
    ComboTable combos;
    combos[0] = {"b4b5b6", "All three kicks"};
    CControllerCombos editor(f.dir.Path(), "Game", "game", combos);
    // Cancelled: the row stays.
    f.answers.push_back([](QDialog& d) {
        SelectRow(&d, IDC_FAV_LIST, 1);
        return int(QDialog::Rejected);
    });
    QVERIFY(SendCommand(&editor, IDC_COMBO_ADD_FAVOURITE));
    QCOMPARE(List(&editor, IDC_COMBO_LIST)->topLevelItem(0)->text(1), QStringLiteral("b4b5b6"));
    // Chosen with OK: the selected row takes it.
    int rows = 0;
    QString title;
    // Records the picker's title and row count, picks favourite row 1 and accepts.
    f.answers.push_back([&](QDialog& d) {
        title = d.windowTitle();
        rows = List(&d, IDC_FAV_LIST)->topLevelItemCount();
        SelectRow(&d, IDC_FAV_LIST, 1);
        SendCommand(&d, IDOK);
        return d.result();
    });
    QVERIFY(SendCommand(&editor, IDC_COMBO_ADD_FAVOURITE));
    QCOMPARE(title, QStringLiteral("즐겨쓰는 콤보"));
    QCOMPARE(rows, 128);
    // The accepted favourite replaces the selected combo row. Column 1 holds the text and column 2
    // the description.
    QCOMPARE(List(&editor, IDC_COMBO_LIST)->topLevelItem(0)->text(1), QStringLiteral("d,,dl,,l"));
    QCOMPARE(List(&editor, IDC_COMBO_LIST)->topLevelItem(0)->text(2), QStringLiteral("hadoken from right"));
    QVERIFY(f.messages.messages.empty()); // nothing changed in the library, nothing asked
}

void ControllerDialogs::favouritesAskToSaveAfterCancel_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void ControllerDialogs::favouritesAskToSaveAfterCancel() {
    QFETCH(bool, yes);
    Fixture f;
    {
        // The scope destroys the favourites dialog before its file is inspected.
        CFavCombos favourites(f.dir.Path());
        // Row 127 is the last of 128 rows and is written as key 128.
        SelectRow(&favourites, IDC_FAV_LIST, 127);
        SetEdits(&favourites, "b1b2b3", "");
        QVERIFY(SendCommand(&favourites, IDC_COMBO_UPDATE));
        QVERIFY(favourites.IsChanged());
        f.messages.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};
        // Cancel after a change asks a Yes/No question whether to save. The recorded answer
        // decides whether the file is written.
        QVERIFY(SendCommand(&favourites, IDCANCEL));
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.messages[0].text, std::string("Do you want to Save Changes"));
        QCOMPARE(f.messages.messages[0].caption, std::string("Save Changes"));
        QCOMPARE(int(f.messages.messages[0].buttons), int(MsgButtons::YesNo));
        QCOMPARE(int(f.messages.messages[0].icon), int(MsgIcon::Question));
    }
    CIniFile ini;
    if (!yes) {
        // On No the file is either absent or has an empty [Combo] section.
        QVERIFY(!f.dir.Exists("FavComobo.ini") ||
                (ini.Open(f.dir / "FavComobo.ini") && ini.SectionEntries("Combo").empty()));
        return;
    }
    QVERIFY(ini.Open(f.dir / "FavComobo.ini"));
    // On Yes all 128 keys are written, empty rows with empty values, so key 1 exists but is blank.
    QCOMPARE(ini.SectionEntries("Combo").size(), size_t(128));
    QCOMPARE(ini.GetRawValue("Combo", "128"), std::string("b1b2b3;"));
    QCOMPARE(ini.GetRawValue("Combo", "1", "<missing>"), std::string());
}

void ControllerDialogs::helpShowsTheComboSyntax() {
    Fixture f;
    // Both help commands are sent, the editor's with an empty combo table. Each is expected to
    // show the same message.
    CControllerCombos editor(f.dir.Path(), "Game", "game", ComboTable{});
    QVERIFY(SendCommand(&editor, IDC_COMBO_HELP));
    CFavCombos favourites(f.dir.Path());
    QVERIFY(SendCommand(&favourites, IDC_FAV_HELP));
    QCOMPARE(f.messages.messages.size(), size_t(2));
    for (const RecordedMessage& m : f.messages.messages) {
        QCOMPARE(m.text, std::string(kComboHelp));
        // An empty caption is recorded, with only an OK button.
        QCOMPARE(m.caption, std::string()); // the application's name
        QCOMPARE(int(m.buttons), int(MsgButtons::Ok));
    }
}

void ControllerDialogs::inputDlgTitleAndText() {
    // The title and initial text passed in are shown unchanged.
    CInputDlg named(QStringLiteral("Enter name"), QStringLiteral("Mine"));
    QCOMPARE(named.windowTitle(), QStringLiteral("Enter name"));
    QCOMPARE(static_cast<QLineEdit*>(GetDlgItem(&named, IDC_INPUT_TEXT))->text(), QStringLiteral("Mine"));
    CInputDlg untitled{QString(), QString()};
    // An empty title is not replaced with "Enter name", so the layout prompt's title comes from
    // its caller.
    QVERIFY(untitled.windowTitle() != QStringLiteral("Enter name"));
    static_cast<QLineEdit*>(GetDlgItem(&untitled, IDC_INPUT_TEXT))->setText("typed");
    // Text() returns what is in the edit, including text typed after construction.
    QCOMPARE(untitled.Text(), QStringLiteral("typed"));
}

QTEST_MAIN(ControllerDialogs)
#include "ControllerDialogs.moc"
