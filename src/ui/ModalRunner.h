#pragma once
// Every modal dialog (the main dialog, settings dialogs, message boxes) is run through RunModal,
// so a test can take the place of the user: an installed hook gets the shown dialog, fills it
// and presses OK or Cancel, and no nested event loop is left waiting for a real user.

#include <functional>

class QDialog;

// Shows `dialog` application-modal and waits until it is finished (accept, reject, done).
// Hiding the dialog does not end the wait, so a window can hide while a child process runs.
// Returns the dialog's result code.
int RunModal(QDialog& dialog);

// Called with the shown dialog in place of the wait. It may click buttons, call accept() or
// reject(), or return a result code: a dialog still open when the hook returns is ended with
// done(returned code). The result of RunModal is then the dialog's result.
using ModalHook = std::function<int(QDialog&)>;

// Installs `hook` (an empty function restores the real wait); returns the previous hook.
ModalHook SetModalHook(ModalHook hook);

// Installs a hook for the lifetime of the object.
class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalHook hook) : previous_(SetModalHook(std::move(hook))) {}
    ~ScopedModalHook() { SetModalHook(std::move(previous_)); }
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    ModalHook previous_;
};
