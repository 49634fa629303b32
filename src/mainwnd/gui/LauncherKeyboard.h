#pragma once
// The main window by keyboard: Tab follows the screen, the renderer pane open or not (the filter,
// the list, the buttons of the middle column, the network row, then the pane: its tabs, the page in
// front, its buttons); Down in the filter box moves into the list.

#include <QList>
#include <QObject>

class CListCtrlEx;
class QWidget;

class CLauncherKeyboard : public QObject {
    Q_OBJECT
public:
    // `dialog` holds the controls by their ids; the renderer sheet lives in its pane area.
    CLauncherKeyboard(QWidget& dialog, CListCtrlEx& list);

    // Every control of the chain in Tab order, hidden ones included (Tab passes over those).
    QList<QWidget*> Chain() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTabOrder();

    QWidget& dialog_;
    CListCtrlEx& list_;
};
