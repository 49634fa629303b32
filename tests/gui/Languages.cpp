// The interface language: the View menu's choice, stored in KiVoGUI.ini; every text of the main
// window, its menus, the context menu and every dialog in English without Hangul, the same walk in
// Korean giving the texts the program has always shown; the open window relabelled at once.

#include "app/IniFile.h"
#include "app/gui/Language.h"
#include "app/gui/LauncherApp.h"
#include "controller/gui/ControllerDlg.h"
#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameContextMenu.h"
#include "mainwnd/gui/GameList.h"
#include "platform/ProgramDirectory.h"
#include "support/LauncherFixture.h"
#include "support/TestRows.h"
#include "support/Waits.h"
#include "ui/CtrlId.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

namespace {

bool HasHangul(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F))
            return true;
    }
    return false;
}

// "where: text" for every text a person sees or hears of `root`: window title, labels, buttons,
// group boxes, tabs, combo items, placeholders, tool tips, accessible names, list headers and the
// status words of the list, menu items (sub-menus included).
void CollectActions(const QString& where, const QList<QAction*>& actions, QStringList& out) {
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // The language menu names Korean in Korean, so a reader of either finds it.
        if (ctrlId(a) != ID_VIEW_LANGUAGE_KOREAN)
            out << where + QStringLiteral(" menu: ") + a->text();
        if (a->menu())
            CollectActions(where, a->menu()->actions(), out);
    }
}

QStringList Texts(QWidget* root) {
    const QString where = QString::fromUtf8(root->metaObject()->className());
    QStringList out;
    out << where + QStringLiteral(" title: ") + root->windowTitle();
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        auto add = [&](const char* kind, const QString& text) {
            if (!text.isEmpty())
                out << where + QLatin1Char(' ') + QLatin1String(kind) + QStringLiteral(": ") + text;
        };
        // Menus come through the menu bar and the context menu; a hidden control (the load's
        // progress line between loads) is neither seen nor read out.
        if (qobject_cast<QMenu*>(w) || w->isHidden())
            continue;
        add("tool tip", w->toolTip());
        add("accessible name", w->accessibleName());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add("button", b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add("label", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add("group", g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            add("placeholder", e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add("item", c->itemText(i));
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add("tab", t->tabText(i));
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                add("header", h->model()->headerData(i, h->orientation()).toString());
        if (auto* m = qobject_cast<QMenuBar*>(w))
            CollectActions(where, m->actions(), out);
    }
    return out;
}

QStringList WithHangul(const QStringList& texts) {
    QStringList found;
    for (const QString& t : texts)
        if (HasHangul(t))
            found << t;
    return found;
}

// Queues an answer that records the texts of the next dialog (and runs `inside` on it first).
void RecordNextDialog(LauncherFixture& f, QStringList& texts, std::function<void(QDialog&)> inside = {}) {
    f.AnswerNextDialog([&texts, inside](QDialog& d) {
        if (inside)
            inside(d);
        texts << Texts(&d);
        return int(QDialog::Rejected);
    });
}

// A window on two games: one complete (its status column a word), one with a trainer entry.
CLauncherDlg& Window(LauncherFixture& f) {
    f.dir.Write("Kivo 0.9 Trainer.exe", "MZ");
    f.dir.Write("dats/sfex.dat",
                "Name=sfex\r\nDescription=Street Fighter EX\r\nGameNumber=1\r\nSystem=ZN1\r\n");
    CLauncherDlg& dlg = f.Build();
    dlg.GameList()->SetRows(
        {TestRow(1, "Street Fighter EX", "sfex"), TestRow(2, "Tekken", "tekken", RomStatus::MissingNoBios)});
    return dlg;
}

// Every text of the window, its menus, the context menu with and without a game, every dialog
// and every message box shown on the way.
QStringList Walk(LauncherFixture& f, CLauncherDlg& dlg) {
    QStringList texts;
    auto* renderer = static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_SHOW_RENDERER));
    if (!renderer->isChecked())
        renderer->click(); // the renderer pages and their buttons
    dlg.GameList()->SelectRow(-1);
    dlg.GameMenu()->Update();
    CollectActions(QStringLiteral("context"), dlg.GameMenu()->Menu()->actions(), texts);
    dlg.GameList()->SelectRow(0);
    dlg.GameListLogic()->OnSelectionChanged();
    dlg.GameMenu()->Update();
    CollectActions(QStringLiteral("context"), dlg.GameMenu()->Menu()->actions(), texts);
    static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_USE_GAME_SETTINGS))->setChecked(true);
    dlg.GameMenu()->Update();
    CollectActions(QStringLiteral("context"), dlg.GameMenu()->Menu()->actions(), texts);
    texts << Texts(&dlg);
    for (int row = 0; row < dlg.GameList()->GetItemCount(); ++row)
        for (int column : {3, 4})
            texts << QStringLiteral("list: ") + dlg.GameList()->Model()->index(row, column).data().toString();

    RecordNextDialog(f, texts, [](QDialog& d) { SendCommand(&d, IDC_ABOUT_BUILD_INFO); });
    SendCommand(&dlg, ID_HELP_ABOUT);
    RecordNextDialog(f, texts);
    SendCommand(&dlg, ID_OPTIONS_DEFAULT_SETTINGS);
    RecordNextDialog(f, texts);
    SendCommand(&dlg, IDC_EDIT_GAME_SETTINGS);
    RecordNextDialog(f, texts, [](QDialog& d) { SendCommand(&d, IDC_FAV_HELP); });
    SendCommand(&dlg, ID_OPTIONS_FAV_COMBOS);
    RecordNextDialog(f, texts, [&f, &texts](QDialog& d) {
        SendCommand(&d, IDC_CTRL_USE_PLUGIN);
        RecordNextDialog(f, texts, [](QDialog& combos) { SendCommand(&combos, IDC_COMBO_HELP); });
        SendCommand(&d, IDC_CTRL_EDIT_COMBOS);
        RecordNextDialog(f, texts);
        SendCommand(&d, IDC_CTRL_LAYOUT_SAVE);
    });
    SendCommand(&dlg, IDC_CONTROLLER_SETTINGS);
    RecordNextDialog(f, texts);
    SendCommand(&dlg, IDC_TRAINER_SETTINGS);
    dlg.ConfigPane()->SetMarkedChanged(true);
    f.messages.answers.push_back(MsgAnswer::No);
    dlg.GameList()->SelectRow(1);
    dlg.GameListLogic()->OnSelectionChanged(); // "Save settings"
    for (const RecordedMessage& m : f.messages.messages)
        texts << QStringLiteral("message: ") + QString::fromStdString(m.caption) + QStringLiteral(" / ") +
                     QString::fromStdString(m.text);
    return texts;
}

