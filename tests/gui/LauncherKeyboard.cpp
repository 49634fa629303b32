// The main window by keyboard alone: Tab follows the screen with the renderer pane open or closed,
// Down in the filter box moves into the list, the mnemonics of a window are unique in both
// languages, and the About box's links take the focus and open with Enter.

#include "app/gui/Language.h"
#include "support/LauncherFixture.h"
#include "support/TestRows.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

CLauncherDlg& Window(LauncherFixture& f) {
    f.dir.Write("Kivo 0.9 Trainer.exe", "MZ"); // the trainer button takes part too
    f.WriteDat("sfex", 1, "Street Fighter EX");
    f.WriteDat("tekken", 2, "Tekken");
    CLauncherDlg& dlg = f.Build();
    dlg.activateWindow();
    return dlg;
}

// What Tab visits from the filter until it comes back to it.
QList<QWidget*> TabRound(CLauncherDlg& dlg) {
    QWidget* filter = GetDlgItem(&dlg, IDC_GAME_FILTER);
    filter->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> visited;
    for (int i = 0; i < 200; ++i) {
        visited << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == filter)
            break;
    }
    return visited;
}

QString Describe(const QList<QWidget*>& widgets) {
    QStringList out;
    for (QWidget* w : widgets)
        out << QStringLiteral("%1(%2)").arg(QString::fromLatin1(w->metaObject()->className())).arg(ctrlId(w));
    return out.join(QLatin1Char(' '));
}

// The letter of the mnemonic in `text` ("&Run" -> 'R'), 0 when none.
QChar Mnemonic(const QString& text) {
    const QKeySequence seq = QKeySequence::mnemonic(text);
    if (seq.isEmpty())
        return QChar();
    return QChar(seq[0].key()).toUpper();
}

// Mnemonics that act at once in `window`: the menu bar's titles and every visible control's.
QStringList Duplicates(QWidget* window) {
    QMap<QChar, QStringList> owners;
    if (auto* bar = window->findChild<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (QChar m = Mnemonic(a->text()); !m.isNull())
                owners[m] << a->text();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            text = l->text();
        if (QChar m = Mnemonic(text); !m.isNull())
            owners[m] << text;
    }
    QStringList duplicates;
    for (auto it = owners.begin(); it != owners.end(); ++it)
        if (it.value().size() > 1)
            duplicates << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return duplicates;
}

QStringList MenuDuplicates(QMenu* menu) {
    QMap<QChar, QStringList> owners;
    QStringList duplicates;
    for (QAction* a : menu->actions()) {
        if (QChar m = Mnemonic(a->text()); !m.isNull())
            owners[m] << a->text();
        if (a->menu())
            duplicates << MenuDuplicates(a->menu());
    }
    for (auto it = owners.begin(); it != owners.end(); ++it)
        if (it.value().size() > 1)
            duplicates << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return duplicates;
}

} // namespace

class LauncherKeyboard : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
    void downFromFilterIntoList();
    void mnemonicsUnique_data();
    void mnemonicsUnique();
    void aboutLinksByKeyboard();
};

void LauncherKeyboard::cleanup() {
    InstallLanguage(UiLanguage::Korean);
}

void LauncherKeyboard::tabFollowsTheScreen_data() {
    QTest::addColumn<bool>("pane");
    QTest::newRow("pane closed") << false;
    QTest::newRow("pane open") << true;
}

void LauncherKeyboard::tabFollowsTheScreen() {
    QFETCH(bool, pane);
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    if (pane)
        QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
    // The network row with its address, which Tab reaches once "connect" is ticked.
    QVERIFY(SendCommand(&dlg, IDC_CONNECT_TO_IP));

    const QList<QWidget*> round = TabRound(dlg);
    // The left column, the middle column top to bottom, the network row.
    const QList<int> expected = {IDC_GAME_FILTER,       IDC_GAME_LIST,          IDC_RUN_NOW,
                                 IDC_RUN_AND_SAVE,      IDC_CREATE_SHORTCUT,    IDC_REREAD_ROMS,
                                 IDC_USE_GAME_SETTINGS, IDC_EDIT_GAME_SETTINGS, IDC_CONTROLLER_SETTINGS,
                                 IDC_USE_TRAINER,       IDC_TRAINER_SETTINGS,   IDC_SHOW_OUTPUT,
                                 IDC_SHOW_RENDERER,     IDC_CONNECT_TO_IP,      IDC_SERVER_ADDRESS};
    QList<int> front;
    for (QWidget* w : round.mid(0, expected.size()))
        front << ctrlId(w);
    QVERIFY2(front == expected, qPrintable(Describe(round)));
    const QList<QWidget*> rest = round.mid(expected.size());
    if (!pane) {
        QVERIFY2(rest.isEmpty(), qPrintable(Describe(rest)));
        return;
    }
    // Then the pane: its tabs, the controls of the page in front, its four buttons.
    QVERIFY2(rest.size() > 5, qPrintable(Describe(rest)));
    QVERIFY(qobject_cast<QTabBar*>(rest.front()));
    auto* sheet = GetDlgItem(&dlg, IDC_RENDERER_AREA)->findChild<QTabWidget*>();
    QWidget* page = sheet->currentWidget();
    const QList<QWidget*> pageControls = rest.mid(1, rest.size() - 5);
    for (QWidget* w : pageControls)
        QVERIFY2(page->isAncestorOf(w), qPrintable(Describe({w})));
    // Every control of the page that Tab can reach is visited, once.
    QSet<QWidget*> stops;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        bool part = false; // of a combo box or spin box, which takes the focus for it
        for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
            part = part || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        if (!part && w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            stops.insert(w);
    }
    QCOMPARE(QSet<QWidget*>(pageControls.begin(), pageControls.end()), stops);
    QCOMPARE(stops.size(), pageControls.size());
    QList<int> buttons;
    for (QWidget* w : rest.mid(rest.size() - 4))
        buttons << ctrlId(w);
    QCOMPARE(buttons,
             (QList<int>{IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG, IDC_LOAD_DEFAULTS, IDC_SET_AS_DEFAULT}));

    // Another renderer in front: its page's controls, not the first page's.
    sheet->setCurrentIndex(2);
    const QList<QWidget*> glide = TabRound(dlg);
    for (QWidget* w : glide.mid(expected.size() + 1, glide.size() - expected.size() - 5))
        QVERIFY2(sheet->widget(2)->isAncestorOf(w), qPrintable(Describe({w})));
}

