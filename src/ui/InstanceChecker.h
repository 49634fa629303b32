#pragma once
// The single-instance guard. The first instance listens on a local socket named
// "CInstanceChecker_MMF_" + application name in the user's runtime directory (private to the
// user); a later instance connects to it and asks it to restore and raise its window. A socket
// left behind by a crashed instance refuses connections and is removed.

#include <QString>

#include <memory>

class QLocalSocket;
class QWidget;

class CInstanceChecker {
public:
    // `appName` empty: the executable's base name.
    explicit CInstanceChecker(const QString& appName = QString());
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
    static QString ServerPathFor(const QString& appName);

private:
    QString path_;
    std::unique_ptr<QLocalSocket> socket_;
};
