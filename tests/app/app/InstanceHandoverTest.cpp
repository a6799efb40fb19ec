/*
 * Tests InstanceHandover's single-instance rule over a Unix socket placed in a fresh temporary
 * folder. The first claim on a path listens and reports Running. Later claims on the same path
 * connect, report HandedOver and make the running copy emit activationRequested once each. A
 * leftover socket file with no listener must not block a new start. The socket must also be closed
 * to group and others, and the default path must be absolute and per user.
 */
#include "Calderwick/app/InstanceHandover.h"
#include "tests/app/ScreenTestSupport.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace calderwick;
using Claim = InstanceHandover::Claim;

namespace {

/// Leaves a socket file at `path` that nothing listens on, as a crashed copy would.
bool leaveStaleSocket(const QString &path)
{
    // Binding creates the socket file; closing the descriptor without listening or unlinking
    // leaves the file behind with nothing accepting on it.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    const bool bound = ::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(descriptor);
    // Returns true only when the bind succeeded and the file is still on disk after the close.
    return bound && QFile::exists(path);
}

} // namespace

class InstanceHandoverTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void laterCopiesHandOverToTheRunningOne();
    void aStaleSocketIsReplaced();
    void theSocketIsTheUsersAlone();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};

void InstanceHandoverTest::init()
{
    // A new folder for each test, so each test's socket path starts free of any file from the
    // previous test.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_path = m_folder->filePath(QStringLiteral("instance.socket"));
}

void InstanceHandoverTest::laterCopiesHandOverToTheRunningOne()
{
    auto first = std::make_unique<InstanceHandover>(m_path);
    QSignalSpy activations(first.get(), &InstanceHandover::activationRequested);
    QCOMPARE(first->claim(), Claim::Running);
    QVERIFY(first->isListening());

    InstanceHandover second(m_path);
    QCOMPARE(second.claim(), Claim::HandedOver);
    QVERIFY(!second.isListening());
    QTRY_COMPARE(activations.size(), 1);

    InstanceHandover third(m_path);
    QCOMPARE(third.claim(), Claim::HandedOver);
    QTRY_COMPARE(activations.size(), 2);

    // Once the running copy quits, the next start runs.
    first.reset();
    InstanceHandover fourth(m_path);
    QCOMPARE(fourth.claim(), Claim::Running);
    QVERIFY(fourth.isListening());
}

void InstanceHandoverTest::aStaleSocketIsReplaced()
{
    QVERIFY(leaveStaleSocket(m_path));
    InstanceHandover restarted(m_path);
    QSignalSpy activations(&restarted, &InstanceHandover::activationRequested);
    QCOMPARE(restarted.claim(), Claim::Running);
    QVERIFY(restarted.isListening());

    InstanceHandover later(m_path);
    QCOMPARE(later.claim(), Claim::HandedOver);
    QTRY_COMPARE(activations.size(), 1);
}

void InstanceHandoverTest::theSocketIsTheUsersAlone()
{
    InstanceHandover running(m_path);
    QCOMPARE(running.claim(), Claim::Running);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Masking out the owner bits leaves only group and other bits; any one left set fails the
    // comparison.
    QCOMPARE(QFile::permissions(m_path) & others, QFile::Permissions());
    QVERIFY(QFile::permissions(m_path) & QFile::WriteOwner);

    const QString path = InstanceHandover::defaultSocketPath();
    // The default path contains the numeric user id, so two users on one machine get different
    // sockets.
    QVERIFY2(path.contains(QString::number(getuid())), qPrintable(path));
    QVERIFY(path.startsWith(QLatin1Char('/')));
}

CALDERWICK_SCREEN_TEST(InstanceHandoverTest)
#include "InstanceHandoverTest.moc"
