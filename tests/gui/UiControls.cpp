// Shared GUI pieces: message boxes through QMessageBox, the modal runner (with and without a
// test hook), the address field, the status icons, the rows of closing buttons.

#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/IpAddressCtrl.h"
#include "ui/ModalRunner.h"
#include "ui/QtMessageService.h"
#include "ui/ResourceIds.h"
#include "ui/StatusIcons.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// Each slot builds its own widgets or service; the hooks it installs are tied to local objects.
class UiControls : public QObject {
    Q_OBJECT
private slots:
    void messageBoxShowsTextsAndAnswers_data();
    void messageBoxShowsTextsAndAnswers();
    void messageBoxClosedWithoutChoice_data();
    void messageBoxClosedWithoutChoice();
    void realWaitSurvivesHiding();
    void hookResultEndsOpenDialog();
    void addressReadsDotted_data();
    void addressReadsDotted();
    void statusImageListOrder();
    void closingButtons_data();
    void closingButtons();
};

namespace {
// Selects which closing-button variant closingButtons builds and which options it passes.
enum class Closing { Row, RowWithLeading, Box, BoxOwnTexts, BoxOkOnly };
}

// Each row gives the button set, the standard button the hook clicks, and the answer Show must
// return.
void UiControls::messageBoxShowsTextsAndAnswers_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(MsgButtons::Ok) << int(QMessageBox::Ok) << int(MsgAnswer::Ok);
    QTest::newRow("cancel") << int(MsgButtons::OkCancel) << int(QMessageBox::Cancel)
                            << int(MsgAnswer::Cancel);
    QTest::newRow("yes") << int(MsgButtons::YesNo) << int(QMessageBox::Yes) << int(MsgAnswer::Yes);
    QTest::newRow("no") << int(MsgButtons::YesNoCancel) << int(QMessageBox::No) << int(MsgAnswer::No);
}

void UiControls::messageBoxShowsTextsAndAnswers() {
    QFETCH(int, buttons);
    QFETCH(int, click);
    QFETCH(int, answer);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The hook replaces the user for any modal dialog opened while `hook` exists.
    ScopedModalHook hook([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box)
            return int(QDialog::Rejected);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::StandardButton(click))->click();
        // The returned 0 does not decide the answer; the click above already closed the box with
        // that button.
        return 0;
    });
    QtMessageService service;
    // An empty second argument leaves the default window title, which is compared below.
    const MsgAnswer got = service.Show("Save settings", "", MsgButtons(buttons), MsgIcon::Question);
    QCOMPARE(int(got), answer);
    QCOMPARE(title, QStringLiteral("KiVoGUI"));
    QCOMPARE(text, QStringLiteral("Save settings"));
    QCOMPARE(icon, QMessageBox::Question);
}

// Closing without a choice maps to Ok when Ok is alone, to Cancel when there is a Cancel button,
// and to No for Yes/No.
void UiControls::messageBoxClosedWithoutChoice_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(MsgButtons::Ok) << int(MsgAnswer::Ok);
    QTest::newRow("ok/cancel") << int(MsgButtons::OkCancel) << int(MsgAnswer::Cancel);
    QTest::newRow("yes/no") << int(MsgButtons::YesNo) << int(MsgAnswer::No);
    QTest::newRow("yes/no/cancel") << int(MsgButtons::YesNoCancel) << int(MsgAnswer::Cancel);
}

void UiControls::messageBoxClosedWithoutChoice() {
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QString title;
    ScopedModalHook hook([&](QDialog& d) {
        title = d.windowTitle();
        return int(QDialog::Rejected);
    });
    QtMessageService service;
    // Here the second argument becomes the window title.
    QCOMPARE(int(service.Show("x", "Recreate dats?", MsgButtons(buttons), MsgIcon::None)), answer);
    QCOMPARE(title, QStringLiteral("Recreate dats?"));
}

