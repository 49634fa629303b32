/*
 * All URL opening goes through one process-wide, replaceable function, with QDesktopServices as
 * the fallback.
 */
#include "ui/UrlOpener.h"

#include <QDesktopServices>

namespace {
UrlOpener g_opener;
}

bool OpenUrl(const QUrl& url) {
    return g_opener ? g_opener(url) : QDesktopServices::openUrl(url);
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}
