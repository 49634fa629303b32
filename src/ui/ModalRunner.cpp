/*
 * Runs a dialog application-modal and returns its result, either through a local event loop that
 * ends when the dialog finishes or is destroyed, or by handing the shown dialog to the
 * process-wide hook installed with SetModalHook.
 */
#include "ui/ModalRunner.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

namespace {
ModalHook g_hook;
}

ModalHook SetModalHook(ModalHook hook) {
    ModalHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

int RunModal(QDialog& dialog) {
    // The guard notices a dialog deleted during the wait or inside the hook, so the dialog is not
    // touched after that and 0 is returned.
    QPointer<QDialog> guard(&dialog);
    bool finished = false;
    QMetaObject::Connection conn =
        QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
    dialog.setResult(0);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();

    if (g_hook) {
        // Copy: the hook may install another one for a dialog it opens.
        ModalHook hook = g_hook;
        const int code = hook(dialog);
        if (guard && !finished)
            dialog.done(code);
    } else if (!finished) {
        QEventLoop loop;
        QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
    if (!guard)
        return 0;
    QObject::disconnect(conn);
    return dialog.result();
}
