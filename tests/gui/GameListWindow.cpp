// The game list in the main window: the catalogue loaded into it, its texts, order and images,
// header-click sorting, the show-available filter, the selection across loads and sorts, the
// start-up restore of the previous game and the catalogue commands.

#include "catalogue/GameRows.h"
#include "launch/gui/GameConfigPane.h"
#include "mainwnd/gui/GameList.h"
#include "renderer/gui/PropertyPage.h"
#include "support/LauncherFixture.h"
#include "support/ZipWriter.h"
#include "ui/CtrlId.h"
#include "ui/GameListDelegate.h"
#include "ui/GameListModel.h"
#include "ui/ListCtrlEx.h"
#include "ui/ResourceIds.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Game {
    int number;
    std::string title;
    std::string set;
    bool available; // its ROM archive holds its file with the right CRC
};

std::string CrcHex(uint32_t crc) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", crc);
    return buf;
}

// dats/<set>.dat and, for an available game, roms/<set>.zip holding its one file.
void WriteGame(LauncherFixture& f, const Game& g) {
    const std::string data = "rom of " + g.set;
    f.dir.Write("dats/" + g.set + ".dat", "Name=" + g.set + "\r\nDescription=" + g.title +
                                              "\r\nGameNumber=" + std::to_string(g.number) +
                                              "\r\nSystem=ZN1\r\nRomInfo=" + g.set +
                                              ".bin:" + CrcHex(Crc32(data)) + "\r\nComments=none\r\n");
    if (g.available) {
        ZipWriter zip;
        zip.Add(g.set + ".bin", data);
        zip.WriteTo(f.dir / ("roms/" + g.set + ".zip"));
    }
}

void WriteGames(LauncherFixture& f, const std::vector<Game>& games) {
    for (const Game& g : games)
        WriteGame(f, g);
}

// The set name of the game whose configuration the window shows.
std::string ShownGame(CLauncherDlg& dlg) {
    return dlg.GameListLogic()->ShownGame().value_or("<none>");
}

// Records what the list asks of the rest of the window, beside the parts that answer it.
template <class Signal, class Slot> void Observe(CLauncherDlg& dlg, Signal signal, Slot slot) {
    QObject::connect(dlg.GameListLogic(), signal, dlg.GameListLogic(), slot);
}

CListCtrlEx* List(CLauncherDlg& dlg) {
    return static_cast<CListCtrlEx*>(GetDlgItem(&dlg, IDC_GAME_LIST));
}

QStringList Texts(CLauncherDlg& dlg, int column) {
    CListCtrlEx* list = List(dlg);
    QStringList out;
    for (int r = 0; r < list->GetItemCount(); ++r)
        out << QString::fromStdString(list->GetItemText(r, column));
    return out;
}

int RowOf(CLauncherDlg& dlg, const std::string& set) {
    CListCtrlEx* list = List(dlg);
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r, 2) == set)
            return r;
    return -1;
}