QString ButtonText(CLauncherDlg& dlg, int id) {
    return static_cast<QAbstractButton*>(GetDlgItem(&dlg, id))->text();
}

// False when the command is not there or off.
bool Choose(CLauncherDlg& dlg, int languageCommand) {
    return SendCommand(&dlg, languageCommand);
}

// A button's text as drawn: "&&" is an ampersand, a single "&" marks the mnemonic.
QString ShownText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Labels and buttons whose text is wider than the control shows it; every renderer page is
// brought to the front in turn, as only the page in front is laid out.
QStringList Clipped(QWidget* root, QList<QWidget*>* clippedWidgets = nullptr) {
    QStringList clipped;
    if (auto* sheet = root->findChild<QTabWidget*>(); sheet && sheet->isVisibleTo(root)) {
        const int front = sheet->currentIndex();
        for (int i = 0; i < sheet->count(); ++i) {
            sheet->setCurrentIndex(i);
            QApplication::processEvents(); // the pending layouts
            for (const QString& c : Clipped(sheet->widget(i), clippedWidgets))
                clipped << sheet->tabText(i) + QStringLiteral(": ") + c;
        }
        sheet->setCurrentIndex(front);
    }
    QApplication::processEvents();
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull())
            text = l->text();
        if (text.isEmpty())
            continue;
        // A push button's size hint has a floor of its own; what counts is its text.
        int needed = w->sizeHint().width();
        if (qobject_cast<QPushButton*>(w))
            needed = w->fontMetrics().horizontalAdvance(ShownText(text)) +
                     w->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                     2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        if (needed > w->width()) {
            clipped << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(w->width());
            if (clippedWidgets)
                clippedWidgets->append(w);
        }
    }
    return clipped;
}

} // namespace

class Languages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void automaticFollowsTheDesktop_data();
    void automaticFollowsTheDesktop();
    void storedChoice_data();
    void storedChoice();
    void englishWalkHasNoHangulAndKoreanWalkIsUnchanged();
    void nothingClippedInEitherLanguage_data();
    void nothingClippedInEitherLanguage();
    void choiceSurvivesARestart();

