#pragma once
// A sound server of the test's own, for recording without hardware: a null
// output with a 440 Hz tone played into it, whose monitor is handed on as the
// default microphone (Qt lists no monitor as an input). Everything it keeps
// lives in its own folder, so a user's sound server is neither used nor
// disturbed. Start it before the first use of QtMultimedia in the process.
//   SoundServer sound;
//   QVERIFY2(sound.start(), qPrintable(sound.error()));
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class SoundServer
{
public:
    ~SoundServer()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            return fail(QStringLiteral("pulseaudio or pactl is missing; scripts/setup-deps installs them"));
        if (!m_runtime.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString socket = m_runtime.filePath(QStringLiteral("native"));
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_runtime.path()); // its cookie and state
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(program,
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
                        "--log-level=error",
                        QStringLiteral("-Lmodule-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
                        "-Lmodule-null-sink sink_name=tone rate=44100 channels=2",
                        "-Lmodule-sine sink=tone frequency=440",
                        "-Lmodule-remap-source master=tone.monitor source_name=microphone"});
        if (!m_daemon.waitForStarted())
            return fail(QStringLiteral("pulseaudio did not start"));
        // Ready once it answers.
        QElapsedTimer waited;
        waited.start();
        while (!run(QStringLiteral("pactl"), {"info"})) {
            if (waited.elapsed() > 30000 || m_daemon.state() == QProcess::NotRunning)
                return fail(QStringLiteral("pulseaudio does not answer"));
            QTest::qWait(100);
        }
        if (!run(QStringLiteral("pactl"), {"set-default-source", "microphone"}))
            return fail(QStringLiteral("the microphone could not be chosen"));
        return true;
    }

    QString folder() const { return m_runtime.path(); }
    QString error() const { return m_error; }

    // The output of a tool that succeeded; none when it failed or is missing.
    static std::optional<QByteArray> run(const QString& program, const QStringList& arguments, bool errorOutput = false)
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return std::nullopt;
        QProcess p;
        p.start(path, arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return errorOutput ? p.readAllStandardError() : p.readAllStandardOutput();
    }

private:
    bool fail(const QString& why)
    {
        m_error = why;
        return false;
    }

    QTemporaryDir m_runtime;
    QProcess m_daemon;
    QString m_error;
};