// A click on a header section, as the user makes it.
void ClickHeader(CLauncherDlg& dlg, int column) {
    QHeaderView* h = List(dlg)->header();
    const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

// A left click on a row.
void ClickRow(CLauncherDlg& dlg, int row) {
    CListCtrlEx* list = List(dlg);
    const QRect r = list->visualRect(list->Model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

const std::vector<Game> kMixed = {
    {71, "Zeta: The Game", "zeta", true}, {2, "beta", "beta", false},   {10, "Alpha", "alpha", true},
    {1, "alpha", "alpha2", false},        {30, "Gamma", "gamma", true},
};

// Two games whose BIOS is not there: "nobios" (its own file missing too: status 0) and
// "biosok" (its own file present: status 1).
void WriteMissingBiosGames(LauncherFixture& f) {
    f.dir.Write("dats/nobios.dat", "Name=nobios\r\nDescription=n\r\nGameNumber=3\r\nBios=bios\r\n"
                                   "RomInfo=bios.bin:00000001\r\nRomInfo=x.bin:00000002\r\n");
    ZipWriter zip;
    zip.Add("own.bin", "own");
    zip.WriteTo(f.dir / "roms/biosok.zip");
    f.dir.Write("dats/biosok.dat", "Name=biosok\r\nDescription=n\r\nGameNumber=4\r\nBios=bios\r\n"
                                   "RomInfo=bios.bin:00000001\r\nRomInfo=own.bin:" +
                                       CrcHex(Crc32("own")) + "\r\n");
}

} // namespace

class GameListWindow : public QObject {
    Q_OBJECT
private slots:
    void numbersArePaddedAndSortAsText();
    void windowShowsTheCoreRowsInTheCoreOrder();
    void statusTextsAndImages();
    void headerClicksSortAscendingThenDescending();
    void sortStateSurvivesRestart();
    void sortColumnOutOfRangeLeavesInsertionOrder();
    void selectionAndImagesTravelWithTheirRows();
    void filterHidesAndRestoresMissingGames();
    void rereadKeepsTheSelectedGame();
    void rereadFallsBackToTheIndex();
    void selectionChangeAsksToSaveOnlyWhenChanged();
    void selectionChangeClearsShowsAndLoads();
    void notificationsDuringTheQuestionAreIgnored();
    void previousGameRestoredAtStart_data();
    void previousGameRestoredAtStart();
    void createDatsReloadsTheList();
    void recreateDatsOncePerSettingsVersion();
    void auditWritesTheReportAndReloads();
    void emptyCatalogueSelectsNothing();
};

void GameListWindow::numbersArePaddedAndSortAsText() {
    LauncherFixture f;
    WriteGames(f, {{71, "d", "d", true}, {10, "c", "c", true}, {2, "b", "b", true}, {1, "a", "a", true}});
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(Texts(dlg, 0), QStringList({" 1", " 2", "10", "71"}));
    QCOMPARE(List(dlg)->GetHeaderMark(), 1);
}

void GameListWindow::windowShowsTheCoreRowsInTheCoreOrder() {
    LauncherFixture f;
    // Equal titles in column 1 show whether equal texts keep the load order (last read first).
    WriteGames(f, {{5, "Same", "e", true},
                   {3, "Same", "c", false},
                   {9, "Other", "a", true},
                   {4, "Same", "b", true},
                   {100, "Other", "d", false}});
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nSort Col=1\r\nSort Ascending=0\r\n");
    CLauncherDlg& dlg = f.Build();

    GameRowCollector collector(false);
    std::string audit;
    LoadCatalogue(f.ProgramDir(), collector, audit);
    std::vector<GameRow> rows = collector.TakeRows();
    QVERIFY(SortGameRows(rows, 1, false));
    CListCtrlEx* list = List(dlg);
    QCOMPARE(list->GetItemCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < list->GetItemCount(); ++r)
        for (int c = 0; c < kGameColumnCount; ++c)
            QCOMPARE(list->GetItemText(r, c), CellText(rows[static_cast<size_t>(r)], c));
    QCOMPARE(Texts(dlg, 2), QStringList({"e", "c", "b", "d", "a"}));
    QCOMPARE(list->GetHeaderMark(), -2);
}

void GameListWindow::statusTextsAndImages() {
    LauncherFixture f;
    WriteGames(f, {{1, "ok", "ok", true}, {2, "missing", "missing", false}});
    // A BIOS that is not there: status 0 when the game's own file is missing, 1 when present.
    WriteMissingBiosGames(f);
    CLauncherDlg& dlg = f.Build();
    CListCtrlEx* list = List(dlg);
    struct Expect {
        const char* set;
        const char* status;
        int image;
        bool infoEmpty;
    };
    const Expect expected[] = {{"ok", "정상", 2, true},
                               {"missing", "No Rom Found", 1, false},
                               {"nobios", "No ROM found", 1, false},
                               {"biosok", "정상", 3, false}};
    for (const Expect& e : expected) {
        const int r = RowOf(dlg, e.set);
        QVERIFY2(r >= 0, e.set);
        QCOMPARE(QString::fromStdString(list->GetItemText(r, 3)), QString::fromUtf8(e.status));
        QCOMPARE(list->Model()->index(r, 0).data(kImageIndexRole).toInt(), e.image);
        const QString info = QString::fromStdString(list->GetItemText(r, 4));
        QCOMPARE(info == QString::fromUtf8("추가 정보 없음"), e.infoEmpty);
    }
    QCOMPARE(QString::fromStdString(list->GetItemText(RowOf(dlg, "missing"), 4)),
             QStringLiteral("missing.bin Not Found\n"));
}

void GameListWindow::headerClicksSortAscendingThenDescending() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    CListCtrlEx* list = List(dlg);

    ClickHeader(dlg, 2);
    QCOMPARE(Texts(dlg, 2), QStringList({"alpha", "alpha2", "beta", "gamma", "zeta"}));
    QCOMPARE(list->GetHeaderMark(), 3);
    QCOMPARE(dlg.GameListLogic()->SortColumn(), 2);
    QVERIFY(dlg.GameListLogic()->SortAscending());

    ClickHeader(dlg, 2);
    QCOMPARE(Texts(dlg, 2), QStringList({"zeta", "gamma", "beta", "alpha2", "alpha"}));
    QCOMPARE(list->GetHeaderMark(), -3);
    QVERIFY(!dlg.GameListLogic()->SortAscending());

    // Another column starts ascending whatever the direction was.
    ClickHeader(dlg, 1);
    QCOMPARE(Texts(dlg, 1), QStringList({"Alpha", "Gamma", "Zeta: The Game", "alpha", "beta"}));
    QCOMPARE(list->GetHeaderMark(), 2);
    QCOMPARE(list->Delegate()->SortColumn(), 1);
}

void GameListWindow::sortStateSurvivesRestart() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    {
        CLauncherDlg& dlg = f.Build();
        ClickHeader(dlg, 3);
        ClickHeader(dlg, 3);
        f.CloseWindow();
        f.Destroy();
    }
    QCOMPARE(f.IniValue("Program Settings", "Sort Col"), std::string("3"));
    QCOMPARE(f.IniValue("Program Settings", "Sort Ascending"), std::string("0"));
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(List(dlg)->GetHeaderMark(), -4);
    const QStringList status = Texts(dlg, 3);
    QStringList sorted = status;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return b.toStdString() < a.toStdString(); });
    QCOMPARE(status, sorted);
    QCOMPARE(status.first(), QString::fromUtf8("정상"));
    // A click on the restored column turns it ascending.
    ClickHeader(dlg, 3);
    QCOMPARE(List(dlg)->GetHeaderMark(), 4);
}

