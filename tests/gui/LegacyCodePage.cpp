// Files from the Windows lineage hold Korean in CP949. The dialogs show it decoded, and what the
// user did not edit goes back byte for byte: a layout named in CP949 is loaded, saved over and
// deleted by its bytes, favourites keep their descriptions when another row is saved, and the
// emulator settings keep a ROM folder named in CP949.

#include "app/IniFile.h"
#include "controller/ControllerLayouts.h"
#include "controller/gui/ControllerDlg.h"
#include "controller/gui/FavCombos.h"
#include "emucfg/gui/EmulatorCfgDlg.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "ui/CtrlId.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <deque>
#include <functional>

namespace {

const std::string kKoreanCp949 = "\xC7\xD1\xB1\xB9\xBE\xEE"; // "한국어"
// The UTF-8 form the dialogs are expected to show when they read kKoreanCp949. Whatever the user
// types is written back in this form.
const QString kKorean = QString::fromUtf8("\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4");
const std::string kComboCp949 = "\xC4\xDE\xBA\xB8"; // "콤보"
const QString kCombo = QString::fromUtf8("\xEC\xBD\xA4\xEB\xB3\xB4");

// A temporary folder, recorded messages and a queue of answers for modal dialogs. Each modal
// dialog gets the next queued answer, and is rejected when the queue is empty.
struct Fixture {
    TempDir dir;
    RecordingMessageService messages;
    std::deque<std::function<int(QDialog&)>> answers;
    // Declared after answers, so the hook is created after the queue it reads and destroyed before
    // it. Each answer is taken off the queue before it runs, so a dialog opened inside it gets the
    // next answer.
    ScopedModalHook hook{[this](QDialog& d) {
        if (answers.empty())
            return int(QDialog::Rejected);
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer(d);
    }};
};

} // namespace

class LegacyCodePage : public QObject {
    Q_OBJECT
private slots:
    void layoutNamedInCp949();
    void favouritesKeepOtherDescriptions();
    void emulatorSettingsKeepTheRomFolder();
};

// Three layouts with the CP949 name in the middle of the file. The CP949 layout must load, be
// saved over under the name offered, and be deleted, each time matched by its bytes.
void LegacyCodePage::layoutNamedInCp949() {
    Fixture f;
    f.dir.Write("ControllerLayouts.ini",
                "[zeta]\r\np1coin=k03\r\n[" + kKoreanCp949 + "]\r\np1coin=k02\r\n[Alpha]\r\np1coin=k04\r\n");
    CControllerDlg dlg(f.dir.Path(), ControllerGame{"sfex", "Street Fighter EX", "ZN1"}, ControllerSettings{},
                       true);
    dlg.show();
    auto* list = static_cast<QComboBox*>(GetDlgItem(&dlg, IDC_CTRL_LAYOUT));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(2), kKorean); // decoded, sorted after the Latin names
    list->setCurrentIndex(2);

    // Loading the CP949 layout must set the coin label to "1".
    QVERIFY(SendCommand(&dlg, IDC_CTRL_LAYOUT_LOAD));
    QCOMPARE(static_cast<QLabel*>(GetDlgItem(&dlg, IDC_CTRL_COIN))->text(), QStringLiteral("1"));

    // Saved under the offered name, left as it was: the same section, by its bytes.
    QString offered;
    // Reads the name the save dialog offers and accepts it unchanged.
    f.answers.push_back([&](QDialog& d) {
        offered = static_cast<QLineEdit*>(GetDlgItem(&d, IDC_INPUT_TEXT))->text();
        return int(QDialog::Accepted);
    });
    QVERIFY(SendCommand(&dlg, IDC_CTRL_LAYOUT_SAVE));
    QCOMPARE(offered, kKorean);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), kKorean);
    {
        CIniFile ini;
        QVERIFY(ini.Open(f.dir / "ControllerLayouts.ini"));
        // LayoutNames follows the file's order, not the sorted list. The CP949 section keeps its
        // place and its bytes, so the save wrote it in place instead of adding a UTF-8 copy.
        QCOMPARE(LayoutNames(ini), (std::vector<std::string>{"zeta", kKoreanCp949, "Alpha"}));
        QCOMPARE(ini.GetValue(kKoreanCp949, "p1coin"), std::string("k02"));
    }

    // Yes answers the delete confirmation, whose caption carries the decoded name.
    f.messages.answers = {MsgAnswer::Yes};
    QVERIFY(SendCommand(&dlg, IDC_CTRL_LAYOUT_DELETE));
    QCOMPARE(f.messages.messages.back().caption, "Delete " + kKorean.toStdString());
    QCOMPARE(list->count(), 2);
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "ControllerLayouts.ini"));
    QCOMPARE(LayoutNames(ini), (std::vector<std::string>{"zeta", "Alpha"}));
}

