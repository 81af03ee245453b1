#pragma once

#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One qor runs per user and profile. The first start holds a lock file and
// listens on a local socket next to it; a later start finds the lock taken,
// hands its command line to the first over the socket and ends. Two starts at
// the same moment are settled by the lock: only one can take it. A lock whose
// process is gone is stale and taken over, and the socket such a process
// left behind is removed before listening, so a crash never blocks a start.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        First,      // this process runs: it holds the lock and (normally) serves later starts
        HandedOver, // the running one took the arguments; this process ends
        Unanswered, // another one holds the lock but does not take the arguments
    };

    // `folder` holds the lock and the socket (made owner-only); `key` names
    // them, one per user and profile (see keyFor()).
    SingleInstance(const QString& folder, const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The folder for the current profile: the runtime folder
    // ($XDG_RUNTIME_DIR/qor-instance) when it is the user's alone, else a
    // private folder inside the profile's (or the user's) data folder.
    static QString defaultFolder();
    // The name of the profile's lock and socket: "user" without a profile,
    // else a digest of the profile folder's path.
    static QString keyFor(const QString& profileRoot);

    // Takes the lock, or hands `args` to the process that holds it. While the
    // holder is still starting (its socket not listening yet) it is asked
    // again until `timeoutMs` has passed.
    Outcome start(const QStringList& args, int timeoutMs = 10000);

    QString socketPath() const { return m_socketPath; }
    QString lockPath() const { return m_lockPath; }
    bool serving() const;

    // The largest message a later start may send: a command line, not a file.
    static constexpr qint64 kMaxMessageBytes = 256 * 1024;

signals:
    // A later start's command line (after the program path), as it gave it.
    void argumentsReceived(const QStringList& args);

private:
    bool listen();
    enum class HandOver { Taken, NoServer, NoAnswer };
    HandOver handOver(const QStringList& args, int timeoutMs);
    void serve(QLocalSocket* socket);

    QString m_socketPath;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
