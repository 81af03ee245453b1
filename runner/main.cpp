// qor: the desktop program. It holds no application logic: it prepares the
// process, loads the module `app` from data/ next to itself, hands it the
// command line and runs the event loop until the main window closes. This is
// the entry everywhere but on Windows, whose entry is windows/winmain.cpp.
#include "arguments.h"
#include "startup.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QString programDirectory(const char* argv0)
{
#ifdef Q_OS_LINUX
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return self.canonicalFilePath().section(QLatin1Char('/'), 0, -2);
#endif
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

} // namespace

int main(int argc, char** argv)
{
#ifdef Q_OS_UNIX
    // Everything the program writes (its own files, and the caches and
    // profiles that Qt and its plugins keep for it) is the user's alone. Set
    // before Qt starts, so that nothing is ever written with looser rights.
    // The user's own mask is handed on for the programs qor opens for the
    // user (the browser), whose files are the user's business.
    const mode_t userMask = ::umask(077);
    if (!qEnvironmentVariableIsSet("QOR_USER_UMASK"))
        qputenv("QOR_USER_UMASK", QByteArray::number(uint(userMask), 8));
#endif
    Startup startup;
    startup.arguments = moduleArguments(argc, argv);
    startup.programDir = programDirectory(argv[0]);
    startup.version = QStringLiteral(QOR_VERSION_NAME "+%1").arg(QOR_VERSION_CODE);
    return runProgram(argc, argv, startup);
}