private:
    QFont defaultFont_;
};

void Languages::initTestCase() {
    defaultFont_ = QApplication::font();
}

void Languages::init() {
    InstallLanguage(UiLanguage::Korean);
}

void Languages::cleanup() {
    InstallLanguage(UiLanguage::Korean);
    QApplication::setFont(defaultFont_);
}

void Languages::automaticFollowsTheDesktop_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<int>("language");
    const int ko = int(UiLanguage::Korean), en = int(UiLanguage::English), autom = int(UiLanguage::Automatic);
    QTest::newRow("ko") << autom << QStringList{"ko"} << ko;
    QTest::newRow("ko-KR first") << autom << QStringList{"ko-KR", "en-US"} << ko;
    QTest::newRow("ko_KR.UTF-8") << autom << QStringList{"ko_KR.UTF-8"} << ko;
    QTest::newRow("Korean second") << autom << QStringList{"en-US", "ko-KR"} << en;
    QTest::newRow("German") << autom << QStringList{"de-DE"} << en;
    QTest::newRow("kok is not Korean") << autom << QStringList{"kok-IN"} << en;
    QTest::newRow("none") << autom << QStringList{} << en;
    QTest::newRow("chosen English on Korean") << en << QStringList{"ko-KR"} << en;
    QTest::newRow("chosen Korean on English") << ko << QStringList{"en-US"} << ko;
}

void Languages::automaticFollowsTheDesktop() {
    QFETCH(int, choice);
    QFETCH(QStringList, desktop);
    QFETCH(int, language);
    QCOMPARE(int(ResolveLanguage(UiLanguage(choice), desktop)), language);
}

void Languages::storedChoice_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("language");
    QTest::newRow("missing") << "[Program Settings]\r\n" << int(UiLanguage::Automatic);
    QTest::newRow("auto") << "[Program Settings]\r\nLanguage=auto\r\n" << int(UiLanguage::Automatic);
    QTest::newRow("ko") << "[Program Settings]\r\nLanguage=ko\r\n" << int(UiLanguage::Korean);
    QTest::newRow("en") << "[Program Settings]\r\nLanguage=en\r\n" << int(UiLanguage::English);
    QTest::newRow("unknown") << "[Program Settings]\r\nLanguage=fr\r\n" << int(UiLanguage::Automatic);
    QTest::newRow("other section") << "[Options]\r\nLanguage=en\r\n" << int(UiLanguage::Automatic);
}

void Languages::storedChoice() {
    QFETCH(QString, ini);
    QFETCH(int, language);
    TempDir dir;
    dir.Write("KiVoGUI.ini", ini.toStdString());
    CIniFile settings;
    QVERIFY(settings.Open(dir / "KiVoGUI.ini"));
    QCOMPARE(int(ReadLanguageSetting(settings)), language);
    WriteLanguageSetting(settings, UiLanguage(language));
    QCOMPARE(int(ReadLanguageSetting(settings)), language); // what is written reads back
}

void Languages::englishWalkHasNoHangulAndKoreanWalkIsUnchanged() {
    // Today's texts: no translation installed at all.
    QStringList today;
    {
        LauncherFixture f;
        CLauncherDlg& dlg = Window(f);
        today = Walk(f, dlg);
        QVERIFY(f.unexpectedDialogs.isEmpty());
    }
    QVERIFY(today.filter(QString::fromUtf8("바로 실행(&R)")).size() == 1);

    LauncherFixture f;
    CLauncherDlg& dlg = Window(f);
    QVERIFY(Choose(dlg, ID_VIEW_LANGUAGE_ENGLISH));
    // The open window relabels itself once Qt has delivered the change.
    QTRY_COMPARE_WITH_TIMEOUT(ButtonText(dlg, IDC_RUN_NOW), QStringLiteral("&Run"), kWaitMs);
    QCOMPARE(f.IniValue("Program Settings", "Language"), std::string("<missing>")); // written on exit
    QCOMPARE(dlg.Settings().GetValue("Program Settings", "Language"), std::string("en"));
    const QStringList english = Walk(f, dlg);
    QVERIFY2(WithHangul(english).isEmpty(), qPrintable(WithHangul(english).join(QLatin1Char('\n'))));
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QCOMPARE(english.size(), today.size());
    for (const char* t : {"Controller Settings", "ROM Set", "&Language", "Keys", "Move"})
        QVERIFY2(english.filter(QLatin1String(t)).size() > 0, t);

    // Back to Korean in the same window: every text as it always was.
    QVERIFY(Choose(dlg, ID_VIEW_LANGUAGE_KOREAN));
    QTRY_COMPARE_WITH_TIMEOUT(ButtonText(dlg, IDC_RUN_NOW), QString::fromUtf8("바로 실행(&R)"), kWaitMs);
    f.messages.messages.clear();
    dlg.ConfigPane()->SetMarkedChanged(false);
    static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_USE_GAME_SETTINGS))->setChecked(false);
    const QStringList korean = Walk(f, dlg);
    QCOMPARE(korean, today);
}