void GameListWindow::sortColumnOutOfRangeLeavesInsertionOrder() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nSort Col=9\r\n");
    CLauncherDlg& dlg = f.Build();
    // Dat files are read in byte order of their names; each row went in at the top.
    QCOMPARE(Texts(dlg, 2), QStringList({"zeta", "gamma", "beta", "alpha2", "alpha"}));
    SendCommand(&dlg, IDC_REREAD_ROMS);
    f.WaitForLoad();
    QCOMPARE(Texts(dlg, 2), QStringList({"zeta", "gamma", "beta", "alpha2", "alpha"}));
}

void GameListWindow::selectionAndImagesTravelWithTheirRows() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    CListCtrlEx* list = List(dlg);
    ClickRow(dlg, RowOf(dlg, "beta"));
    QCOMPARE(dlg.SelectedSetName(), std::string("beta"));
    for (int column : {1, 2, 2, 3, 0}) {
        ClickHeader(dlg, column);
        QCOMPARE(dlg.SelectedSetName(), std::string("beta"));
        QCOMPARE(ShownGame(dlg), dlg.SelectedSetName());
        for (int r = 0; r < list->GetItemCount(); ++r) {
            const bool available = list->GetItemText(r, 3) == "정상";
            QCOMPARE(list->Model()->index(r, 0).data(kImageIndexRole).toInt(), available ? 2 : 1);
        }
    }
    // The game moved, but a click on it is no change: nothing is asked.
    dlg.ConfigPane()->SetMarkedChanged(true);
    ClickRow(dlg, list->GetSelectedRow());
    QVERIFY(f.messages.messages.empty());
}

