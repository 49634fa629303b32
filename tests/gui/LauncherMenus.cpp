// Menus of the main dialog (texts, ids, check marks, the context menu's states and routing) and
// the about dialog.

#include "catalogue/GameRows.h"
#include "mainwnd/gui/AboutDlg.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "support/LauncherFixture.h"
#include "support/TestRows.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Returns the text of the command with `id`. There is no null check, so the id must exist.
QString Text(QWidget* dlg, int id) {
    return GetCommand(dlg, id)->text();
}

} // namespace

class LauncherMenus : public QObject {
    Q_OBJECT
private slots:
    void menuBarTextsAndIds();
    void everyMenuItemHasItsOwnMnemonic();
    void helpMnemonicsReachBothAboutItems();
    void controlTextsAndStartStates();
    void checkMarksFollowSettings();
    void togglesStoreAndTick();
    void contextMenuWithoutSelection();
    void contextMenuWithSelection();
    void contextCommandsReachButtons();
    void rightClickOpensTheContextMenu();
    void aboutDialog();
    void aboutOpenFailures();
    void systemCommandsOpenAbout();
    void versionTexts();
};

void LauncherMenus::menuBarTextsAndIds() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    auto* bar = dlg.findChild<QMenuBar*>();
    QVERIFY(bar);
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    // The four menu titles, in order from left to right.
    QCOMPARE(titles, QStringList({"파일(&F)", "옵션(&O)", "보기(&V)", "도움말(&H)"}));

    // Each id paired with its exact menu text. Id 16 carries &K, the key that
    // helpMnemonicsReachBothAboutItems expects to reach IDM_ABOUTBOX.
    const std::pair<int, const char*> items[] = {
        {32773, "저장 및 실행(&R)"},
        {32783, "저장안함 및 실행(&n)"},
        {32774, "종료(&x)"},
        {32772, "기본 설정 열기(&D)"},
        {32784, "dats 생성(&C)"},
        {32786, "audit파일 생성(&a)"},
        {32798, "출력 보기 및 로그 작성(&W)"},
        {32799, "즐겨쓰는 콤보 편집(&E)"},
        {32785, "시작 시 선택 게임실행(&g)"},
        {32788, "사용 가능만 보기(&A)"},
        {32787, "이미지 덧 보기(&R)"},
        {32771, "대하여(&A)"},
        {16, "KivoGui에 대하여(&K)"},
    };
    for (auto [id, text] : items) {
        QAction* a = GetCommand(&dlg, id);
        // Checks that the action exists before its text is read, and names the id on failure.
        QVERIFY2(a, qPrintable(QString::number(id)));
        QCOMPARE(a->text(), QString::fromUtf8(text));
    }
    // The exit command sits in the file menu.
    QMenu* file = bar->actions().at(0)->menu();
    QVERIFY(file->actions().contains(GetCommand(&dlg, ID_FILE_EXIT)));
}

namespace {

// The mnemonic letter of a menu text ("대하여(&A)" -> 'a'), or a null QChar.
QChar Mnemonic(const QString& text) {
    // Scans for '&'. A doubled "&&" is a literal ampersand and is skipped, and a '&' in the last
    // position is ignored because i + 1 must stay inside the text. For "A&&B&c" the pair at 1 and
    // 2 is skipped and the result is 'c'. Lower-casing makes "&R" and "&r" count as the same key.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return QChar();
}

} // namespace

// Checks each menu-bar menu and the game context menu. Only the direct items of each menu are
// compared, and items without a mnemonic are skipped. The same letter may appear in different
// menus.
void LauncherMenus::everyMenuItemHasItsOwnMnemonic() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    auto* bar = dlg.findChild<QMenuBar*>();
    QList<QMenu*> menus;
    for (QAction* a : bar->actions())
        menus << a->menu();
    menus << dlg.GameMenu()->Menu();
    for (QMenu* menu : menus) {
        QMap<QChar, QString> seen;
        for (QAction* a : menu->actions()) {
            const QChar m = Mnemonic(a->text());
            if (m.isNull())
                continue;
            // The failure text names both items that share the letter.
            QVERIFY2(!seen.contains(m), qPrintable(seen.value(m) + " / " + a->text()));
            seen.insert(m, a->text());
        }
    }
}