void Languages::nothingClippedInEitherLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("points");
    for (int points : {9, 11, 13}) {
        QTest::addRow("Korean %d pt", points) << int(ID_VIEW_LANGUAGE_KOREAN) << points;
        QTest::addRow("English %d pt", points) << int(ID_VIEW_LANGUAGE_ENGLISH) << points;
    }
}

// The main window's template is in dialog units of its font, so it grows with the font: nothing
// is cut at the usual desktop sizes, in either language.
void Languages::nothingClippedInEitherLanguage() {
    QFETCH(int, language);
    QFETCH(int, points);
    QFont font = QApplication::font();
    font.setPointSize(points);
    QApplication::setFont(font);
    LauncherFixture f;
    CLauncherDlg& dlg = Window(f);
    QVERIFY(Choose(dlg, language));
    QTRY_COMPARE_WITH_TIMEOUT(ButtonText(dlg, IDC_RUN_NOW),
                              language == ID_VIEW_LANGUAGE_ENGLISH ? QStringLiteral("&Run")
                                                                   : QString::fromUtf8("바로 실행(&R)"),
                              kWaitMs);
    static_cast<QAbstractButton*>(GetDlgItem(&dlg, IDC_SHOW_RENDERER))->click();
    const QStringList mainWindow = Clipped(&dlg);
    QVERIFY2(mainWindow.isEmpty(), qPrintable(mainWindow.join(QLatin1Char('\n'))));
    QStringList clipped;
    auto record = [&f, &clipped](std::function<void(QDialog&)> inside = {}) {
        f.AnswerNextDialog([&clipped, inside](QDialog& d) {
            if (inside)
                inside(d);
            clipped << Clipped(&d);
            return int(QDialog::Rejected);
        });
    };
    dlg.GameList()->SelectRow(0);
    dlg.GameListLogic()->OnSelectionChanged();
    for (int command : {int(ID_HELP_ABOUT), int(ID_OPTIONS_DEFAULT_SETTINGS), int(ID_OPTIONS_FAV_COMBOS),
                        int(IDC_TRAINER_SETTINGS)}) {
        record();
        SendCommand(&dlg, command);
    }
    record([&](QDialog& d) {
        record();
        SendCommand(&d, IDC_CTRL_EDIT_COMBOS);
    });
    SendCommand(&dlg, IDC_CONTROLLER_SETTINGS);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    QVERIFY(f.unexpectedDialogs.isEmpty());
}

void Languages::choiceSurvivesARestart() {
    LauncherFixture f;
    {
        CLauncherDlg& dlg = Window(f);
        QVERIFY(Choose(dlg, ID_VIEW_LANGUAGE_ENGLISH));
        f.CloseWindow();
        f.Destroy();
    }
    QCOMPARE(f.IniValue("Program Settings", "Language"), std::string("en"));
    InstallLanguage(UiLanguage::Korean); // as a new process starts

    SetProgramDirectory(f.ProgramDir());
    QString runNow;
    bool ticked = false;
    f.AnswerNextDialog([&](QDialog& d) {
        runNow = static_cast<QAbstractButton*>(GetDlgItem(&d, IDC_RUN_NOW))->text();
        for (QMenu* m : d.findChildren<QMenu*>()) // the ticks are set as a menu opens
            emit m->aboutToShow();
        ticked = GetCommand(&d, ID_VIEW_LANGUAGE_ENGLISH)->isChecked();
        return int(QDialog::Rejected);
    });
    CLauncherApp app;
    app.InitInstance();
    QVERIFY(app.DialogRun());
    QCOMPARE(runNow, QStringLiteral("&Run"));
    QVERIFY(ticked);
    QCOMPARE(InstalledLanguage(), UiLanguage::English);
}

QTEST_MAIN(Languages)
#include "Languages.moc"
