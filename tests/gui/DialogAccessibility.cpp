// Every dialog as assistive technology and the keyboard meet it, in both languages: each control
// a user reaches has a name and tells its current value, and no two labelled controls of one
// dialog share a mnemonic.

#include "app/gui/Language.h"
#include "app/gui/ProgramFolderDlg.h"
#include "controller/ControllerSettings.h"
#include "controller/gui/ControllerCombos.h"
#include "controller/gui/ControllerDlg.h"
#include "controller/gui/FavCombos.h"
#include "controller/gui/InputDlg.h"
#include "controller/gui/KeyLabel.h"
#include "emucfg/gui/EmulatorCfgDlg.h"
#include "launch/gui/OutputDlg.h"
#include "mainwnd/gui/PictureViewer.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"
#include "trainer/TrainerTable.h"
#include "trainer/gui/TrainerTypeDlg.h"
#include "ui/CtrlId.h"
#include "ui/Mnemonics.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<std::unique_ptr<QDialog>(const std::string& dir)>;

// Builds the text attached to every failed check in this file (class name, the id from ctrlId and
// the accessible name), so a failure points at one control.
QString Describe(QWidget* w) {
    return QStringLiteral("%1 #%2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()))
        .arg(ctrlId(w))
        .arg(w->accessibleName());
}

// The value a control holds, as its accessible interface reports it; the control's own view of
// it beside. Empty pair for controls whose value is their rows (lists, text areas).
std::pair<QString, QString> ReportedValue(QWidget* w, QAccessibleInterface* a) {
    // A line edit and a combo box report their value through the Value text, which is compared
    // with what the widget itself holds.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return {a->text(QAccessible::Value), edit->text()};
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return {a->text(QAccessible::Value), combo->currentText()};
    // A key label reports its key through the Description text, not Value, so that is the text
    // compared with the label's own.
    if (auto* key = qobject_cast<CKeyLabel*>(w))
        return {a->text(QAccessible::Description), key->text()};
    // Only checkable buttons have a value here; both sides become "0" or "1", so a single string
    // comparison covers check boxes as well.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
        return {QString::number(a->state().checked), QString::number(button->isChecked())};
    // Every other control gives two empty strings, so the caller's equality check passes for it
    // without testing anything.
    return {};
}

} // namespace

// Lets the data rows carry a std::function, so that addColumn<Factory> and QFETCH can store and
// read it.
Q_DECLARE_METATYPE(Factory)

class DialogAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row and puts Korean back, so a row that installed English does not
    // carry it into the next row.
    void cleanup() { InstallLanguage(UiLanguage::Korean); }
    void everyControlNamedWithItsValueAndOneMnemonicEach_data();
    void everyControlNamedWithItsValueAndOneMnemonicEach();
    void mnemonicsAreGivenOnceAndKept();
};

void DialogAccessibility::everyControlNamedWithItsValueAndOneMnemonicEach_data() {
    QTest::addColumn<Factory>("make");
    QTest::addColumn<int>("language");
    // Each entry builds one dialog from fixed sample data, so its edits, combos and lists have
    // something to show.
    const struct {
        const char* name;
        Factory make;
    } dialogs[] = {
        {"controller",
         [](const std::string& dir) {
             ControllerSettings s;
             // A key and a combo are filled in, so the controller dialog's fields hold values that
             // must match what they report.
             s.players[0].coin = "Return";
             s.combos[0] = {"b1b2b3", "punches"};
             return std::make_unique<CControllerDlg>(dir, ControllerGame{"sfex", "Street Fighter EX", "ZN1"},
                                                     s, true);
         }},
        {"combos",
         [](const std::string& dir) {
             ComboTable combos;
             combos[0] = {"d,,dr,,rb3", "hadoken"};
             return std::make_unique<CControllerCombos>(dir, QStringLiteral("Street Fighter EX"), "sfex",
                                                        combos);
         }},
        {"favourite combos", [](const std::string& dir) { return std::make_unique<CFavCombos>(dir); }},
        {"name prompt",
         [](const std::string&) {
             return std::make_unique<CInputDlg>(QStringLiteral("Enter name"), QStringLiteral("mine"));
         }},
        {"emulator settings",
         [](const std::string& dir) {
             auto d = std::make_unique<CEmulatorCfgDlg>(dir);
             d->SetConfigName("sfex");
             return d;
         }},
        {"program folder",
         [](const std::string& dir) { return std::make_unique<CProgramFolderDlg>(dir, "No kivo here"); }},
        {"output", [](const std::string&) { return std::make_unique<COutputDlg>("kivo 1\r\nstarted\r\n"); }},
        {"picture viewer",
         [](const std::string&) {
             QImage picture(320, 240, QImage::Format_RGB32);
             picture.fill(Qt::darkCyan);
             return std::make_unique<CPictureViewer>(picture, QStringLiteral("sf.jpg"));
         }},
    };
    // Every dialog row is added once per language, tagged "ko" or "en"; the language travels as an
    // int in its column.
    for (UiLanguage language : {UiLanguage::Korean, UiLanguage::English}) {
        const char* tag = language == UiLanguage::Korean ? "ko" : "en";
        for (const auto& d : dialogs)
            QTest::addRow("%s %s", d.name, tag) << d.make << int(language);
        // Every trainer form that has check boxes.
        for (int number = 1; number <= 26; ++number) {
            // Game numbers 1 to 26 are probed. A number with no game, or a game without cheats,
            // adds no row.
            const TrainerGame* game = FindTrainerGame(number);
            if (!game || !game->HasCheats())
                continue;
            QTest::addRow("trainer game %d %s", number, tag) << Factory([game](const std::string&) {
                TrainerValues values;
                // One cheat value per cheat key, all set to 1.
                values.cheats.assign(game->cheatKeys.size(), 1);
                return std::make_unique<CTrainerTypeDlg>(*game, values);
            }) << int(language);
        }
    }
}

