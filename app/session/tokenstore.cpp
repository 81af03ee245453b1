#include "session/tokenstore.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <coroutine>
#include <deque>
#include <utility>

#ifdef QOR_HAVE_KEYCHAIN
#include <QCoroSignal>
#include <qt6keychain/keychain.h>
#endif
#if defined(QOR_HAVE_KEYCHAIN) && defined(QOR_HAVE_DBUS) && defined(Q_OS_LINUX)
#define QOR_PROBE_SECRET_SERVICE
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#endif

namespace tokenstore {
namespace {

using std::chrono::milliseconds;

// Long enough for a keyring that answers (a few tens of milliseconds, even for
// its first request), short enough not to be noticed on top of the splash.
milliseconds g_timeout{2000};

milliseconds left(const QDeadlineTimer& deadline)
{
    return milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}

#ifdef QOR_PROBE_SECRET_SERVICE
const QString kSecrets = QStringLiteral("org.freedesktop.secrets");

QCoro::Task<QDBusMessage> call(QDBusMessage message, QDeadlineTimer deadline)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusPendingCallWatcher watcher(bus.asyncCall(message, int(std::max<qint64>(1, left(deadline).count()))));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

QString failure(const QDBusMessage& reply)
{
    return reply.errorMessage().isEmpty() ? QStringLiteral("no reply from the secret service") : reply.errorMessage();
}

// Why the secret service cannot take a token without a prompt; empty when it
// can. QtKeychain would otherwise have the service ask for the keyring's
// password (a locked default collection) or for a new one (none yet) in a
// window of its own, and a read from a locked collection even reports "not
// found".
QCoro::Task<QString> whyClosed(QDeadlineTimer deadline)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        const QString error = QDBusConnection::sessionBus().lastError().message();
        co_return error.isEmpty() ? QStringLiteral("no session bus") : error;
    }
    QDBusMessage alias
        = QDBusMessage::createMethodCall(kSecrets, QStringLiteral("/org/freedesktop/secrets"),
                                         QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("ReadAlias"));
    alias << QStringLiteral("default");
    const QDBusMessage collection = co_await call(alias, deadline);
    if (collection.type() != QDBusMessage::ReplyMessage)
        co_return failure(collection);
    const QString path = qdbus_cast<QDBusObjectPath>(collection.arguments().value(0)).path();
    if (path.isEmpty() || path == QLatin1String("/"))
        co_return QStringLiteral("the secret service has no default collection");
    QDBusMessage get = QDBusMessage::createMethodCall(kSecrets, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage locked = co_await call(get, deadline);
    if (locked.type() != QDBusMessage::ReplyMessage)
        co_return failure(locked);
    if (qdbus_cast<QDBusVariant>(locked.arguments().value(0)).variant().toBool())
        co_return QStringLiteral("its default collection is locked");
    co_return QString();
}
#endif

#ifdef QOR_HAVE_KEYCHAIN
// Operations reach the store one at a time, in the order they were asked for:
// a sign-out's removal never overtakes the sign-in before it, nor the other way
// round. Each waits for its turn within its own time-out, which ends no sooner
// than those of the operations ahead of it.
bool g_busy = false;
std::deque<std::coroutine_handle<>> g_waiting;

struct Turn
{
    bool await_ready() const noexcept { return !std::exchange(g_busy, true); }
    void await_suspend(std::coroutine_handle<> waiting) { g_waiting.push_back(waiting); }
    void await_resume() const noexcept {}
};

void passTurn()
{
    if (g_waiting.empty()) {
        g_busy = false;
        return;
    }
    const std::coroutine_handle<> next = g_waiting.front();
    g_waiting.pop_front();
    // From the event loop, not from inside the operation that just ended.
    QTimer::singleShot(0, [next] { next.resume(); });
}

// Runs a job to its end or the deadline. A job given up on keeps running inside
// QtKeychain, which still holds it, and deletes itself when it ends.
QCoro::Task<Reply> runNow(QKeychain::Job* job, QDeadlineTimer deadline)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // the settings file is our fallback, decided by the caller
#ifdef QOR_PROBE_SECRET_SERVICE
    if (const QString closed = co_await whyClosed(deadline); !closed.isEmpty()) {
        delete job;
        co_return Reply{Answer::unavailable, {}, closed};
    }
#endif
    auto finished = qCoro(job, &QKeychain::Job::finished, left(deadline));
    job->start();
    if (!co_await std::move(finished)) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return Reply{Answer::unavailable, {}, QStringLiteral("no answer within %1 ms").arg(g_timeout.count())};
    }
    job->deleteLater();
    switch (job->error()) {
    case QKeychain::NoError:
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
            co_return Reply{read->textData().isEmpty() ? Answer::absent : Answer::done, read->textData(), {}};
        co_return Reply{Answer::done, {}, {}};
    case QKeychain::EntryNotFound:
        co_return Reply{qobject_cast<QKeychain::DeletePasswordJob*>(job) ? Answer::done : Answer::absent, {}, {}};
    default:
        co_return Reply{Answer::unavailable, {}, job->errorString()};
    }
}

QCoro::Task<Reply> run(QKeychain::Job* job)
{
    const QDeadlineTimer deadline(g_timeout);
    co_await Turn{};
    const Reply reply = co_await runNow(job, deadline);
    passTurn();
    co_return reply;
}
#endif

} // namespace

QString service()
{
    return QStringLiteral("qor");
}

milliseconds timeout()
{
    return g_timeout;
}

void setTimeout(milliseconds timeout)
{
    g_timeout = timeout;
}

#ifdef QOR_HAVE_KEYCHAIN
QCoro::Task<Reply> read(QString key)
{
    auto* job = new QKeychain::ReadPasswordJob(service());
    job->setKey(key);
    co_return co_await run(job);
}

QCoro::Task<Reply> write(QString key, QString token)
{
    auto* job = new QKeychain::WritePasswordJob(service());
    job->setKey(key);
    job->setTextData(token);
    co_return co_await run(job);
}

QCoro::Task<Reply> remove(QString key)
{
    auto* job = new QKeychain::DeletePasswordJob(service());
    job->setKey(key);
    co_return co_await run(job);
}
#else
// A build without QtKeychain (a platform where it was not found) keeps the
// token in the settings file.
namespace {
Reply none()
{
    return {Answer::unavailable, {}, QStringLiteral("this build has no secret store")};
}
} // namespace
QCoro::Task<Reply> read(QString)
{
    co_return none();
}
QCoro::Task<Reply> write(QString, QString)
{
    co_return none();
}
QCoro::Task<Reply> remove(QString)
{
    co_return none();
}
#endif

} // namespace tokenstore
