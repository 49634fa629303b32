// Shared GUI pieces: message boxes through QMessageBox, the modal runner (with and without a
// test hook), the address field, the status icons.

#include "ui/IpAddressCtrl.h"
#include "ui/ModalRunner.h"
#include "ui/QtMessageService.h"
#include "ui/ResourceIds.h"
#include "ui/StatusIcons.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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
};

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
    ScopedModalHook hook([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box)
            return int(QDialog::Rejected);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::StandardButton(click))->click();
        return 0;
    });
    QtMessageService service;
    const MsgAnswer got = service.Show("Save settings", "", MsgButtons(buttons), MsgIcon::Question);
    QCOMPARE(int(got), answer);
    QCOMPARE(title, QStringLiteral("KiVoGUI"));
    QCOMPARE(text, QStringLiteral("Save settings"));
    QCOMPARE(icon, QMessageBox::Question);
}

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
    QCOMPARE(int(service.Show("x", "Recreate dats?", MsgButtons(buttons), MsgIcon::None)), answer);
    QCOMPARE(title, QStringLiteral("Recreate dats?"));
}

void UiControls::realWaitSurvivesHiding() {
    QDialog dlg;
    bool stillWaitingAfterHide = false;
    bool returned = false;
    QTimer::singleShot(10, &dlg, [&] {
        dlg.hide(); // a window hidden while a child process runs keeps its loop
        QTimer::singleShot(50, &dlg, [&] {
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
    auto image = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
    const QList<QIcon> list = StatusImageList();
    QCOMPARE(list.size(), 4);
    QCOMPARE(image(list[0]), image(StatusIcon(IDI_ROM_MISSING)));
    QCOMPARE(image(list[1]), image(StatusIcon(IDI_ROM_MISSING)));
    QCOMPARE(image(list[2]), image(StatusIcon(IDI_ROM_CORRECT)));
    QCOMPARE(image(list[3]), image(StatusIcon(IDI_ROM_INCOMPLETE)));
    QVERIFY(image(StatusIcon(IDI_ROM_CORRECT)) != image(StatusIcon(IDI_ROM_INCOMPLETE)));
    QVERIFY(image(StatusIcon(IDI_ROM_CORRECT)) != image(StatusIcon(IDI_ROM_MISSING)));
    QVERIFY(StatusIcon(999).isNull());
    QVERIFY(!MainIcon().isNull());
}

QTEST_MAIN(UiControls)
#include "UiControls.moc"
