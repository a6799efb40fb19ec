#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace calderwick {

/// Keeps the application to one running copy per user, as it keeps one signed-in session: two
/// copies would both restore it, and either's rotation or sign-out would end the other's.
///
/// The copy that claims first listens on a local socket that only its user may open. A later
/// copy finds it there, asks it to bring its window forward and is told to exit before it
/// touches the session. A socket file that a crashed copy left behind answers nobody; it is
/// removed and the new copy takes its place. A socket answered by another user's process
/// (a squatter in a shared temporary folder) is never handed over to. GUI thread only.
class InstanceHandover final : public QObject
{
    Q_OBJECT

public:
    enum class Claim
    {
        /// No other copy runs: this one goes on and answers later copies.
        Running,
        /// Another copy of this user runs and was asked to come forward: this one exits.
        HandedOver,
    };

    /// `socketPath` is the socket's absolute path; tests give one of their own.
    explicit InstanceHandover(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);
    ~InstanceHandover() override;

    /// The user's own socket: in $XDG_RUNTIME_DIR when set, else in the temporary folder; the
    /// name carries the user id either way.
    static QString defaultSocketPath();

    /// Hands over to a running copy, or becomes the running copy. Claims of copies starting
    /// at the same moment are taken one after the other. When the socket cannot be set up at
    /// all the copy runs unguarded rather than not at all.
    Claim claim();
    [[nodiscard]] bool isListening() const;

signals:
    /// A later copy asked this one to bring its window forward.
    void activationRequested();

private:
    bool listen();
    void acceptConnections();
    void readRequest(QLocalSocket *client);

    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace calderwick