// After 10 ms the dialog is hidden. 50 ms later the test records whether RunModal is still
// waiting, then shows and accepts the dialog.
void UiControls::realWaitSurvivesHiding() {
    QDialog dlg;
    bool stillWaitingAfterHide = false;
    bool returned = false;
    QTimer::singleShot(10, &dlg, [&] {
        dlg.hide(); // a window hidden while a child process runs keeps its loop
        QTimer::singleShot(50, &dlg, [&] {
            // `returned` is set only after RunModal comes back, so true here means hiding did not
            // end the wait.
            stillWaitingAfterHide = !returned;
            dlg.show();
            dlg.accept();
        });
    });
    const int result = RunModal(dlg);
    returned = true;
    QVERIFY(stillWaitingAfterHide);
    QCOMPARE(result, int(QDialog::Accepted));
}

// When the hook leaves the dialog open, RunModal returns the hook's value and hides the dialog.
void UiControls::hookResultEndsOpenDialog() {
    QDialog dlg;
    bool visibleInHook = false;
    {
        ScopedModalHook hook([&](QDialog& d) {
            visibleInHook = d.isVisible() && d.isModal();
            return 7;
        });
        QCOMPARE(RunModal(dlg), 7);
    }
    QVERIFY(visibleInHook);
    QVERIFY(!dlg.isVisible());
    // A hook that presses a button: the button's result wins over the returned code.
    ScopedModalHook hook([](QDialog& d) {
        d.accept();
        return int(QDialog::Rejected);
    });
    QCOMPARE(RunModal(dlg), int(QDialog::Accepted));
}

void UiControls::addressReadsDotted_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::newRow("full") << "192.168.1.20"
                          << "192.168.1.20";
    QTest::newRow("empty") << ""
                           << "0.0.0.0";
    QTest::newRow("partial") << "10.0"
                             << "10.0.0.0";
    QTest::newRow("over 255") << "300.1.2.3"
                              << "255.1.2.3";
    QTest::newRow("leading zeros") << "010.001.000.9"
                                   << "10.1.0.9";
}

void UiControls::addressReadsDotted() {
    QFETCH(QString, typed);
    QFETCH(QString, address);
    CIpAddressCtrl ctrl;
    QTest::keyClicks(&ctrl, typed);
    QCOMPARE(QString::fromStdString(ctrl.GetAddressText()), address);
    // Letters and a fifth field are refused.
    CIpAddressCtrl other;
    QTest::keyClicks(&other, QStringLiteral("1.2.3.4.x"));
    QCOMPARE(QString::fromStdString(other.GetAddressText()), QStringLiteral("1.2.3.4"));
}

void UiControls::statusImageListOrder() {
    // QIcon has no equality, so icons are compared through their 16x16 images.
    auto image = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
    const QList<QIcon> list = StatusImageList();
    QCOMPARE(list.size(), 4);
    // Index 0 and index 1 both use the missing-ROM icon.
    QCOMPARE(image(list[0]), image(StatusIcon(IDI_ROM_MISSING)));
    QCOMPARE(image(list[1]), image(StatusIcon(IDI_ROM_MISSING)));
    QCOMPARE(image(list[2]), image(StatusIcon(IDI_ROM_CORRECT)));
    QCOMPARE(image(list[3]), image(StatusIcon(IDI_ROM_INCOMPLETE)));
    QVERIFY(image(StatusIcon(IDI_ROM_CORRECT)) != image(StatusIcon(IDI_ROM_INCOMPLETE)));
    QVERIFY(image(StatusIcon(IDI_ROM_CORRECT)) != image(StatusIcon(IDI_ROM_MISSING)));
    // An id with no icon gives a null QIcon.
    QVERIFY(StatusIcon(999).isNull());
    QVERIFY(!MainIcon().isNull());
}

