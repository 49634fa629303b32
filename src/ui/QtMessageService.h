#pragma once
// Message boxes of the GUI: QMessageBox with the system's texts, captions, buttons and icons.

#include "app/MessageService.h"

class QWidget;

class QtMessageService : public IMessageService {
public:
    // `parent` may be null; the box is then application-modal on its own.
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                   MsgIcon icon) override;

private:
    QWidget* parent_;
};
