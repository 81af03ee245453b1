// One qor per user and profile, with real processes of the program: a later
// start hands its command line to the running one and ends with 0; other
// profiles run beside it; a crashed one's leftovers block nothing.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/stat.h>

namespace {

// Starts the program as child processes and judges it by exit codes, by its files on disk and by
// what it logs to standard error. Qor launches a process and gathers its output, from which
// socket() and handed() pick the two phrases defined here. Waits for a start to serve also end
// when the process does, so a failed start is reported at once instead of after the full timeout.
// The bad-message rows and the test after them share one running process and must keep their
// order; the other tests start their own.
const QString kServing = QStringLiteral("later starts are taken at ");
// Both phrases must match the program's log text word for word, or socket() and handed() stay
// empty and the waits run out.
const QString kHanded = QStringLiteral("a later start handed over its arguments: ");

// A qor process whose standard error is collected as it comes.
struct Qor
{
    QProcess process;
    // Grows while events are processed, as the QTRY macros do while they wait.
    QString err;

    Qor(const QStringList& args, const QProcessEnvironment& env)
    {
        // Connected before the start so no output is missed. The lambda holds `this`, so a Qor has
        // to stay where it was built.
        QObject::connect(&process, &QProcess::readyReadStandardError,
                         [this] { err += QString::fromUtf8(process.readAllStandardError()); });
        process.setProcessEnvironment(env);
        // Without QOR_BIN there is no program to start, and finished() is true straight away.
        process.start(qEnvironmentVariable("QOR_BIN"), args);
    }
    // Ends the process before the temporary profile goes: the tests declare the folder first, so
    // it is destroyed last.
    ~Qor()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    // The socket path it serves later starts at, once it does.
    QString socket() const { return err.section(kServing, 1).section('\n', 0, 0).trimmed(); }
    // True after an exit, a crash or a failed start alike; exit status and code tell them apart.
    bool finished() const { return process.state() == QProcess::NotRunning; }
    // The command lines later starts handed over to it, in order.
    QList<QStringList> handed() const
    {
        QList<QStringList> out;
        for (const QString& line : err.split('\n')) {
            if (line.contains(kHanded)) {
                // The rest of the line is a JSON array: ["--profile","/p"] becomes the list
                // --profile, /p. A line that has arrived only in part does not parse and gives an
                // empty list, so callers compare with QTRY_COMPARE, which asks again.
                const QJsonArray a = QJsonDocument::fromJson(line.section(kHanded, 1).toUtf8()).array();
                QStringList args;
                for (const auto& v : a)
                    args << v.toString();
                out << args;
            }
        }
        return out;
    }
};

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QProcessEnvironment environment(bool runtime)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Turns on the debug lines that socket() and handed() read, in place of any rules
        // inherited from the caller.
        env.insert("QT_LOGGING_RULES", "qor.instance.debug=true");
        if (runtime) {
            // A folder of the test's own keeps these processes apart from a qor running in the
            // user's session.
            env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        } else {
            // Has to be removed, not just left alone, since the copied environment may hold the
            // session's value.
            env.remove("XDG_RUNTIME_DIR");
        }
        return env;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // Mode 0700, as the XDG base directory specification asks of a runtime folder.
        QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void laterStartHandsOver_data()
    {
        QTest::addColumn<bool>("runtime");
        QTest::newRow("socket in the runtime folder") << true;
        QTest::newRow("no runtime folder: socket in the profile") << false;
    }
    void laterStartHandsOver()
    {
        QFETCH(bool, runtime);
        QTemporaryDir profile;
        const QProcessEnvironment env = environment(runtime);
        Qor first({"--profile", profile.path()}, env);
        QTRY_VERIFY_WITH_TIMEOUT(!first.socket().isEmpty() || first.finished(), 60000);
        QVERIFY2(!first.finished(), qPrintable(first.err));
        const QString socket = first.socket();
        QVERIFY2(socket.startsWith(runtime ? m_runtime.path() + "/qor-instance/" : profile.path() + "/data/instance/"),
                 qPrintable(socket));
        struct stat info;
        // lstat() does not follow links, so a symbolic link to a socket would fail the next check.
        QCOMPARE(::lstat(QFile::encodeName(socket).constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        // No bits for group or others: 0600 & 077 is 0, while 0660 & 077 leaves 060.
        QCOMPARE(info.st_mode & 077, 0u);

        // Spelt another way, the profile is the same one.
        const QStringList args = {"--profile", profile.path() + "/", "plain", "with space", "ünïcödé", "", "--", "-x"};
        Qor second(args, env);
        QTRY_VERIFY_WITH_TIMEOUT(second.finished(), 60000);
        // Checked first because the exit code means something only after a normal exit.
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.process.exitCode() == 0, qPrintable(second.err));
        // The whole list must arrive unchanged, with the empty argument and those after "--". The
        // first process may log it only after the second has ended, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(first.handed(), QList<QStringList>{args}, 10000);
        QVERIFY(!first.finished());
        // The later start left nothing of its own behind.
        QVERIFY(!second.err.contains(kServing));
    }

    void otherProfilesRunBesideIt()
    {
        QTemporaryDir one, two;
        // Both share one runtime folder, so only the profile can make their socket paths differ.
        const QProcessEnvironment env = environment(true);
        Qor a({"--profile", one.path()}, env);
        Qor b({"--profile", two.path()}, env);
        QTRY_VERIFY_WITH_TIMEOUT((!a.socket().isEmpty() || a.finished()) && (!b.socket().isEmpty() || b.finished()),
                                 60000);
        QVERIFY2(!a.finished() && !b.finished(), qPrintable(a.err + b.err));
        QVERIFY(a.socket() != b.socket());
    }

    // Two starts at the same moment: whichever takes the lock runs, the
    // other hands its command line to it.
    void twoStartsAtOnce()
    {
        QTemporaryDir profile;
        const QProcessEnvironment env = environment(false);
        Qor a({"--profile", profile.path(), "from a"}, env);
        Qor b({"--profile", profile.path(), "from b"}, env);
        QTRY_VERIFY_WITH_TIMEOUT(a.finished() || b.finished(), 60000);
        // Had both ended, `a` would count as the ended one and the last check, on `b`, would fail.
        Qor& ended = a.finished() ? a : b;
        Qor& running = a.finished() ? b : a;
        QVERIFY2(ended.process.exitCode() == 0, qPrintable(ended.err));
        const QString from = &ended == &a ? "from a" : "from b";
        QTRY_COMPARE_WITH_TIMEOUT(running.handed(), (QList<QStringList>{{"--profile", profile.path(), from}}), 30000);
        QVERIFY(!running.finished());
    }

    // A killed qor leaves its lock and socket; the next start takes over both,
    // and the start after that reaches it.
    void crashedInstanceBlocksNothing()
    {
        QTemporaryDir profile;
        const QProcessEnvironment env = environment(true);
        QString socket;
        {
            Qor crashed({"--profile", profile.path()}, env);
            QTRY_VERIFY_WITH_TIMEOUT(!crashed.socket().isEmpty() || crashed.finished(), 60000);
            // Read before the kill; the path is needed after this Qor is gone.
            socket = crashed.socket();
            crashed.process.kill();
            // The old process must be gone before the next start looks at its lock.
            QVERIFY(crashed.process.waitForFinished(10000));
        }
        QVERIFY(QFileInfo::exists(socket));
        // The lock lies beside the socket: x.socket gives x.lock.
        QVERIFY(QFileInfo::exists(socket.chopped(QStringLiteral(".socket").size()) + ".lock"));

        Qor next({"--profile", profile.path()}, env);
        QTRY_VERIFY_WITH_TIMEOUT(!next.socket().isEmpty() || next.finished(), 60000);
        QVERIFY2(!next.finished(), qPrintable(next.err));
        // The path depends on the profile, not on the process, so later starts find the successor.
        QCOMPARE(next.socket(), socket);

        Qor later({"--profile", profile.path(), "again"}, env);
        QTRY_VERIFY_WITH_TIMEOUT(later.finished(), 60000);
        QCOMPARE(later.process.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(next.handed(), (QList<QStringList>{{"--profile", profile.path(), "again"}}), 10000);
    }

    // Whatever a peer sends on the socket, the running qor stays, holds no
    // more than a command line's worth, and still takes the next start.
    void badMessagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not JSON") << QByteArray("rm -rf /\n");
        // The key is "args" where "arguments" is expected. The line break is a literal of its own
        // because a raw string would keep \n as two characters.
        QTest::newRow("no argument list") << QByteArray(R"({"args":["x"]})"
                                                        "\n");
        QTest::newRow("a number among the arguments") << QByteArray(R"({"arguments":["x",1]})"
                                                                    "\n");
        // 307200 bytes with no line break: the message never ends, so the program has to give up
        // on its length.
        QTest::newRow("endless line") << QByteArray(300 * 1024, 'a');
    }
    void badMessagesAreRefused()
    {
        QFETCH(QByteArray, message);
        // Started by the first row and kept for the rest, so one process has to survive every
        // message.
        if (!m_target) {
            m_targetProfile = std::make_unique<QTemporaryDir>();
            m_target = std::make_unique<Qor>(QStringList{"--profile", m_targetProfile->path()}, environment(true));
            QTRY_VERIFY_WITH_TIMEOUT(!m_target->socket().isEmpty() || m_target->finished(), 60000);
        }
        QLocalSocket peer;
        peer.connectToServer(m_target->socket());
        QVERIFY(peer.waitForConnected(10000));
        peer.write(message);
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(peer.readAll(), QByteArray()); // no "ok": nothing was taken
        // The output is kept across rows, so this covers the earlier messages too.
        QVERIFY(m_target->handed().isEmpty());
        QVERIFY(!m_target->finished());
    }
    void badMessagesAreRefused_thenAStartStillWorks()
    {
        // Holds only if a row of the test above ran before.
        QVERIFY(m_target);
        Qor later({"--profile", m_targetProfile->path(), "after"}, environment(true));
        QTRY_VERIFY_WITH_TIMEOUT(later.finished(), 60000);
        QCOMPARE(later.process.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_target->handed(),
                                  (QList<QStringList>{{"--profile", m_targetProfile->path(), "after"}}), 10000);
        // Ends the process now, while its profile folder still exists.
        m_target.reset();
    }

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_targetProfile;
    // Declared after both folders, so it is destroyed, and its process killed, before they are
    // removed.
    std::unique_ptr<Qor> m_target;
};

// The test needs an event loop for processes and sockets, but no GUI of its own.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