void LauncherMenus::helpMnemonicsReachBothAboutItems() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    // The help menu is the fourth menu on the bar.
    QMenu* help = dlg.findChild<QMenuBar*>()->actions().at(3)->menu();
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_A, ID_HELP_ABOUT}, {Qt::Key_K, IDM_ABOUTBOX}};
    for (auto [key, id] : keys) {
        // The spies are made anew for each key, so both counts start at zero every round.
        QSignalSpy about(GetCommand(&dlg, ID_HELP_ABOUT), &QAction::triggered);
        QSignalSpy standIn(GetCommand(&dlg, IDM_ABOUTBOX), &QAction::triggered);
        // Rejects the about box at once, so each key press opens exactly one dialog.
        f.AnswerNextDialog([](QDialog&) { return int(QDialog::Rejected); });
        help->popup(dlg.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(help, kWaitMs));
        QTest::keyClick(help, key);
        // Waits until one of the two commands has fired, then checks which one it was.
        QTRY_COMPARE_WITH_TIMEOUT(about.count() + standIn.count(), 1, kWaitMs);
        QCOMPARE(about.count(), id == ID_HELP_ABOUT ? 1 : 0);
        QCOMPARE(standIn.count(), id == IDM_ABOUTBOX ? 1 : 0);
        // Hides the menu in case the key press left it open.
        help->hide();
    }
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void LauncherMenus::controlTextsAndStartStates() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    // Only the start of the title is compared; whatever follows the first 21 characters is not
    // checked.
    QCOMPARE(dlg.windowTitle().left(21), QStringLiteral("KiVo GUI (Window Fix)"));
    const std::pair<int, const char*> texts[] = {
        {1001, "바로 실행(&R)"},
        {1006, "실행 및 저장(&U)"},
        {1216, "바탕화면 아이콘 생성(&K)"},
        {1007, "롬 다시 읽기(&M)"},
        {1041, "게임 개별 설정 사용(&P)"},
        {1043, "게임 설정 편집(&G)"},
        {1065, "조종기 설정(&C)"},
        {1122, "트레이너 설정(&T)"},
        {1013, "렌더러 설정 보기(&N)"},
        {1033, "KiVo 출력 보기(&W)"},
        {1236, "서버 실행(&S)"},
        {1235, "이 IP로 접속(&J)"},
        {1042, "저장(&A)"},
        {1046, "복원(&E)"},
        {1047, "기본값 부르기(&D)"},
        {1058, "기본값으로 설정(&L)"},
    };
    for (auto [id, text] : texts) {
        auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(&dlg, id));
        QVERIFY2(b, qPrintable(QString::number(id)));
        QCOMPARE(b->text(), QString::fromUtf8(text));
    }
    // These controls toggle rather than act once.
    for (int id : {1041, 1013, 1033, 1236, 1235, 1121})
        QVERIFY2(static_cast<QAbstractButton*>(GetDlgItem(&dlg, id))->isCheckable(),
                 qPrintable(QString::number(id)));
    // The run button is the default button, the one Enter presses.
    QVERIFY(static_cast<QPushButton*>(GetDlgItem(&dlg, IDC_RUN_NOW))->isDefault());
    // Two labels that exist in the window but are hidden.
    for (auto [id, text] : {std::pair<int, const char*>{1141, "Growsize"}, {1143, "min size"}}) {
        auto* marker = qobject_cast<QLabel*>(GetDlgItem(&dlg, id));
        QVERIFY(marker);
        QCOMPARE(marker->text(), QString::fromUtf8(text));
        QVERIFY(marker->isHidden());
    }
    for (int id : {IDC_GAME_LIST, IDC_SCREENSHOT, IDC_RENDERER_AREA, IDC_SERVER_ADDRESS})
        QVERIFY2(GetDlgItem(&dlg, id), qPrintable(QString::number(id)));
    // The server address stays disabled while connecting to an address is not selected.
    QVERIFY(!GetDlgItem(&dlg, IDC_SERVER_ADDRESS)->isEnabled());
    // The use-trainer box is shown beside its button, off without the trainer program.
    QVERIFY(!GetDlgItem(&dlg, IDC_USE_TRAINER)->isHidden());
    QVERIFY(!GetDlgItem(&dlg, IDC_USE_TRAINER)->isEnabled());
}

