#pragma once
// A slot of the controller dialog: a static text showing the assigned input's name that starts
// a capture when clicked (or, from the keyboard, when Space or Return is pressed on it).

#include <QLabel>

class CKeyLabel : public QLabel {
    Q_OBJECT
public:
    // `caption` names the slot for assistive technology ("동전", "콤보 3").
    CKeyLabel(const QString& caption, QWidget* parent = nullptr);

    // Shows `text` (an input's name, "Press Key or Button") and tells assistive technology: the
    // slot's description is what it holds. Hides QLabel::setText so every change goes through it.
    void setText(const QString& text);

    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
