/*
 * Keeps the label naming the front page's caption and refreshes it when the current tab or the
 * interface language changes.
 */
#include "renderer/gui/RendererChoiceLine.h"

#include "renderer/gui/DlgPropSheet.h"
#include "renderer/gui/PropertyPage.h"

#include <QEvent>

CRendererChoiceLine::CRendererChoiceLine(CDlgPropSheet& sheet, QWidget* parent)
    : QLabel(parent), sheet_(sheet) {
    setObjectName(QStringLiteral("rendererChoice"));
    // Plain text, so a caption is never read as markup.
    setTextFormat(Qt::PlainText);
    connect(&sheet_, &QTabWidget::currentChanged, this, &CRendererChoiceLine::Update);
    Update();
}

void CRendererChoiceLine::Update() {
    const CPropertyPage* page = sheet_.GetActivePage();
    QString name = page ? page->TranslatedCaption() : QString();
    // Mnemonic ampersands are removed; with no active page the name is empty.
    name.remove(QLatin1Char('&'));
    setText(tr("게임이 사용할 렌더러: %1").arg(name));
}

void CRendererChoiceLine::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Update();
}
