// The main window's controller commands: the favourite combos menu and the controller command
// (button 1065, context item 32793) on the selected game.

#include "app/IniFile.h"
#include "controller/gui/FavCombos.h"
#include "support/LauncherFixture.h"
#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

class ControllerCommands : public QObject {
    Q_OBJECT
private slots:
    void favouriteCombosMenu();
};

void ControllerCommands::favouriteCombosMenu() {
    LauncherFixture f;
    f.WriteDat("sfex", 3, "Street Fighter EX");
    CLauncherDlg& dlg = f.Build();
    QString opened;
    f.AnswerNextDialog([&](QDialog& d) {
        opened = QString::fromLatin1(d.metaObject()->className()) + " " + d.windowTitle();
        auto* list = static_cast<QTreeWidget*>(GetDlgItem(&d, IDC_FAV_LIST));
        list->setCurrentItem(list->topLevelItem(0));
        static_cast<QLineEdit*>(GetDlgItem(&d, IDC_COMBO_TEXT))->setText("d,,dr,,rb3");
        static_cast<QLineEdit*>(GetDlgItem(&d, IDC_COMBO_DESCRIPTION))->setText("hadoken from left");
        SendCommand(&d, IDC_COMBO_UPDATE);
        return int(QDialog::Rejected);
    });
    f.messages.answers.push_back(MsgAnswer::Yes);
    QVERIFY(SendCommand(&dlg, ID_OPTIONS_FAV_COMBOS));
    QCOMPARE(opened, QStringLiteral("CFavCombos 즐겨쓰는 콤보"));
    QVERIFY(f.unexpectedDialogs.isEmpty());
    QCOMPARE(f.messages.Texts().back(), std::string("Do you want to Save Changes"));
    CIniFile ini;
    QVERIFY(ini.Open(f.dir / "FavComobo.ini"));
    QCOMPARE(ini.GetRawValue("Combo", "1"), std::string("d,,dr,,rb3;hadoken from left"));
}

QTEST_MAIN(ControllerCommands)
#include "ControllerCommands.moc"
