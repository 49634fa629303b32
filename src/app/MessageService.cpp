/*
 * Keeps one process-wide message service pointer and falls back to a service that prints to
 * standard error whenever none is installed; ShowMessage always goes through
 * CurrentMessageService.
 */
#include "app/MessageService.h"

#include <cstdio>

namespace {
StderrMessageService g_stderrService;
IMessageService* g_service = nullptr;
} // namespace

MsgAnswer DefaultAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    }
    // Reached only for a value outside the four enumerators.
    return MsgAnswer::Ok;
}

MsgAnswer StderrMessageService::Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                                     MsgIcon) {
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? kAppName : caption.c_str(), text.c_str());
    return DefaultAnswer(buttons);
}

IMessageService* SetMessageService(IMessageService* service) {
    // Never returns nullptr: with none installed the standard-error service is reported, and
    // passing it back installs it explicitly with the same effect.
    IMessageService* previous = g_service ? g_service : &g_stderrService;
    g_service = service;
    return previous;
}

IMessageService& CurrentMessageService() {
    return g_service ? *g_service : g_stderrService;
}

MsgAnswer ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon) {
    return CurrentMessageService().Show(text, caption, buttons, icon);
}