void LauncherMenus::checkMarksFollowSettings() {
    LauncherFixture f;
    // Turns three options on and the log option off.
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Options]\r\nShowSelectedAtStart=1\r\nImage Rollover=1\r\n"
               "WriteLogOnShowOutput=0\r\n[Program Settings]\r\nShow Available=1\r\n");
    CLauncherDlg& dlg = f.Build();
    QVERIFY(GetCommand(&dlg, ID_VIEW_SELECTED_AT_START)->isChecked());
    QVERIFY(GetCommand(&dlg, ID_VIEW_IMAGE_ROLLOVER)->isChecked());
    QVERIFY(GetCommand(&dlg, ID_VIEW_SHOW_AVAILABLE)->isChecked());
    QVERIFY(!GetCommand(&dlg, ID_OPTIONS_WRITE_LOG)->isChecked());
    // With image rollover on, the rollover timer runs from the start at kRolloverTimerMs.
    QVERIFY(dlg.RolloverTimer().isActive());
    QCOMPARE(dlg.RolloverTimer().interval(), kRolloverTimerMs);
}

void LauncherMenus::togglesStoreAndTick() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    struct Case {
        int id;
        const char* key;
        const char* on;
    };
    // Each case holds a command, its key under [Options], and the value stored when it is on.
    const Case cases[] = {{ID_OPTIONS_WRITE_LOG, "WriteLogOnShowOutput", "1"},
                          {ID_VIEW_SELECTED_AT_START, "ShowSelectedAtStart", "1"},
                          {ID_VIEW_IMAGE_ROLLOVER, "Image Rollover", "1"}};
    // Each command is sent twice: the first send turns it on and stores `on`, the second turns it
    // off and stores "0". This assumes each option starts off.
    for (const Case& c : cases) {
        QVERIFY(SendCommand(&dlg, c.id));
        QVERIFY2(GetCommand(&dlg, c.id)->isChecked(), c.key);
        QCOMPARE(dlg.Settings().GetValue("Options", c.key), std::string(c.on));
        QVERIFY(SendCommand(&dlg, c.id));
        QVERIFY2(!GetCommand(&dlg, c.id)->isChecked(), c.key);
        QCOMPARE(dlg.Settings().GetValue("Options", c.key), std::string("0"));
    }
    // The loop leaves image rollover off, so the timer stops; turning rollover back on restarts
    // it.
    QVERIFY(!dlg.RolloverTimer().isActive());
    QVERIFY(SendCommand(&dlg, ID_VIEW_IMAGE_ROLLOVER));
    QVERIFY(dlg.RolloverTimer().isActive());
}

void LauncherMenus::contextMenuWithoutSelection() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    // Update sets the context menu's texts and enabled states from the current selection.
    dlg.GameMenu()->Update();
    QCOMPARE(Text(&dlg, ID_CTX_GAME_NAME), QStringLiteral("Nothing selected"));
    for (int id :
         {ID_CTX_GAME_NAME, ID_CTX_RUN_WITHOUT_SAVING, ID_CTX_SAVE_AND_RUN, ID_CTX_GAME_SETTINGS,
          ID_CTX_CONTROLLER, ID_CTX_TRAINER, ID_CTX_NEXT_IMAGE, ID_CTX_IMAGE_AS_DEFAULT, ID_CTX_VERIFY_GAME})
        QVERIFY2(!GetCommand(&dlg, id)->isEnabled(), qPrintable(QString::number(id)));
    // With no selection these items show their resource texts.
    QCOMPARE(Text(&dlg, ID_CTX_GAME_SETTINGS), QString::fromUtf8("게임 설정 편집"));
    QCOMPARE(Text(&dlg, ID_CTX_CONTROLLER), QString::fromUtf8("조종기 배치 편집"));
    QCOMPARE(Text(&dlg, ID_CTX_TRAINER), QString::fromUtf8("트레이너 사용"));
    QCOMPARE(Text(&dlg, ID_CTX_NEXT_IMAGE), QString::fromUtf8("다음 이미지 덧 보기"));
    QCOMPARE(Text(&dlg, ID_CTX_IMAGE_AS_DEFAULT), QString::fromUtf8("이미지를 기본값으로 설정"));

    // Separators between 32792|32790, 32791|32794, 32796|32795, and before the ROM contents check.
    QList<int> layout;
    // Separators are recorded as 0 and other items as their ids, so the order and the separators
    // are compared together.
    for (QAction* a : dlg.GameMenu()->Menu()->actions())
        layout << (a->isSeparator() ? 0 : ctrlId(a));
    QCOMPARE(layout, QList<int>({32792, 0, 32790, 32791, 0, 32794, 32793, 32796, 0, 32795, 32797, 0,
                                 ID_CTX_VERIFY_GAME}));
}

