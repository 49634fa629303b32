#include "renderer/gui/DlgPropSheet.h"

#include "renderer/gui/PropertyPage.h"

CDlgPropSheet::CDlgPropSheet(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("CDlgPropSheet"));
    setWindowTitle(QStringLiteral("CDlgPropSheet"));
    setAccessibleName(QString::fromUtf8("렌더러 설정"));
    setUsesScrollButtons(false);
    setFocusPolicy(Qt::TabFocus);
}

void CDlgPropSheet::AddPage(CPropertyPage* page) {
    page->SetPageIndex(count());
    page->SetModified(false);
    page->SetSheet(this);
    addTab(page, page->Caption());
}

CPropertyPage* CDlgPropSheet::GetPage(int index) const {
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
