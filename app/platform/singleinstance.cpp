#include "platform/singleinstance.h"

#include "core/logcategories.h"
#include "core/paths.h"
#include "core/privatefiles.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

const QString kArguments = QStringLiteral("arguments");
// Lets the running window take the focus under Wayland, whose compositor only
// hands it to a window that shows the token of the start the user made.
const QString kActivationToken = QStringLiteral("activation_token");
const QByteArray kTaken = QByteArrayLiteral("ok\n");
// A later start that connected but says nothing is let go after this long.
constexpr int kServeTimeoutMs = 5000;
// Between two attempts of a start that finds the first one still starting.
constexpr int kRetryMs = 50;

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key, QObject* parent)
    : QObject(parent),
      m_socketPath(QDir(folder).filePath(key + QStringLiteral(".socket"))),
      m_lockPath(QDir(folder).filePath(key + QStringLiteral(".lock")))
{}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: a start that takes the lock next must
    // not find the socket of a process that is leaving.
    if (m_server)
        m_server->close();
    delete m_server;
    m_lock.reset();
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && privatefiles::isPrivateFolder(runtime))
        return QDir(runtime).filePath(QStringLiteral("qor-instance"));
    return QDir(paths::appData()).filePath(QStringLiteral("instance"));
}

QString SingleInstance::keyFor(const QString& profileRoot)
{
    if (profileRoot.isEmpty())
        return QStringLiteral("user");
    // The same folder by any spelling (a link, a trailing slash) is one profile.
    const QFileInfo info(profileRoot);
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("profile-") + QString::fromLatin1(digest.left(24));
}

bool SingleInstance::serving() const
{
    return m_server && m_server->isListening();
}

SingleInstance::Outcome SingleInstance::start(const QStringList& args, int timeoutMs)
{
    const QString folder = QFileInfo(m_lockPath).absolutePath();
    if (!privatefiles::makeFolder(folder) || !privatefiles::isPrivateFolder(folder)) {
        // A socket in a folder others may enter could be answered by anyone.
        qCWarning(lcInstance).noquote() << "no private folder for the instance lock at" << folder
                                        << "- this start runs on its own";
        return Outcome::First;
    }
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Only a process that is gone leaves its lock behind; a lock is never
    // stale by its age alone, however long the first one has been running.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (m_lock->tryLock(0)) {
            listen();
            return Outcome::First;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcInstance).noquote()
                << "cannot take the instance lock" << m_lockPath << "- this start runs on its own";
            m_lock.reset();
            return Outcome::First;
        }
        switch (handOver(args, int(qMax<qint64>(deadline.remainingTime(), 0)))) {
        case HandOver::Taken:
            m_lock.reset();
            return Outcome::HandedOver;
        case HandOver::NoAnswer:
            m_lock.reset();
            return Outcome::Unanswered;
        case HandOver::NoServer:
            break; // still starting, or just gone: the lock is tried again
        }
        if (deadline.hasExpired()) {
            m_lock.reset();
            return Outcome::Unanswered;
        }
        QThread::msleep(kRetryMs);
    }
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket file there is one a crashed process left.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        // Without a socket later starts could not reach this one and would
        // wait for it: the lock goes too, and each start runs on its own.
        qCWarning(lcInstance).noquote() << "cannot listen at" << m_socketPath << ":" << m_server->errorString()
                                        << "- later starts run on their own";
        delete m_server;
        m_server = nullptr;
        m_lock.reset();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    qCDebug(lcInstance).noquote() << "later starts are taken at" << m_socketPath;
    return true;
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& args, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(qMin(timeoutMs, 1000)))
        return HandOver::NoServer;
    QJsonObject message{{kArguments, QJsonArray::fromStringList(args)}};
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        if (const QString token = qEnvironmentVariable(name); !token.isEmpty()) {
            message.insert(kActivationToken, token);
            break;
        }
    }
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(qMax(timeoutMs, 1000)))
        return HandOver::NoAnswer;
    // The first one is told at once, but its event loop may be busy with its
    // own start: its answer is awaited for the rest of the time.
    QByteArray reply;
    const QDeadlineTimer deadline(qMax(timeoutMs, 1000));
    while (!reply.contains('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
            break;
        reply += socket.readAll();
    }
    return reply == kTaken ? HandOver::Taken : HandOver::NoAnswer;
}

void SingleInstance::serve(QLocalSocket* socket)
{
    socket->setParent(this);
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, [socket] {
        qCWarning(lcInstance) << "a later start sent no complete command line; it is let go";
        socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    auto readMore = [this, socket, buffer] {
        // Read up to the first line break, never past the limit: whatever a
        // peer sends, it cannot make this process hold more than that.
        *buffer += socket->read(kMaxMessageBytes + 1 - buffer->size());
        const qsizetype end = buffer->indexOf('\n');
        if (end < 0) {
            if (buffer->size() > kMaxMessageBytes) {
                qCWarning(lcInstance) << "a later start sent more than" << kMaxMessageBytes << "bytes; it is let go";
                socket->abort();
            }
            return;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(buffer->left(end), &error);
        buffer->clear();
        const QJsonValue list = doc.object().value(kArguments);
        QStringList args;
        bool valid = error.error == QJsonParseError::NoError && doc.isObject() && list.isArray();
        for (const QJsonValue& v : list.toArray()) {
            valid = valid && v.isString();
            args << v.toString();
        }
        if (!valid) {
            qCWarning(lcInstance) << "a later start sent something that is not a command line; it is ignored";
            socket->abort();
            return;
        }
        socket->write(kTaken);
        socket->disconnectFromServer();
        if (const QString token = doc.object().value(kActivationToken).toString(); !token.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        emit argumentsReceived(args);
    };
    connect(socket, &QLocalSocket::readyRead, socket, readMore);
    timeout->start(kServeTimeoutMs);
    if (socket->bytesAvailable() > 0)
        readMore();
}