// Each row gives the variant and what its OK button must be. An empty okText skips the text check.
void UiControls::closingButtons_data() {
    QTest::addColumn<Closing>("kind");
    QTest::addColumn<bool>("okDefault");
    QTest::addColumn<bool>("okAutoDefault");
    QTest::addColumn<bool>("okAccepts");
    QTest::addColumn<QString>("okText");
    QTest::newRow("row") << Closing::Row << true << true << true << QStringLiteral("확인");
    // Without accepting, clicking OK leaves the dialog open with result 0.
    QTest::newRow("row, OK checks first")
        << Closing::RowWithLeading << true << false << false << QStringLiteral("확인");
    QTest::newRow("box") << Closing::Box << false << true << true << QString();
    QTest::newRow("box, own texts") << Closing::BoxOwnTexts << true << true << true << QStringLiteral("확인");
    QTest::newRow("box, OK only") << Closing::BoxOkOnly << true << true << true << QStringLiteral("OK");
}

void UiControls::closingButtons() {
    QFETCH(Closing, kind);
    QFETCH(bool, okDefault);
    QFETCH(bool, okAutoDefault);
    QFETCH(bool, okAccepts);
    QFETCH(QString, okText);
    QDialog dlg;
    auto* layout = new QVBoxLayout(&dlg);
    auto* leading = new QPushButton(QStringLiteral("Other"), &dlg);
    DialogButtons b;
    switch (kind) {
    case Closing::Row:
        b = AddButtonRow(&dlg, layout);
        break;
    case Closing::RowWithLeading:
        // Options not named here keep their defaults.
        b = AddButtonRow(&dlg, layout, {.okAutoDefault = false, .okAccepts = false, .leading = {leading}});
        break;
    case Closing::Box:
        b = AddButtonBox(&dlg, layout, {.okDefault = false});
        break;
    case Closing::BoxOwnTexts:
        b = AddButtonBox(&dlg, layout, {.ownTexts = true});
        break;
    case Closing::BoxOkOnly:
        // Turning Cancel off makes b.cancel null, which the check below relies on.
        b = AddButtonBox(&dlg, layout, {.cancel = false, .okText = QStringLiteral("OK")});
        break;
    }
    const bool box = kind != Closing::Row && kind != Closing::RowWithLeading;
    // The pointers returned by the builders are the same controls found through IDOK and IDCANCEL.
    QCOMPARE(GetDlgItem(&dlg, IDOK), b.ok);
    QCOMPARE(GetDlgItem(&dlg, IDCANCEL), b.cancel);
    QCOMPARE(b.cancel == nullptr, kind == Closing::BoxOkOnly);
    QCOMPARE(b.ok->isDefault(), okDefault);
    QCOMPARE(b.ok->autoDefault(), okAutoDefault);
    if (!okText.isEmpty())
        QCOMPARE(b.ok->text(), okText);
    if (box) {
        auto* buttons = qobject_cast<QDialogButtonBox*>(b.ok->parentWidget());
        QVERIFY(buttons);
        // Standard buttons unless the texts are the dialog's own.
        QCOMPARE(buttons->standardButton(b.ok) == QDialogButtonBox::Ok, kind != Closing::BoxOwnTexts);
    } else {
        QCOMPARE(b.cancel->text(), QStringLiteral("취소"));
        QVERIFY(!b.cancel->autoDefault());
        // Left to right and in the tab order: the dialog's own buttons, OK, Cancel.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(b.ok->x() < b.cancel->x());
        if (kind == Closing::RowWithLeading)
            QVERIFY(leading->x() < b.ok->x());
        // The focus chain runs from the leading button to OK and then to Cancel in both row
        // variants.
        QCOMPARE(leading->nextInFocusChain(), b.ok);
        QCOMPARE(b.ok->nextInFocusChain(), b.cancel);
    }

    // The dialog must be visible for isVisible() to show afterwards whether clicking OK closed it.
    dlg.show();
    b.ok->click();
    QCOMPARE(dlg.isVisible(), !okAccepts);
    // result() stays 0 when OK does not finish the dialog.
    QCOMPARE(dlg.result(), okAccepts ? int(QDialog::Accepted) : 0);
    if (b.cancel) {
        dlg.show();
        b.cancel->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
}

// As in the other file, the .moc include provides the meta-object code for the Q_OBJECT class
// above.
QTEST_MAIN(UiControls)
#include "UiControls.moc"