void GameListWindow::filterHidesAndRestoresMissingGames() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    // Beside the status-3 games of kMixed: a BIOS that is not there makes status 0 (own file
    // missing) or 1 (own file present); only the latter stays under the filter.
    WriteMissingBiosGames(f);
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(QString::fromStdString(List(dlg)->GetItemText(RowOf(dlg, "nobios"), 3)),
             QStringLiteral("No ROM found"));
    QAction* show = GetCommand(&dlg, ID_VIEW_SHOW_AVAILABLE);
    QVERIFY(!show->isChecked());
    ClickRow(dlg, RowOf(dlg, "beta")); // hidden by the filter
    // Its changes are offered before the list changes, and saved under its name.
    std::vector<std::string> log;
    Observe(dlg, &CGameList::SaveRequested, [&](const std::string& n) { log.push_back("save " + n); });
    Observe(dlg, &CGameList::ConfigRequested, [&](const std::string& n) { log.push_back("load " + n); });
    dlg.ConfigPane()->SetMarkedChanged(true);
    f.messages.answers.push_back(MsgAnswer::Yes);

    QVERIFY(SendCommand(&dlg, ID_VIEW_SHOW_AVAILABLE));
    f.WaitForLoad();
    QVERIFY(show->isChecked());
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"Save settings"}));
    QCOMPARE(log.at(0), std::string("save beta"));
    QCOMPARE(log.at(1), "load " + dlg.SelectedSetName()); // the game now shown
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    QCOMPARE(dlg.Settings().GetValue("Program Settings", "Show Available"), std::string("1"));
    QCOMPARE(Texts(dlg, 2), QStringList({"biosok", "alpha", "gamma", "zeta"}));
    QVERIFY(List(dlg)->GetSelectedRow() >= 0); // something stays selected

    QVERIFY(SendCommand(&dlg, ID_VIEW_SHOW_AVAILABLE));
    f.WaitForLoad();
    QVERIFY(!show->isChecked());
    QCOMPARE(dlg.Settings().GetValue("Program Settings", "Show Available"), std::string("0"));
    QCOMPARE(Texts(dlg, 2).size(), 7);

    // The flag is read at start.
    f.CloseWindow();
    f.Destroy();
    f.WriteIni("[Version]\r\nIni version=1.5\r\n[Program Settings]\r\nShow Available=1\r\n");
    CLauncherDlg& again = f.Build();
    QCOMPARE(Texts(again, 2), QStringList({"biosok", "alpha", "gamma", "zeta"}));
    QVERIFY(GetCommand(&again, ID_VIEW_SHOW_AVAILABLE)->isChecked());
}

void GameListWindow::rereadKeepsTheSelectedGame() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    ClickRow(dlg, RowOf(dlg, "gamma"));
    const int before = List(dlg)->GetSelectedRow();
    // New games ahead of it move it down.
    WriteGames(f, {{3, "a", "aaa", true}, {4, "b", "aab", true}});
    // The game's changes are not offered for saving by the rows' own moves during the load.
    dlg.ConfigPane()->SetMarkedChanged(true);
    QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
    f.WaitForLoad();
    QCOMPARE(dlg.SelectedSetName(), std::string("gamma"));
    QCOMPARE(List(dlg)->GetSelectedRow(), before + 2);
    QCOMPARE(ShownGame(dlg), std::string("gamma"));
    QVERIFY(!dlg.IsLoading());
    QVERIFY(f.messages.messages.empty());
    QVERIFY(dlg.ConfigPane()->MarkedChanged());
}