void LauncherMenus::contextMenuWithSelection() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    // The list may reorder the rows, so the row holding "sfex" is looked up, not assumed.
    dlg.GameList()->SetRows(
        {TestRow(3, "Street Fighter EX: Plus", "sfex"), TestRow(4, ":colon first", "cf")});
    const int sfex = dlg.GameList()->GetItemText(0, 2) == "sfex" ? 0 : 1;
    dlg.GameList()->SelectRow(sfex);
    dlg.GameMenu()->Update();
    // The menu title is the description up to its first ":", so ": Plus" is dropped.
    QCOMPARE(Text(&dlg, ID_CTX_GAME_NAME), QStringLiteral("Street Fighter EX"));
    for (int id : {ID_CTX_GAME_NAME, ID_CTX_RUN_WITHOUT_SAVING, ID_CTX_SAVE_AND_RUN, ID_CTX_GAME_SETTINGS,
                   ID_CTX_CONTROLLER, ID_CTX_TRAINER})
        QVERIFY2(GetCommand(&dlg, id)->isEnabled(), qPrintable(QString::number(id)));
    QVERIFY(!GetCommand(&dlg, ID_CTX_NEXT_IMAGE)->isEnabled()); // the game has no images
    // With a selection the settings, controller and trainer items show their "use" texts.
    QCOMPARE(Text(&dlg, ID_CTX_GAME_SETTINGS), QString::fromUtf8("게임 개별 설정 사용"));
    QCOMPARE(Text(&dlg, ID_CTX_CONTROLLER), QString::fromUtf8("조종기 플러그인 사용"));
    QCOMPARE(Text(&dlg, ID_CTX_TRAINER), QStringLiteral("Use Trainer"));

    // Once game-specific settings are in use, the settings item becomes the edit command.
    static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_USE_GAME_SETTINGS))->setChecked(true);
    dlg.GameMenu()->Update();
    QCOMPARE(Text(&dlg, ID_CTX_GAME_SETTINGS), QStringLiteral("Edit Game specific config"));

    // A title whose ":" comes first is kept whole.
    dlg.GameList()->SelectRow(1 - sfex);
    dlg.GameMenu()->Update();
    QCOMPARE(Text(&dlg, ID_CTX_GAME_NAME), QStringLiteral(":colon first"));

    // Without a selection the resource texts come back.
    dlg.GameList()->SelectRow(-1);
    dlg.GameMenu()->Update();
    QCOMPARE(Text(&dlg, ID_CTX_GAME_SETTINGS), QString::fromUtf8("게임 설정 편집"));
}

void LauncherMenus::contextCommandsReachButtons() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    dlg.GameList()->SetRows({TestRow(3, "Game", "game")});
    dlg.GameList()->SelectRow(0);
    dlg.GameMenu()->Update();
    // Each context or file command must click its button exactly once.
    const std::pair<int, int> routes[] = {
        {ID_CTX_RUN_WITHOUT_SAVING, IDC_RUN_NOW},       {ID_CTX_SAVE_AND_RUN, IDC_RUN_AND_SAVE},
        {ID_CTX_GAME_SETTINGS, IDC_EDIT_GAME_SETTINGS}, {ID_CTX_CONTROLLER, IDC_CONTROLLER_SETTINGS},
        {ID_CTX_TRAINER, IDC_TRAINER_SETTINGS},         {ID_FILE_RUN_WITHOUT_SAVING, IDC_RUN_NOW},
        {ID_FILE_SAVE_AND_RUN, IDC_RUN_AND_SAVE}};
    for (auto [command, button] : routes) {
        // A fresh spy for each route, so each count starts at zero.
        QSignalSpy spy(static_cast<QAbstractButton*>(GetDlgItem(&dlg, button)), &QAbstractButton::clicked);
        QVERIFY(SendCommand(&dlg, command));
        QCOMPARE(spy.count(), 1);
    }
    // No trainer program: its button is off, yet the context command still reaches its handler.
    QVERIFY(!GetDlgItem(&dlg, IDC_TRAINER_SETTINGS)->isEnabled());
    QVERIFY(!GetDlgItem(&dlg, IDC_USE_TRAINER)->isEnabled());
    QVERIFY(!GetDlgItem(&dlg, IDC_USE_TRAINER)->isHidden());
}

