#pragma once
// The renderer property sheet in the main window: the four pages in page order (D3D, OpenGL,
// Glide, SoftGPU). The page in front is the renderer the shown game uses.

#include <QTabWidget>

class CPropertyPage;

class CDlgPropSheet : public QTabWidget {
    Q_OBJECT
public:
    explicit CDlgPropSheet(QWidget* parent = nullptr);

    // Adds a page behind the others: sets its index, clears its modified flag.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return count(); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return currentIndex(); }
    CPropertyPage* GetActivePage() const;
    void SetActivePage(int index);
    void SetActivePage(CPropertyPage* page);

protected:
    void changeEvent(QEvent* event) override; // the tabs follow a language change
};