void GameListWindow::rereadFallsBackToTheIndex() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    const int row = RowOf(dlg, "beta");
    ClickRow(dlg, row);
    std::filesystem::remove(f.dir / "dats/beta.dat");
    QVERIFY(SendCommand(&dlg, IDC_REREAD_ROMS));
    f.WaitForLoad();
    // The row at beta's old place before the sort (rows go in at the top: zeta, gamma, ...),
    // which then moves with the sort.
    QCOMPARE(dlg.SelectedSetName(), std::string("gamma"));
    const int gamma = List(dlg)->GetSelectedRow();
    // The shown row is not the loaded game: a click on it loads it, and the changes of the game
    // that was loaded go under that game's name, not the name of the row that took its place.
    std::vector<std::string> saved;
    Observe(dlg, &CGameList::SaveRequested, [&](const std::string& n) { saved.push_back(n); });
    dlg.ConfigPane()->SetMarkedChanged(true);
    f.messages.answers.push_back(MsgAnswer::Yes);
    ClickRow(dlg, gamma);
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"Save settings"}));
    QCOMPARE(saved, std::vector<std::string>({"beta"}));
    QCOMPARE(ShownGame(dlg), std::string("gamma"));
}

void GameListWindow::selectionChangeAsksToSaveOnlyWhenChanged() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    std::vector<std::string> saved;
    Observe(dlg, &CGameList::SaveRequested, [&](const std::string& n) { saved.push_back(n); });

    ClickRow(dlg, 0);
    QVERIFY(f.messages.messages.empty()); // nothing changed
    const std::string first = dlg.SelectedSetName();

    dlg.ConfigPane()->SetMarkedChanged(true);
    ClickRow(dlg, 0); // the same row: nothing happens
    QVERIFY(f.messages.messages.empty());
    QVERIFY(dlg.ConfigPane()->MarkedChanged());

    f.messages.answers.push_back(MsgAnswer::Yes);
    ClickRow(dlg, 1);
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QCOMPARE(f.messages.messages[0].caption, std::string("Save"));
    QCOMPARE(int(f.messages.messages[0].buttons), int(MsgButtons::YesNo));
    QCOMPARE(int(f.messages.messages[0].icon), int(MsgIcon::Question));
    QCOMPARE(saved, std::vector<std::string>({first})); // under the game being left
    QVERIFY(!dlg.ConfigPane()->MarkedChanged());
    QCOMPARE(ShownGame(dlg), List(dlg)->GetItemText(1, 2));

    // Clicking below the last row selects nothing and changes nothing.
    CListCtrlEx* list = List(dlg);
    list->SelectRow(-1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
    QCOMPARE(ShownGame(dlg), List(dlg)->GetItemText(1, 2));
}

void GameListWindow::selectionChangeClearsShowsAndLoads() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    std::vector<std::string> log;
    CPropertyPage* page = nullptr; // a renderer page; its edits count as changes of the game
    f.beforeShow = [&](CLauncherDlg& d) {
        page = d.ConfigPane()->Page(0);
        // "clear": the page's edit was cleared before the next game is shown.
        Observe(d, &CGameList::SaveRequested, [&](const std::string& n) { log.push_back("save " + n); });
        Observe(d, &CGameList::PictureRequested, [&](const std::string& n) {
            log.push_back(page->IsModified() ? "show " + n : "clear show " + n);
        });
        Observe(d, &CGameList::ConfigRequested, [&](const std::string& n) { log.push_back("load " + n); });
    };
    CLauncherDlg& dlg = f.Build();
    QVERIFY(log.empty());

    ClickRow(dlg, RowOf(dlg, "gamma"));
    QCOMPARE(log, std::vector<std::string>({"clear show gamma", "load gamma"}));
    log.clear();

    // A renderer page changed: asked once; No discards it and the next game is loaded.
    page->SetModified(true);
    f.messages.answers.push_back(MsgAnswer::No);
    ClickRow(dlg, RowOf(dlg, "beta"));
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"Save settings"}));
    QCOMPARE(log, std::vector<std::string>({"clear show beta", "load beta"}));
    QVERIFY(!page->IsModified());
    log.clear();

    // Yes saves under the game being left.
    page->SetModified(true);
    f.messages.answers.push_back(MsgAnswer::Yes);
    ClickRow(dlg, RowOf(dlg, "zeta"));
    QCOMPARE(log, std::vector<std::string>({"save beta", "clear show zeta", "load zeta"}));
    log.clear();

    ClickRow(dlg, RowOf(dlg, "zeta")); // the same row
    QVERIFY(log.empty());
}

