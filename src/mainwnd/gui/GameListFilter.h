#pragma once
// The filter box above the game list: what is typed shows only the rows whose title or set name
// contains it (case and Unicode form ignored), on top of "show available". Ctrl+F focuses it;
// Escape anywhere in the main window clears it (and no longer ends the program). The text is
// not kept across restarts: a forgotten filter would look like lost games at the next start.

#include <QObject>

#include <functional>

class CListCtrlEx;
class QLineEdit;
class QWidget;

class CGameListFilter : public QObject {
    Q_OBJECT
public:
    // Takes the top of the list's place for the box; `apply` gets every change of the text.
    CGameListFilter(QWidget& dialog, CListCtrlEx& list, std::function<void(const QString&)> apply);

    QLineEdit* Edit() const { return edit_; }
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QWidget& dialog_;
    CListCtrlEx& list_;
    QLineEdit* edit_;
    std::function<void(const QString&)> apply_;
};
