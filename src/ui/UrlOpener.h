#pragma once
// Opening web addresses and documents with the desktop's handler (QDesktopServices). Replaceable,
// so tests record what would be opened instead of starting a browser or an editor.

#include <QUrl>

#include <functional>

using UrlOpener = std::function<bool(const QUrl&)>;

// Opens `url` through the installed opener (the desktop's by default); false when it failed.
bool OpenUrl(const QUrl& url);
// Installs `opener` (an empty function restores the desktop's); returns the previous one.
UrlOpener SetUrlOpener(UrlOpener opener);
