// The trainer dialogs on their own: each type's controls as the trainer table asks for them, the
// region list, and the values read back on OK.

#include "support/RecordingMessageService.h"
#include "trainer/TrainerTable.h"
#include "trainer/gui/TrainerTypeDlg.h"
#include "ui/CtrlId.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {

// A control's text as written, without the mnemonic the dialog gave it ("(&A)" or "&").
QString WithoutMnemonic(QString text) {
    // Strips a mnemonic written as one character in brackets, so "국가 코드(&C)" becomes "국가 코드".
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    // Then drops each '&' not followed by another '&': "&Life" becomes "Life", while "A&&B" keeps
    // one ampersand as "A&B", because only the second '&' of the pair has no '&' after it.
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

struct Expected {
    int number;
    int templateId;
    bool region;
    std::vector<std::pair<int, const char*>> boxes;
};

// qobject_cast gives null when the control is missing or is not a combo box, so callers must check
// it, as typesShowTheirControls does.
QComboBox* Region(QWidget* d) {
    return qobject_cast<QComboBox*>(GetDlgItem(d, IDC_TRN_REGION));
}

// Runs the dialog of game `number` with `values`; `user` plays the user. The values afterwards.
std::pair<int, TrainerValues> Run(int number, TrainerValues values,
                                  const std::function<void(CTrainerTypeDlg&)>& user) {
    // The game is looked up by number, and the values are moved into the dialog before it is
    // shown.
    CTrainerTypeDlg dlg(*FindTrainerGame(number), std::move(values));
    // The hook runs the test's callback while the modal dialog is open. Rejected is returned for
    // dialogs the callback leaves open. The tests that send IDOK from the callback expect
    // Accepted.
    ScopedModalHook hook([&](QDialog& d) {
        user(static_cast<CTrainerTypeDlg&>(d));
        return int(QDialog::Rejected);
    });
    // Values are read only after the modal run ends, so they show what OK stored, or, after
    // Cancel, the values passed in.
    const int result = RunModal(dlg);
    return {result, dlg.Values()};
}

} // namespace

class TrainerDialogs : public QObject {
    Q_OBJECT
private slots:
    void typesShowTheirControls_data();
    void typesShowTheirControls();
    void everyCheatRowHasItsTemplate();
    void regionListPositions_data();
    void regionListPositions();
    void boxesFollowValuesAndComeBackOnOk();
};

void TrainerDialogs::typesShowTheirControls_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("templateId");
    QTest::addColumn<bool>("region");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("labels");
    // Splits the (id, label) pairs into two parallel lists, so ids[i] and labels[i] describe the
    // same check box.
    auto row = [](const char* tag, int number, const char* caption, int tpl, bool region,
                  std::vector<std::pair<int, const char*>> boxes) {
        QList<int> ids;
        QStringList labels;
        for (auto& [id, label] : boxes) {
            ids << id;
            labels << QString::fromUtf8(label);
        }
        QTest::newRow(tag) << number << QString::fromUtf8(caption) << tpl << region << ids << labels;
    };
    row("TYPE1", 1, "Street Fighter EX trainer config", IDD_TRAINER_TYPE1, true,
        {{1125, "플레이어 1 무한 생명"},
         {1126, "플레이어 2 무한 생명"},
         {1127, "플레이어 1 무한 레벨"},
         {1128, "플레이어 2 무한 레벨"},
         {1130, "시간 무한"}});
    row("TYPE2", 11, "Strider Hiryu 2 USA trainer config", IDD_TRAINER_TYPE2, true,
        {{1131, "무한 생명"}, {1133, "무한 스페셜"}, {1132, "시간 무한"}});
    row("TYPE3", 15, "Sonic Wings Limited trainer config", IDD_TRAINER_TYPE3, false,
        {{1125, "플레이어 1 무한 생명"},
         {1127, "플레이어 1 무한 스페셜"},
         {1126, "플레이어 2 무한 생명"},
         {1128, "플레이어  2 무한 스페셜"},
         {1130, "플레이어 1 죽지 않음"},
         {1131, "플레이어 2 죽지 않음"}});
    row("TYPE4", 20, "Soul Edge Ver C trainer config", IDD_TRAINER_TYPE4, false,
        {{1125, "플레이어 1 무한 생명"},
         {1127, "플레이어 1 무한 레벨"},
         {1126, "플레이어 2 무한 생명"},
         {1128, "플레이어 2 무한 레벨"},
         {1134, "플레이어 선택 시간 무한"},
         {1132, "시간 무한"}});
    row("TYPE5", 17, "Psychic Force trainer config", IDD_TRAINER_TYPE5, false,
        {{1125, "플레이어 1 무한 생명"}, {1126, "플레이어 2 무한 생명"}, {1132, "시간 무한"}});
    row("TYPE6", 24, "Xevious 3D trainer config", IDD_TRAINER_TYPE6, false,
        {{1125, "플레이어 1 무한 하츠"}, {1126, "플레이어 2 무한 하츠"}});
    row("TYPE7", 26, "Kosodate Quiz My Angel 3 trainer config", IDD_TRAINER_TYPE7, false,
        {{1125, "플레이어 1 무한 생명"}, {1126, "플레이어 2 무한 생명"}});
    // TYPE8 shows the region list but no check boxes, so the count check below expects zero boxes.
    row("TYPE8", 14, "Tetris The Grand Master trainer config", IDD_TRAINER_TYPE8, true, {});
}

