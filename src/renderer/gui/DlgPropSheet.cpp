/*
 * Implements the tab widget that holds the renderer pages. Each page records its own tab position
 * when added, and a page can bring itself to the front through its ActivationRequested signal. Tab
 * captions are rebuilt from each page's translated caption whenever the language changes.
 */
#include "renderer/gui/DlgPropSheet.h"

#include "renderer/gui/PropertyPage.h"
#include "ui/Translation.h"

#include <QEvent>

CDlgPropSheet::CDlgPropSheet(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("CDlgPropSheet"));
    setWindowTitle(QStringLiteral("CDlgPropSheet"));
    SetTrText(this, "CPropertyPage", QT_TRANSLATE_NOOP("CPropertyPage", "렌더러 설정"),
              TrRole::AccessibleName);
    setUsesScrollButtons(false);
    setFocusPolicy(Qt::TabFocus);
}

void CDlgPropSheet::AddPage(CPropertyPage* page) {
    // count() is read before addTab, so the stored index equals the new tab's position.
    page->SetPageIndex(count());
    page->SetModified(false);
    // indexOf returns -1 for a page that has been removed, and SetActivePage then ignores it.
    connect(page, &CPropertyPage::ActivationRequested, this, [this, page] { SetActivePage(page); });
    addTab(page, page->TranslatedCaption());
}

CPropertyPage* CDlgPropSheet::GetPage(int index) const {
    // Returns null for an index outside the tabs, because widget() yields null, or for a tab that
    // is not a CPropertyPage.
    return qobject_cast<CPropertyPage*>(widget(index));
}

CPropertyPage* CDlgPropSheet::GetActivePage() const {
    return GetPage(currentIndex());
}

void CDlgPropSheet::SetActivePage(int index) {
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

void CDlgPropSheet::SetActivePage(CPropertyPage* page) {
    SetActivePage(indexOf(page));
}

void CDlgPropSheet::changeEvent(QEvent* event) {
    QTabWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        for (int i = 0; i < count(); ++i)
            if (CPropertyPage* page = GetPage(i))
                setTabText(i, page->TranslatedCaption());
}
