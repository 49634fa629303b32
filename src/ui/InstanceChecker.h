#pragma once
// The single-instance guard, one instance per program directory. The first instance listens on a
// local socket named "CInstanceChecker_MMF_" + application name + "_" + 16 hex digits of the
// SHA-256 of the program directory's canonical path, in the user's runtime directory (private to
// the user); a later instance for the same directory connects to it and asks it to restore and
// raise its window. Another directory has another socket, so two installs open side by side. A
// socket left behind by a crashed instance refuses connections and is removed.

#include <QString>

#include <memory>
#include <string>

class QLocalSocket;
class QWidget;

class CInstanceChecker {
public:
    // `appName` empty: the executable's base name.
    explicit CInstanceChecker(const std::string& programDir, const QString& appName = QString());
    ~CInstanceChecker();
    CInstanceChecker(const CInstanceChecker&) = delete;
    CInstanceChecker& operator=(const CInstanceChecker&) = delete;

    // True when a running instance answers on the socket; the connection is kept for
    // BringOtherInstanceToFront.
    bool IsAnotherInstanceRunning();
    // Registers `mainWindow` as the window to raise when another instance starts. False when
    // another instance is running or the socket cannot be made. The registration lasts until
    // the window is destroyed.
    bool RegisterThisInstance(QWidget* mainWindow);
    // Asks the running instance to restore and raise its window; false when no connection from
    // IsAnotherInstanceRunning is open or the request could not be delivered. Closes the
    // connection either way.
    bool BringOtherInstanceToFront();

    // While a game runs the main window stays hidden: a raise request that arrives meanwhile is
    // answered and kept, and raises the window when the last hold ends. Holds nest.
    static void HoldRaises();
    static void ReleaseRaises();
    static bool RaisePending();

    // The socket's full path.
    QString ServerPath() const { return path_; }
    static QString ServerPathFor(const QString& appName, const std::string& programDir);

private:
    QString path_;
    std::unique_ptr<QLocalSocket> socket_;
};
