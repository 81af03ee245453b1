#pragma once
// A secret service of the test's own: gnome-keyring-daemon serving the
// freedesktop secret service on a private session bus, with its keyrings, its
// runtime folder and its home in a temporary folder, so a user's keyring is
// neither used nor touched. Its login collection is made and unlocked with a
// password of its own, as a desktop login would.
//   int main(...) {
//       SecretService secrets;                 // before anything opens the session bus
//       if (!secrets.start()) ...;             // bus, keyring, and the name on the bus
//       secrets.useInThisProcess();            // DBUS_SESSION_BUS_ADDRESS points at it
//       QGuiApplication app(...); ...
//   }
//   secrets.lookup("key")                      // what it holds for service "qor" and that key
//   secrets.pause(); secrets.resume();         // it takes calls and answers none, and again
//   secrets.lock();                            // the login collection locked: opening needs a prompt
//   secrets.environment()                      // for a child process on its bus
//   SecretService bare(SecretService::busOnly);      // a private bus without a secret service
//   SecretService::withoutBus()                      // an environment with no session bus at all
//
// The bus and the keyring end with this process and never before: GLib's
// connection to the session bus, which libsecret (and so QtKeychain) uses,
// ends the whole process with SIGTERM when the bus goes away, so stopping them
// from a destructor could fail a test that passed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class SecretService
{
public:
    enum Kind { keyring, busOnly };

    explicit SecretService(Kind kind = keyring) : m_kind(kind) {}
    SecretService(const SecretService&) = delete;
    SecretService& operator=(const SecretService&) = delete;

    bool start()
    {
        for (const char* tool : {"dbus-daemon", "gnome-keyring-daemon", "gdbus", "secret-tool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return fail(QStringLiteral("%1 is missing; scripts/setup-deps installs it").arg(tool));
        }
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        for (const char* folder : {"run", "home"}) {
            QDir(m_dir.path()).mkdir(QString::fromLatin1(folder));
            QFile::setPermissions(m_dir.filePath(QString::fromLatin1(folder)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (!startBus())
            return false;
        if (m_kind == busOnly)
            return true;
        if (!startKeyring())
            return false;
        // Ready once the name is on the bus, and then the login collection is
        // the default one and open (the daemon unlocks it before it takes the
        // name; a daemon that did otherwise would fail here, not in a test).
        if (!gdbus({"wait", "--session", "--timeout", "60", "org.freedesktop.secrets"}))
            return fail(QStringLiteral("org.freedesktop.secrets did not appear on the bus: ") + log());
        const auto alias
            = gdbus({"call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
                     "/org/freedesktop/secrets", "--method", "org.freedesktop.Secret.Service.ReadAlias", "default"});
        if (!alias || !alias->contains("/org/freedesktop/secrets/collection/login"))
            return fail(QStringLiteral("the login collection is not the default one: ") + log());
        if (locked() != false)
            return fail(QStringLiteral("the login collection is not open: ") + log());
        return true;
    }

    QString address() const { return m_address; }
    QString error() const { return m_error; }
    pid_t keyringPid() const { return m_keyring; }

    // Points this process's session bus at this one (before anything opens it).
    void useInThisProcess() const
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("run")).toUtf8());
    }

    // A child process's environment on this bus, and on nothing of the
    // desktop's (no display either: D-Bus could find the desktop's bus there).
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = withoutBus();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        return env;
    }

    // No session bus at all: no address, and a runtime folder without the
    // "bus" socket that GLib would otherwise try.
    static QProcessEnvironment withoutBus()
    {
        static QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        return env;
    }

    // The token it holds for service "qor" and this key; none when it holds none.
    std::optional<QString> lookup(const QString& key) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("secret-tool"), {"lookup", "user", key, "server", "qor"});
        if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // Stops the keyring: calls reach it and wait, unanswered, until it resumes.
    bool pause() const { return m_keyring > 0 && kill(m_keyring, SIGSTOP) == 0; }
    bool resume() const { return m_keyring > 0 && kill(m_keyring, SIGCONT) == 0; }

    // Locks the login collection, as a screen lock or the keyring's own
    // time-out would; only its password, typed into a prompt, opens it again.
    bool lock() const
    {
        return gdbus({"call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
                      "/org/freedesktop/secrets", "--method", "org.freedesktop.Secret.Service.Lock",
                      "['/org/freedesktop/secrets/collection/login']"})
            && locked() == true;
    }
    std::optional<bool> locked() const
    {
        const auto reply
            = gdbus({"call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
                     "/org/freedesktop/secrets/collection/login", "--method", "org.freedesktop.DBus.Properties.Get",
                     "org.freedesktop.Secret.Collection", "Locked"});
        if (!reply)
            return std::nullopt;
        return reply->contains("true");
    }

    // What the bus and the keyring wrote, for a failure message.
    QString log() const
    {
        QFile file(m_dir.filePath(QStringLiteral("daemons.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).right(2000) : QString();
    }

private:
    bool startBus()
    {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write the bus configuration"));
        // The session bus's rules without its service folders: nothing starts
        // on demand, so what answers is only what the test started.
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_dir.filePath(QStringLiteral("run/bus")))
                       .toUtf8());
        file.close();
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return fail(QStringLiteral("no pipe"));
        const pid_t bus = spawn({"dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"},
                                QProcessEnvironment::systemEnvironment(), -1, out[1]);
        close(out[1]);
        // It prints its address once it listens.
        QByteArray line;
        pollfd readable{out[0], POLLIN, 0};
        char c = 0;
        while (!line.endsWith('\n') && poll(&readable, 1, 60000) == 1 && read(out[0], &c, 1) == 1)
            line += c;
        close(out[0]);
        m_address = QString::fromUtf8(line).trimmed();
        if (bus <= 0 || m_address.isEmpty())
            return fail(QStringLiteral("dbus-daemon did not start: ") + log());
        return true;
    }

    bool startKeyring()
    {
        int in[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return fail(QStringLiteral("no pipe"));
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("home/.local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
        m_keyring = spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"}, env, in[0], -1);
        close(in[0]);
        // The login password on its standard input, then the end of it.
        const QByteArray password("qor test keyring");
        const bool written = write(in[1], password.constData(), password.size()) == password.size();
        close(in[1]);
        if (m_keyring <= 0 || !written)
            return fail(QStringLiteral("gnome-keyring-daemon did not start: ") + log());
        return true;
    }

    // Starts a program that gets SIGTERM when this process ends; its output
    // goes to daemons.log unless `out` is given.
    pid_t spawn(const QStringList& command, const QProcessEnvironment& env, int in, int out) const
    {
        const QByteArray program = QFile::encodeName(QStandardPaths::findExecutable(command.first()));
        const QByteArray logName = QFile::encodeName(m_dir.filePath(QStringLiteral("daemons.log")));
        QByteArrayList args, vars;
        for (const QString& a : command)
            args << a.toLocal8Bit();
        for (const QString& v : env.toStringList())
            vars << v.toLocal8Bit();
        std::vector<char*> argv, envp;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray& v : vars)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        const int log = open(logName.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            // Only async-signal-safe calls until exec.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            dup2(in >= 0 ? in : null, 0);
            dup2(out >= 0 ? out : log, 1);
            dup2(log, 2);
            execve(program.constData(), argv.data(), envp.data());
            _exit(127);
        }
        close(log);
        close(null);
        return pid;
    }

    std::optional<QByteArray> gdbus(const QStringList& arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("gdbus"), arguments);
        if (!tool.waitForFinished(90000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return tool.readAllStandardOutput();
    }

    bool fail(const QString& why)
    {
        m_error = why;
        return false;
    }

    Kind m_kind;
    QTemporaryDir m_dir;
    QString m_address;
    pid_t m_keyring = 0;
    QString m_error;
};