void LauncherMenus::rightClickOpensTheContextMenu() {
    LauncherFixture f;
    // Image rollover is turned on so that the timer is running before the menu opens.
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Options]\r\nImage Rollover=1\r\n");
    CLauncherDlg& dlg = f.Build();
    dlg.GameList()->SetRows({TestRow(3, "Street Fighter EX: Plus", "sfex")});
    QVERIFY(dlg.RolloverTimer().isActive());
    // The defaults make every check fail if the handler never sees the context menu.
    bool timerWhileOpen = true;
    QString title;
    bool runEnabled = false;
    // The zero timer fires only when events are processed. The checks after sendEvent read its
    // results straight away, so they pass only if the context menu runs its own event loop during
    // the event's handling.
    QTimer::singleShot(0, &dlg, [&] {
        QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (open == dlg.GameMenu()->Menu()) {
            timerWhileOpen = dlg.RolloverTimer().isActive();
            title = Text(&dlg, ID_CTX_GAME_NAME);
            runEnabled = GetCommand(&dlg, ID_CTX_RUN_WITHOUT_SAVING)->isEnabled();
        }
        // Closes any open popup so that the nested event loop returns.
        if (open)
            open->close();
    });
    // A right click on the row selects it and opens menu IDR_GAME_CONTEXT for it.
    CListCtrlEx* list = dlg.GameList();
    const QPoint at = list->visualRect(list->Model()->index(0, 1)).center();
    // The right click selects the row. QTest's mouse click sends no context menu event, so one is
    // sent by hand at the same point.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &event);
    QCOMPARE(title, QStringLiteral("Street Fighter EX"));
    QVERIFY(runEnabled);
    // The timer is stopped while the menu is open and running again at the same interval
    // afterwards.
    QVERIFY(!timerWhileOpen);
    QVERIFY(dlg.RolloverTimer().isActive());
    QCOMPARE(dlg.RolloverTimer().interval(), kRolloverTimerMs);

    // A double click on a row is "run and save"; below the rows it is nothing.
    QSignalSpy runAndSave(static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_RUN_AND_SAVE)),
                          &QAbstractButton::clicked);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(runAndSave.count(), 1);
    // A point near the bottom of the viewport, below the single row.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
    QCOMPARE(runAndSave.count(), 1);
}