void LauncherKeyboard::downFromFilterIntoList() {
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto* filter = static_cast<QLineEdit*>(GetDlgItem(&dlg, IDC_GAME_FILTER));
    filter->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(filter, QStringLiteral("tek"));
    QTRY_COMPARE(dlg.GameList()->GetItemCount(), 1);
    QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.GameList()));
    QCOMPARE(dlg.SelectedSetName(), std::string("tekken"));
    QCOMPARE(filter->text(), QStringLiteral("tek")); // the filter stays
}

void LauncherKeyboard::mnemonicsUnique_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Korean") << int(ID_VIEW_LANGUAGE_KOREAN);
    QTest::newRow("English") << int(ID_VIEW_LANGUAGE_ENGLISH);
}

void LauncherKeyboard::mnemonicsUnique() {
    QFETCH(int, language);
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f);
    QVERIFY(SendCommand(&dlg, language));
    QTRY_COMPARE(static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_RUN_NOW))->text(),
                 language == ID_VIEW_LANGUAGE_ENGLISH ? QStringLiteral("&Run")
                                                      : QString::fromUtf8("바로 실행(&R)"));
    QVERIFY(SendCommand(&dlg, IDC_SHOW_RENDERER));
    // Every main button and the View menu with its items carry one.
    for (int id : {IDC_RUN_NOW, IDC_RUN_AND_SAVE, IDC_CREATE_SHORTCUT, IDC_REREAD_ROMS, IDC_USE_GAME_SETTINGS,
                   IDC_EDIT_GAME_SETTINGS, IDC_CONTROLLER_SETTINGS, IDC_TRAINER_SETTINGS, IDC_SHOW_OUTPUT,
                   IDC_SHOW_RENDERER, IDC_RUN_SERVER, IDC_CONNECT_TO_IP, IDC_SAVE_CONFIG, IDC_RESTORE_CONFIG,
                   IDC_LOAD_DEFAULTS, IDC_SET_AS_DEFAULT}) {
        const QString text = static_cast<QAbstractButton*>(GetDlgItem(&dlg, id))->text();
        QVERIFY2(!Mnemonic(text).isNull(), qPrintable(text));
    }
    QMenuBar* bar = dlg.findChild<QMenuBar*>();
    for (QAction* menu : bar->actions()) {
        QVERIFY2(!Mnemonic(menu->text()).isNull(), qPrintable(menu->text()));
        const QStringList inMenu = MenuDuplicates(menu->menu());
        QVERIFY2(inMenu.isEmpty(), qPrintable(inMenu.join(QLatin1Char('\n'))));
    }
    for (int id : {ID_VIEW_SELECTED_AT_START, ID_VIEW_SHOW_AVAILABLE, ID_VIEW_IMAGE_ROLLOVER})
        QVERIFY2(!Mnemonic(GetCommand(&dlg, id)->text()).isNull(), qPrintable(GetCommand(&dlg, id)->text()));
    // Unique in the window, whichever renderer page is in front.
    auto* sheet = GetDlgItem(&dlg, IDC_RENDERER_AREA)->findChild<QTabWidget*>();
    for (int i = 0; i < sheet->count(); ++i) {
        sheet->setCurrentIndex(i);
        const QStringList duplicates = Duplicates(&dlg);
        QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join(QLatin1Char('\n'))));
    }
    // A mnemonic reaches its control: Alt+N opens and closes the renderer pane.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto* pane = static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_SHOW_RENDERER));
    QTest::keyClick(&dlg, Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(!pane->isChecked());
}

void LauncherKeyboard::aboutLinksByKeyboard() {
    LauncherFixture f;
    CLauncherDlg& dlg = f.Build();
    QList<QUrl> shown;
    f.AnswerNextDialog([&](QDialog& about) {
        for (int id : {IDC_ABOUT_LINK1, IDC_ABOUT_LINK2}) {
            QWidget* link = GetDlgItem(&about, id);
            if (!(link->focusPolicy() & Qt::TabFocus))
                return int(QDialog::Accepted); // noticed below: nothing opened
            QTest::keyClick(link, Qt::Key_Return);
            if (f.openedUrls.size() != static_cast<size_t>(shown.size()) + 1)
                return int(QDialog::Accepted);
            shown << f.openedUrls.back();
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(SendCommand(&dlg, ID_HELP_ABOUT));
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0] != shown[1]);
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

QTEST_MAIN(LauncherKeyboard)
#include "LauncherKeyboard.moc"