// Each favourite is stored as "combo;description". Row 1 has a CP949 description and row 2 a CP949
// combo. Row 2 goes through an update without a change, row 3 is new, and OK with Yes saves the
// list.
void LegacyCodePage::favouritesKeepOtherDescriptions() {
    Fixture f;
    f.dir.Write("FavComobo.ini", "[Combo]\r\n1=d,,dr;" + kKoreanCp949 + "\r\n2=" + kComboCp949 + ";b1\r\n");
    {
        CFavCombos favourites(f.dir.Path());
        auto* list = static_cast<QTreeWidget*>(GetDlgItem(&favourites, IDC_FAV_LIST));
        // Column 1 holds the combo and column 2 the description.
        QCOMPARE(list->topLevelItem(0)->text(2), kKorean);
        QCOMPARE(list->topLevelItem(1)->text(1), kCombo);
        // Row 2 through the edits and back without a change, row 3 with a new combo.
        list->setCurrentItem(list->topLevelItem(1));
        QCOMPARE(static_cast<QLineEdit*>(GetDlgItem(&favourites, IDC_COMBO_TEXT))->text(), kCombo);
        QVERIFY(SendCommand(&favourites, IDC_COMBO_UPDATE));
        list->setCurrentItem(list->topLevelItem(2));
        static_cast<QLineEdit*>(GetDlgItem(&favourites, IDC_COMBO_TEXT))->setText("b4b5b6");
        static_cast<QLineEdit*>(GetDlgItem(&favourites, IDC_COMBO_DESCRIPTION))->setText(kKorean);
        QVERIFY(SendCommand(&favourites, IDC_COMBO_UPDATE));
        f.messages.answers = {MsgAnswer::Yes};
        QVERIFY(SendCommand(&favourites, IDOK));
    }
    // The file is read only after the scope above has destroyed the dialog.
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "FavComobo.ini"));
    QCOMPARE(ini.GetRawValue("Combo", "1"), "d,,dr;" + kKoreanCp949);
    QCOMPARE(ini.GetRawValue("Combo", "2"), kComboCp949 + ";b1");
    QCOMPARE(ini.GetRawValue("Combo", "3"), "b4b5b6;" + kKorean.toStdString()); // typed text is UTF-8
}

// A config names its ROM folder in CP949. The dialog must show the folder decoded, and after only
// the sound switch is toggled, the folder must be written back with its original bytes and CR LF.
void LegacyCodePage::emulatorSettingsKeepTheRomFolder() {
    Fixture f;
    const std::string folder = "./roms/" + kKoreanCp949;
    f.dir.Write("kcfg/defaultkivo.cfg", "--roms-directory=" + folder + "\r\n--use-sound=yes\r\n");
    CEmulatorCfgDlg dlg(f.dir.Path());
    dlg.SetConfigName("default");
    QString shown;
    // The assertion on RunModal's result shows that this hook, not the fixture's rejecting one,
    // answers the dialog. It reads the folder, toggles sound and accepts.
    ScopedModalHook hook([&](QDialog& d) {
        shown = static_cast<QLineEdit*>(GetDlgItem(&d, IDC_EMU_ROMS_DIRECTORY))->text();
        static_cast<QAbstractButton*>(GetDlgItem(&d, IDC_EMU_USE_SOUND))->click();
        d.accept();
        return d.result();
    });
    QCOMPARE(RunModal(dlg), int(QDialog::Accepted));
    QCOMPARE(shown, QStringLiteral("./roms/") + kKorean);
    const std::string text = f.dir.Read("kcfg/defaultkivo.cfg").value_or("");
    QVERIFY2(text.find("--roms-directory=" + folder + "\r\n") != std::string::npos, text.c_str());
    QVERIFY(text.find("--use-sound=no") != std::string::npos);
}

QTEST_MAIN(LegacyCodePage)
#include "LegacyCodePage.moc"
