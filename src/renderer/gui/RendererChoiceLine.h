#pragma once
// The line above the renderer pages that names the renderer the game will use. The page in front
// is that renderer, so browsing the tabs changes it; the line says so before the "Save settings"
// question that follows such a change.

#include <QLabel>

class CDlgPropSheet;

class CRendererChoiceLine : public QLabel {
    Q_OBJECT
public:
    CRendererChoiceLine(CDlgPropSheet& sheet, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override; // follows a language change

private:
    void Update();

    CDlgPropSheet& sheet_;
};