void TrainerDialogs::typesShowTheirControls() {
    QFETCH(int, number);
    QFETCH(QString, caption);
    QFETCH(int, templateId);
    QFETCH(bool, region);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, labels);
    Run(number, {}, [&](CTrainerTypeDlg& d) {
        QCOMPARE(d.windowTitle(), caption);
        QCOMPARE(ctrlId(&d), templateId);
        QComboBox* list = Region(&d);
        QVERIFY(list);
        // The region list exists in every type. Where the type has no region, it is hidden and
        // disabled rather than absent.
        QCOMPARE(list->isVisible(), region);
        QCOMPARE(list->isEnabled(), region);
        // Takes the first label among the list's siblings. value(0) yields null when there is
        // none, which the QVERIFY then reports.
        auto* label = qobject_cast<QLabel*>(list->parentWidget()->findChildren<QLabel*>().value(0));
        QVERIFY(label);
        QCOMPARE(WithoutMnemonic(label->text()), QString::fromUtf8("국가 코드"));
        QCOMPARE(label->isVisible(), region);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        // The items are the same for every type, so "Off" is always index 3.
        QCOMPARE(items, (QStringList{"0", "1", "2", "Off"}));
        // The check boxes, top to bottom, are exactly the template's.
        const auto boxes = d.findChildren<QCheckBox*>();
        // Counting every check box in the dialog catches boxes beyond the template's, not just
        // missing ones.
        QCOMPARE(boxes.size(), ids.size());
        for (int i = 0; i < ids.size(); ++i) {
            auto* box = qobject_cast<QCheckBox*>(GetDlgItem(&d, ids[i]));
            QVERIFY2(box, qPrintable(QString::number(ids[i])));
            QCOMPARE(WithoutMnemonic(box->text()), labels[i]);
            QVERIFY(box->isVisible() && box->isEnabled());
            // Strictly growing y ties the data row order to the on-screen order, top to bottom.
            if (i > 0)
                QVERIFY(box->y() > GetDlgItem(&d, ids[i - 1])->y());
        }
        QCOMPARE(GetDlgItem(&d, IDOK)->property("text").toString(), QString::fromUtf8("확인"));
        QCOMPARE(GetDlgItem(&d, IDCANCEL)->property("text").toString(), QString::fromUtf8("취소"));
    });
}

void TrainerDialogs::everyCheatRowHasItsTemplate() {
    // Every number in the trainer range must name a game. Games without cheats need no template
    // and are skipped.
    for (int n = kTrainerFirstNumber; n <= kTrainerLastNumber; ++n) {
        const TrainerGame* g = FindTrainerGame(n);
        QVERIFY(g);
        if (!g->HasCheats())
            continue;
        const TrainerTemplate* t = FindTrainerTemplate(g->dialog);
        QVERIFY2(t, qPrintable(QString::number(n)));
        // A template must have one box per cheat key, and must show its region list exactly when
        // the game has a region.
        QCOMPARE(t->boxes.size(), g->cheatKeys.size());
        QCOMPARE(t->regionShown, g->HasRegion());
    }
}

