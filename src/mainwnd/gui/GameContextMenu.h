#pragma once
// The game list's context menu (IDR_GAME_CONTEXT): the selected game's title, the run commands,
// the configuration, controller and trainer switches, the picture commands and the ROM check of
// one game. Its texts and enabled states follow the window each time it opens; the commands are
// connected by their ids like the main menu's.

#include <QObject>

class CScreenshotPanel;
class ILauncherContext;
class QMenu;
class QPoint;

class CGameContextMenu : public QObject {
    Q_OBJECT
public:
    CGameContextMenu(ILauncherContext& window, CScreenshotPanel& screenshots);

    QMenu* Menu() const { return menu_; }
    // Texts and enabled states as when the menu opens.
    void Update();
    // Opens the menu at `globalPos`; the picture rollover waits while it is open.
    void Exec(const QPoint& globalPos);

private:
    ILauncherContext& window_;
    CScreenshotPanel& screenshots_;
    QMenu* menu_;
};