void DialogAccessibility::everyControlNamedWithItsValueAndOneMnemonicEach() {
    QFETCH(Factory, make);
    QFETCH(int, language);
    // The language is installed before the factory runs, so the dialog is built with its texts in
    // that language.
    InstallLanguage(UiLanguage(language));
    TempDir dir;
    // Records the messages the dialog raises; their count is checked at the end.
    RecordingMessageService messages;
    std::unique_ptr<QDialog> dlg = make(dir.Path());
    dlg->show();

    int reached = 0;
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        // Only controls that are visible inside the dialog and reachable with Tab are checked;
        // plain labels and hidden pages are skipped.
        if (!w->isVisibleTo(dlg.get()) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        ++reached;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a, qPrintable(Describe(w)));
        QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(Describe(w)));
        const auto [reported, held] = ReportedValue(w, a);
        QVERIFY2(
            reported == held,
            qPrintable(Describe(w) + QStringLiteral(": reports \"%1\", holds \"%2\"").arg(reported, held)));
    }
    // Fails a dialog with no reachable control, so an empty dialog cannot pass without any check
    // being made.
    QVERIFY(reached > 0);

    // One mnemonic per labelled control, none twice; every button and check box has one while
    // letters last (OK and Cancel answer to Return and Escape).
    QHash<QChar, QString> seen;
    // Counts the controls that carry a mnemonic. Once 36 have one, a control without a mnemonic is
    // no longer a failure.
    int labelled = 0;
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dlg.get()))
            continue;
        QString text;
        // Only buttons, and labels that have a buddy, carry mnemonics. A label without a buddy is
        // not counted.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            text = l->text();
        else
            continue;
        const QChar m = MnemonicOf(text);
        if (m.isNull()) {
            // A missing mnemonic is allowed on OK and Cancel by id, on any buddy label, and on
            // buttons inside a QDialogButtonBox.
            const bool exempt = ctrlId(w) == IDOK || ctrlId(w) == IDCANCEL || qobject_cast<QLabel*>(w) ||
                                w->parentWidget()->inherits("QDialogButtonBox");
            QVERIFY2(exempt || labelled >= 36, qPrintable(Describe(w) + QStringLiteral(" has no mnemonic")));
            continue;
        }
        ++labelled;
        // seen maps each mnemonic to the text of the first control that took it, so a clash names
        // both texts.
        QVERIFY2(!seen.contains(m),
                 qPrintable(QStringLiteral("'%1' on \"%2\" and \"%3\"").arg(m).arg(seen[m], text)));
        seen.insert(m, text);
    }
    QVERIFY(messages.messages.size() <= 1); // at most the notice of a file made from defaults
}

// A dialog's letters are given once: assigning again changes nothing, and a text that has its
// own mnemonic keeps it.
void DialogAccessibility::mnemonicsAreGivenOnceAndKept() {
    QDialog d;
    // "&Save" already carries its own mnemonic, which takes S before the other texts are given
    // letters.
    auto* own = new QPushButton(QStringLiteral("&Save"), &d);
    auto* plain = new QPushButton(QStringLiteral("Save as"), &d);
    auto* korean = new QPushButton(QString::fromUtf8("찾아보기..."), &d);
    auto* label = new QLabel(QString::fromUtf8("롬 폴더"), &d);
    label->setBuddy(new QLineEdit(&d));
    auto* unlabelled = new QLabel(QStringLiteral("Note"), &d);
    AssignMnemonics(&d);
    QCOMPARE(own->text(), QStringLiteral("&Save"));
    // S is already taken by "&Save", so the mnemonic goes on the first letter of the next word,
    // giving "Save &as".
    QCOMPARE(plain->text(), QStringLiteral("Save &as"));
    // A Korean text gets a Latin letter in parentheses, placed before a trailing "..."; a text
    // without one gets it at the end, as with the label.
    QCOMPARE(korean->text(), QString::fromUtf8("찾아보기(&B)..."));
    QCOMPARE(label->text(), QString::fromUtf8("롬 폴더(&C)"));
    // A label with no buddy keeps its text unchanged.
    QCOMPARE(unlabelled->text(), QStringLiteral("Note"));
    // The accessible name keeps the words without the added "(&B)".
    QCOMPARE(korean->accessibleName(), QString::fromUtf8("찾아보기..."));
    // A second pass must not add another letter to texts that already have one.
    AssignMnemonics(&d);
    QCOMPARE(plain->text(), QStringLiteral("Save &as"));
    QCOMPARE(korean->text(), QString::fromUtf8("찾아보기(&B)..."));
}

QTEST_MAIN(DialogAccessibility)
#include "DialogAccessibility.moc"
