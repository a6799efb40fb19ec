#include "InstanceHandover.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace calderwick {

namespace {

constexpr int kWaitMilliseconds = 2000;
const QByteArray kActivateRequest = QByteArrayLiteral("activate\n");

/// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                      &length) == 0 &&
           credentials.uid == getuid();
}

} // namespace

InstanceHandover::InstanceHandover(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

InstanceHandover::~InstanceHandover() = default;

QString InstanceHandover::defaultSocketPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).isAbsolute())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("calderwick-%1.socket").arg(getuid()));
}

InstanceHandover::Claim InstanceHandover::claim()
{
    // Between looking for a running copy and listening in its place no other copy may do the
    // same, or both would remove each other's socket and run side by side.
    QLockFile claiming(m_socketPath + QStringLiteral(".lock"));
    claiming.tryLock(kWaitMilliseconds);
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (socket.waitForConnected(kWaitMilliseconds)) {
        // Whatever answers keeps the socket: a copy of ours, even one too busy to read the
        // request, is never run beside; another user's process is never told anything.
        if (!peerIsThisUser(socket))
            return Claim::Running;
        socket.write(kActivateRequest);
        socket.waitForBytesWritten(kWaitMilliseconds);
        return Claim::HandedOver;
    }
    if (listen())
        return Claim::Running;
    // A socket nobody listens on: a copy that crashed left it behind.
    if (socket.error() == QLocalSocket::ConnectionRefusedError && QLocalServer::removeServer(m_socketPath))
        listen();
    return Claim::Running;
}

bool InstanceHandover::isListening() const
{
    return m_server && m_server->isListening();
}

bool InstanceHandover::listen()
{
    auto server = std::make_unique<QLocalServer>();
    // The socket is made owner-only before it takes its name, so no other user ever reaches it.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath))
        return false;
    connect(server.get(), &QLocalServer::newConnection, this, [this] { acceptConnections(); });
    m_server = std::move(server);
    return true;
}

void InstanceHandover::acceptConnections()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (!peerIsThisUser(*client)) {
            client->abort();
            continue;
        }
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readRequest(client); });
        readRequest(client);
    }
}

void InstanceHandover::readRequest(QLocalSocket *client)
{
    if (client->bytesAvailable() < kActivateRequest.size())
        return;
    // One request per connection; anything else ends it unanswered.
    if (client->read(kActivateRequest.size()) == kActivateRequest)
        emit activationRequested();
    client->disconnectFromServer();
}

} // namespace calderwick