namespace {

// Passes every message box on to the recorder and, while the first one is open, runs `during`
// (what the list may do while the question waits for its answer).
class InterruptingMessages : public IMessageService {
public:
    InterruptingMessages(IMessageService& next, std::function<void()> during)
        : next_(next), during_(std::move(during)) {
        previous_ = SetMessageService(this);
    }
    ~InterruptingMessages() override { SetMessageService(previous_); }
    MsgAnswer Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                   MsgIcon icon) override {
        if (auto during = std::exchange(during_, nullptr))
            during();
        return next_.Show(text, caption, buttons, icon);
    }

private:
    IMessageService& next_;
    std::function<void()> during_;
    IMessageService* previous_ = nullptr;
};

} // namespace

void GameListWindow::notificationsDuringTheQuestionAreIgnored() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    std::vector<std::string> loaded;
    Observe(dlg, &CGameList::ConfigRequested, [&](const std::string& n) { loaded.push_back(n); });
    ClickRow(dlg, RowOf(dlg, "alpha"));
    dlg.ConfigPane()->SetMarkedChanged(true);
    f.messages.answers.push_back(MsgAnswer::No);
    InterruptingMessages interrupt(f.messages, [&] { List(dlg)->SelectRow(RowOf(dlg, "zeta")); });
    List(dlg)->SelectRow(RowOf(dlg, "beta")); // the item-change notification alone
    // One question; the selection made while it was open did not start a second change.
    QCOMPARE(f.messages.Texts(), std::vector<std::string>({"Save settings"}));
    QCOMPARE(loaded, std::vector<std::string>({"alpha", "beta"}));
    QVERIFY(!dlg.IsLoading());
}

void GameListWindow::previousGameRestoredAtStart_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("selected");
    const QString base = "[Version]\r\nIni version=1.5\r\n[Options]\r\n";
    QTest::newRow("one digit") << base + "ShowSelectedAtStart=1\r\nPreviousSel=2\r\n"
                               << "beta";
    QTest::newRow("another") << base + "ShowSelectedAtStart=1\r\nPreviousSel=5\r\n"
                             << "eps";
    QTest::newRow("no such game") << base + "ShowSelectedAtStart=1\r\nPreviousSel=6\r\n"
                                  << "";
    QTest::newRow("off") << base + "ShowSelectedAtStart=0\r\nPreviousSel=2\r\n"
                         << "";
    // The number is compared with the row count, so game 30 of six rows is not looked for.
    QTest::newRow("beyond the row count") << base + "ShowSelectedAtStart=1\r\nPreviousSel=30\r\n"
                                          << "";
    QTest::newRow("hidden by the filter")
        << base + "ShowSelectedAtStart=1\r\nPreviousSel=2\r\n[Program Settings]\r\nShow Available=1\r\n"
        << "";
}

