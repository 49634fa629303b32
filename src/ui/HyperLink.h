#pragma once
// A hyperlink label: shows its text underlined and opens its address when clicked, or by
// keyboard: it takes the focus (Tab) and opens with Enter or Space. A failure is reported as
// "Unable to open hyperlink:\n\n" and a description.

#include <QLabel>
#include <QUrl>

class CHyperLink : public QLabel {
    Q_OBJECT
public:
    CHyperLink(const QString& text, const QUrl& url, QWidget* parent = nullptr);
    const QUrl& Url() const { return url_; }
    // Opens the address; false (and the message shown) when it could not be opened.
    bool Open();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override; // the focus frame

private:
    QUrl url_;
};
