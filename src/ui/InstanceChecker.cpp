/*
 * Derives a per-user local socket path from the canonical program directory. It then either
 * connects to an instance already listening there, or starts an InstanceServer that raises the
 * registered window when a client sends the line "raise\n". IsAnotherInstanceRunning keeps its
 * connection for BringOtherInstanceToFront, and RegisterThisInstance calls it itself before
 * listening. Every raise passes through RaiseWindow, which parks the window in g_pendingRaise
 * while HoldRaises calls are outstanding. ReleaseRaises replays it when the count drops back to
 * zero.
 */
#include "ui/InstanceChecker.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr int kConnectTimeoutMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

// Count of outstanding HoldRaises calls. g_pendingRaise keeps only the latest window asked for,
// and as a QPointer it turns null if that window is destroyed.
int g_raiseHolds = 0;
QPointer<QWidget> g_pendingRaise;

void RaiseWindow(QWidget* w) {
    if (!w)
        return;
    if (g_raiseHolds > 0) {
        g_pendingRaise = w;
        return;
    }
    // Back from the task bar in the state it had before (maximised stays maximised).
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!w->isVisible())
        w->show();
    w->raise();
    w->activateWindow();
}

// The first instance's listener: one per process, alive as long as its window.
class InstanceServer : public QLocalServer {
public:
    InstanceServer(QWidget* window) : window_(window) {
        // Only the current user may connect to the socket.
        setSocketOptions(QLocalServer::UserAccessOption);
        connect(this, &QLocalServer::newConnection, this, &InstanceServer::Accept);
    }

private:
    void Accept() {
        while (QLocalSocket* s = nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // A raise needs a whole line equal to the request. A partial line stays buffered
                // until a later readyRead completes it, and any other line is read and ignored.
                if (s->canReadLine() && s->readLine() == kRaiseRequest)
                    RaiseWindow(window_);
            });
        }
    }
    QPointer<QWidget> window_;
};

QPointer<InstanceServer> g_server;

} // namespace

QString CInstanceChecker::ServerPathFor(const QString& appName, const std::string& programDir) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // The same folder reached through a link or a trailing separator is the same instance.
    const QString given = QString::fromStdString(programDir);
    // canonicalFilePath is empty for a directory that does not exist; the cleaned absolute path
    // then still gives a stable name.
    QString canonical = QFileInfo(given).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    const QByteArray digest =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return dir + QStringLiteral("/CInstanceChecker_MMF_") + appName + QLatin1Char('_') +
           QString::fromLatin1(digest);
}

CInstanceChecker::CInstanceChecker(const std::string& programDir, const QString& appName) {
    QString name = appName;
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("KiVoGUI");
    path_ = ServerPathFor(name, programDir);
}

CInstanceChecker::~CInstanceChecker() = default;

bool CInstanceChecker::IsAnotherInstanceRunning() {
    // A connection kept from an earlier call still counts, without connecting again.
    if (socket_ && socket_->state() == QLocalSocket::ConnectedState)
        return true;
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(path_);
    if (socket_->waitForConnected(kConnectTimeoutMs))
        return true;
    socket_.reset();
    return false;
}

bool CInstanceChecker::RegisterThisInstance(QWidget* mainWindow) {
    if (IsAnotherInstanceRunning())
        return false;
    // One listener per process: a second registration fails while the first server lives.
    if (g_server)
        return false;
    auto* server = new InstanceServer(mainWindow);
    if (!server->listen(path_)) {
        // Nobody answered on it, so whatever is there is left over from a crashed instance.
        QLocalServer::removeServer(path_);
        if (!server->listen(path_)) {
            delete server;
            return false;
        }
    }
    g_server = server;
    // When the window is destroyed, the server is deleted with it and g_server turns null. The
    // guard makes the delete do nothing if the server is already gone.
    if (mainWindow)
        QObject::connect(mainWindow, &QObject::destroyed,
                         [guard = QPointer<InstanceServer>(server)] { delete guard; });
    return true;
}

bool CInstanceChecker::BringOtherInstanceToFront() {
    if (!socket_)
        return false;
    bool delivered = false;
    if (socket_->state() == QLocalSocket::ConnectedState) {
        socket_->write(kRaiseRequest);
        // Counted as delivered when the write finished within the timeout or nothing was left in
        // the write buffer.
        delivered = socket_->waitForBytesWritten(kConnectTimeoutMs) || socket_->bytesToWrite() == 0;
        socket_->disconnectFromServer();
        if (socket_->state() != QLocalSocket::UnconnectedState)
            socket_->waitForDisconnected(kConnectTimeoutMs);
    }
    socket_.reset();
    return delivered;
}

void CInstanceChecker::HoldRaises() {
    ++g_raiseHolds;
}

void CInstanceChecker::ReleaseRaises() {
    // Only the release that brings the count to zero replays the pending raise; releases at zero
    // change nothing.
    if (g_raiseHolds > 0 && --g_raiseHolds == 0 && g_pendingRaise) {
        QWidget* w = g_pendingRaise;
        g_pendingRaise = nullptr;
        RaiseWindow(w);
    }
}

bool CInstanceChecker::RaisePending() {
    return g_pendingRaise != nullptr;
}