void LauncherMenus::aboutDialog() {
    LauncherFixture f;
    f.WriteDat("game", 1, "Game");
    CLauncherDlg& dlg = f.Build();
    bool seen = false;
    // The handler runs while the about box is open. The inner lambda returns void, so a failed
    // QCOMPARE or QVERIFY leaves only the lambda, and the IDOK and the answer below still happen.
    f.AnswerNextDialog([&](QDialog& d) {
        seen = true;
        [&] {
            QCOMPARE(d.windowTitle(), QString::fromUtf8("KiVoGui에 대하여"));
            QCOMPARE(static_cast<QLabel*>(GetDlgItem(&d, IDC_ABOUT_VERSION))->text(),
                     QStringLiteral("KiVoGUI Version 1.9.5"));
            QStringList labels;
            for (QLabel* l : d.findChildren<QLabel*>())
                labels << l->text();
            for (const char* t : {"KiVo 1.0.1", "올바른 롬과 펌웨어", "부족하거나 정확하지 않은 롬과 펌웨어",
                                  "누락되거나 잘못 된 롬과 펌웨어"})
                QVERIFY2(labels.contains(QString::fromUtf8(t)), t);
            for (int icon : {IDI_ROM_CORRECT, IDI_ROM_INCOMPLETE, IDI_ROM_MISSING})
                QVERIFY(!static_cast<QLabel*>(GetDlgItem(&d, icon))->pixmap().isNull());
            QCOMPARE(static_cast<QAbstractButton*>(GetDlgItem(&d, IDC_ABOUT_NOTES))->text(),
                     QString::fromUtf8("KiVo GUI 정보"));
            QCOMPARE(static_cast<QAbstractButton*>(GetDlgItem(&d, IDC_ABOUT_BUILD_INFO))->text(),
                     QString::fromUtf8("빌드 정보"));

            // Build info shows one message box, with an empty caption.
            QVERIFY(SendCommand(&d, IDC_ABOUT_BUILD_INFO));
            QCOMPARE(
                f.messages.Texts(),
                std::vector<std::string>{"Build Date:03/22/04\nBuild Time:13:35:41\nBuild Version:1.9(5-0)"});
            QCOMPARE(f.messages.messages[0].caption, std::string());

            // The notes command opens KGnotes.txt from the program directory, and each link click
            // opens its URL, giving three opens in that order.
            QVERIFY(SendCommand(&d, IDC_ABOUT_NOTES));
            QTest::mouseClick(GetDlgItem(&d, IDC_ABOUT_LINK1), Qt::LeftButton);
            QTest::mouseClick(GetDlgItem(&d, IDC_ABOUT_LINK2), Qt::LeftButton);
            QCOMPARE(f.openedUrls.size(), size_t(3));
            QCOMPARE(f.openedUrls[0],
                     QUrl::fromLocalFile(QString::fromStdString(f.ProgramDir() + "KGnotes.txt")));
            QCOMPARE(f.openedUrls[1], QUrl(QString::fromUtf8(kAboutLink1Url)));
            QCOMPARE(f.openedUrls[2], QUrl(QString::fromUtf8(kAboutLink2Url)));
            // Still only the build-info message, so none of the three opens reported an error.
            QCOMPARE(f.messages.messages.size(), size_t(1));
        }();
        SendCommand(&d, IDOK);
        return int(QDialog::Rejected);
    });
    QVERIFY(SendCommand(&dlg, ID_HELP_ABOUT));
    QVERIFY(seen);
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void LauncherMenus::aboutOpenFailures() {
    LauncherFixture f;
    // Every URL or file open fails from here on.
    f.urlOpenSucceeds = false;
    // The about dialog is built on its own, without the main window.
    CAboutDlg about(f.ProgramDir());
    about.OnNotes();
    QTest::mouseClick(GetDlgItem(&about, IDC_ABOUT_LINK1), Qt::LeftButton);
    // The notes failure gives "Unable to run" with the caption "Error" and a stop icon. The link
    // failure message begins with "Unable to open hyperlink:" followed by a blank line, checked as
    // a prefix through rfind at 0.
    QCOMPARE(f.messages.messages.size(), size_t(2));
    QCOMPARE(f.messages.messages[0].text, std::string("Unable to run"));
    QCOMPARE(f.messages.messages[0].caption, std::string("Error"));
    QCOMPARE(f.messages.messages[0].icon, MsgIcon::Stop);
    QVERIFY(f.messages.messages[1].text.rfind("Unable to open hyperlink:\n\n", 0) == 0);
}

void LauncherMenus::systemCommandsOpenAbout() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    int opened = 0;
    auto count = [&opened](QDialog& d) {
        opened += qobject_cast<CAboutDlg*>(&d) != nullptr;
        return int(QDialog::Rejected);
    };
    // One answer is queued for each of the three calls that might open a dialog.
    for (int i = 0; i < 3; ++i)
        f.AnswerNextDialog(count);
    dlg.OnSysCommand(16);
    dlg.OnSysCommand(31);
    dlg.OnSysCommand(32);
    // Of the three system command values, exactly two open an about box. That leaves one queued
    // answer for IDM_ABOUTBOX below.
    QCOMPARE(opened, 2);
    QVERIFY(SendCommand(&dlg, IDM_ABOUTBOX));
    QCOMPARE(opened, 3);
}

void LauncherMenus::versionTexts() {
    // These text functions are checked directly, without any window.
    QCOMPARE(AboutVersionText(), std::string("KiVoGUI Version 1.9.5"));
    QCOMPARE(BuildInfoText(),
             std::string("Build Date:03/22/04\nBuild Time:13:35:41\nBuild Version:1.9(5-0)"));
}

QTEST_MAIN(LauncherMenus)
#include "LauncherMenus.moc"