void GameListWindow::previousGameRestoredAtStart() {
    QFETCH(QString, ini);
    QFETCH(QString, selected);
    LauncherFixture f;
    WriteGames(f, {{1, "a", "alpha", true},
                   {2, "b", "beta", false},
                   {3, "c", "gamma", true},
                   {4, "d", "delta", true},
                   {5, "e", "eps", true},
                   {30, "z", "zeta", true}});
    f.WriteIni(ini.toStdString());
    std::vector<std::string> log;
    f.beforeShow = [&](CLauncherDlg& d) {
        Observe(d, &CGameList::PictureRequested, [&](const std::string& n) { log.push_back("show " + n); });
        Observe(d, &CGameList::ConfigRequested, [&](const std::string& n) { log.push_back("load " + n); });
    };
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(QString::fromStdString(dlg.SelectedSetName()), selected);
    if (selected.isEmpty()) {
        QVERIFY(log.empty());
    } else {
        QCOMPARE(ShownGame(dlg), dlg.SelectedSetName());
        // The restored game's configuration and picture are loaded with it.
        const std::string set = selected.toStdString();
        QCOMPARE(log, std::vector<std::string>({"load " + set, "show " + set}));
    }
}

void GameListWindow::createDatsReloadsTheList() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    ClickHeader(dlg, 2);
    ClickHeader(dlg, 2); // descending by set name
    f.runner.nextOutput = "banner\n\rFirst Game [one]\na.bin    00000001\n\rSecond [two]\nb.bin 00000002\n\r";
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_CREATE_DATS));
    f.WaitForLoad();
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QCOMPARE(f.runner.runs[0].argv.back(), std::string("--list-sets"));
    QCOMPARE(Texts(dlg, 2), QStringList({"two", "one"}));
    QCOMPARE(List(dlg)->GetHeaderMark(), -3);
}

void GameListWindow::recreateDatsOncePerSettingsVersion() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    f.WriteIni("");
    f.runner.nextOutput = "banner\n\rFirst Game [one]\na.bin    00000001\n\r";
    f.messages.answers.push_back(MsgAnswer::Yes);
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(f.messages.Texts(),
             std::vector<std::string>({"Would you like to add the default comments to your dat files"}));
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QCOMPARE(Texts(dlg, 2), QStringList({"one"})); // the first load shows the new dats
    f.CloseWindow();
    f.Destroy();
    QCOMPARE(f.IniValue("Version", "Ini version"), std::string("1.5"));

    f.messages.messages.clear();
    CLauncherDlg& again = f.Build();
    QVERIFY(f.messages.messages.empty());
    QCOMPARE(f.runner.runs.size(), size_t(1));
    QCOMPARE(Texts(again, 2), QStringList({"one"}));
}

void GameListWindow::auditWritesTheReportAndReloads() {
    LauncherFixture f;
    WriteGames(f, kMixed);
    CLauncherDlg& dlg = f.Build();
    ClickRow(dlg, RowOf(dlg, "gamma"));
    WriteGame(f, {40, "new", "newgame", false});
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_CREATE_AUDIT));
    f.WaitForLoad();
    const std::string report = f.dir.Read("audit_df.txt").value_or("");
    QVERIFY(report.rfind("KiVo GUI rom audit output file\r\ncreated ", 0) == 0);
    QVERIFY(report.find("\r\nnewgame\r\nnewgame.bin Not Found\r\n") != std::string::npos);
    QCOMPARE(List(dlg)->GetItemCount(), 6);
    QCOMPARE(dlg.SelectedSetName(), std::string("gamma"));
    QVERIFY(dlg.GameListLogic()->AuditText().empty());
}

void GameListWindow::emptyCatalogueSelectsNothing() {
    LauncherFixture f; // no dats: the generator runs, the stand-in prints nothing
    CLauncherDlg& dlg = f.Build();
    QCOMPARE(List(dlg)->GetItemCount(), 0);
    QCOMPARE(List(dlg)->GetSelectedRow(), -1);
    const std::vector<std::string> texts = f.messages.Texts();
    QVERIFY(std::find(texts.begin(), texts.end(), "data creation failed") != texts.end());
    QVERIFY(SendCommand(&dlg, ID_VIEW_SHOW_AVAILABLE));
    f.WaitForLoad();
    QCOMPARE(List(dlg)->GetSelectedRow(), -1);
}

QTEST_MAIN(GameListWindow)
#include "GameListWindow.moc"