void TrainerDialogs::regionListPositions_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");  // list index when opened, -1 for none
    QTest::addColumn<int>("choose"); // -1: leave the list alone
    QTest::addColumn<int>("result");
    // Stored values 0 to 3 open at that index; 3 shows "Off". Any other value opens with no item
    // (-1) and is kept unless the user picks one. For example, 7 comes back as 7, while 9 with
    // "Off" chosen comes back as 3.
    QTest::newRow("off, choose 1") << 3 << 3 << 1 << 1;
    QTest::newRow("0 kept") << 0 << 0 << -1 << 0;
    QTest::newRow("outside kept") << 7 << -1 << -1 << 7;
    QTest::newRow("negative kept") << -2 << -1 << -1 << -2;
    QTest::newRow("outside, choose Off") << 9 << -1 << 3 << 3;
}

void TrainerDialogs::regionListPositions() {
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, choose);
    QFETCH(int, result);
    // Game 1 (TYPE1) and game 14 (TYPE8) both show the region list, so each row is checked on
    // both.
    for (int number : {1, 14}) {
        TrainerValues values;
        values.region = stored;
        auto [code, after] = Run(number, values, [&](CTrainerTypeDlg& d) {
            QCOMPARE(Region(&d)->currentIndex(), shown);
            if (choose >= 0)
                Region(&d)->setCurrentIndex(choose);
            SendCommand(&d, IDOK);
        });
        QCOMPARE(code, int(QDialog::Accepted));
        QCOMPARE(after.region, result);
    }
}

void TrainerDialogs::boxesFollowValuesAndComeBackOnOk() {
    TrainerValues values;
    values.region = 2;
    values.cheats = {1, 0, 0, 1, 0, 1}; // TYPE3 order: pl1life, pl1special, pl2life, pl2special, ...
    // Game 15 uses the TYPE3 template, whose six boxes map onto the six cheat values in order. The
    // IDs named for life, level and time stand here for that type's own boxes, as the indexes
    // checked below show.
    auto [code, after] = Run(15, values, [&](CTrainerTypeDlg& d) {
        auto box = [&](int id) { return static_cast<QCheckBox*>(GetDlgItem(&d, id)); };
        QVERIFY(box(IDC_TRN_PL1_LIFE)->isChecked());
        QVERIFY(!box(IDC_TRN_PL1_LEVEL)->isChecked());
        QVERIFY(box(IDC_TRN_PL2_LEVEL)->isChecked());
        QVERIFY(box(IDC_TRN_LIFE)->isChecked());
        // Each click toggles its box. IDC_TRN_PL1_LIFE goes from 1 to 0 at index 0, and
        // IDC_TRN_TIME goes from 0 to 1 at index 4, giving {0, 0, 0, 1, 1, 1}.
        box(IDC_TRN_PL1_LIFE)->click();
        box(IDC_TRN_TIME)->click();
        SendCommand(&d, IDOK);
    });
    QCOMPARE(code, int(QDialog::Accepted));
    QCOMPARE(after.cheats, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    QCOMPARE(after.region, 2);

    // The values are region 0 and TYPE1's five cheats. The click on IDC_TRN_TIME is made and then
    // cancelled, so the values come back unchanged.
    auto [cancelled, kept] = Run(1, {0, {1, 1, 0, 0, 0}}, [](CTrainerTypeDlg& d) {
        static_cast<QCheckBox*>(GetDlgItem(&d, IDC_TRN_TIME))->click();
        SendCommand(&d, IDCANCEL);
    });
    QCOMPARE(cancelled, int(QDialog::Rejected));
    QCOMPARE(kept.cheats, (std::vector<int>{1, 1, 0, 0, 0}));
}

QTEST_MAIN(TrainerDialogs)
#include "TrainerDialogs.moc"
