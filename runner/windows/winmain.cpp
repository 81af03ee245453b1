// qor on Windows: the graphical entry. It prepares the process (console, COM),
// reads the command line the Windows way and starts the program as every
// platform does (startup.h). The main window opens at its place for the
// monitor's DPI, follows the user's light/dark choice and appears with its
// first frame. The Win32 work itself is in the Qt-free parts beside this file.
#include "commandline.h"
#include "console.h"
#include "mainwindow.h"
#include "startup.h"
#include "versionblock.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QFileInfo>
#include <QQuickWindow>

#include <windows.h>
// after windows.h, whose types they use
#include <dwmapi.h>
#include <objbase.h>

namespace {

// COM on the UI thread for the whole run, apartment-threaded as dialogs and
// the clipboard need it; released when the run ends.
class ComApartment
{
public:
    ComApartment() : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment()
    {
        if (m_initialised)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_initialised;
};

// Passes the main window's messages on to what follows the system; it looks
// and never swallows one, so Qt keeps its own scale in step on a DPI change.
class SystemFollower : public QObject, public QAbstractNativeEventFilter
{
public:
    SystemFollower(QQuickWindow* window, HWND handle) : QObject(window), m_handle(handle)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (type == "windows_generic_MSG" && msg->hwnd == m_handle)
            followSystemMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
        return false;
    }

private:
    HWND m_handle;
};

void setCloaked(HWND window, bool cloaked)
{
    const BOOL value = cloaked ? TRUE : FALSE;
    DwmSetWindowAttribute(window, DWMWA_CLOAK, &value, sizeof(value));
}

// Placed and themed before anyone sees it; shown, but kept cloaked by the
// window manager until the module's first frame is on it.
void showWithFirstFrame(QQuickWindow* window)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    placeMainWindow(handle);
    applyTitleBarTheme(handle);
    new SystemFollower(window, handle);
    setCloaked(handle, true);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [handle] { setCloaked(handle, false); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->show();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    setUpConsole();
    ComApartment com;

    const std::wstring program = programFile();
    const std::vector<std::string> arguments = commandLineArguments(GetCommandLineW());
    Startup startup;
    for (const std::string& argument : arguments)
        startup.arguments << QString::fromStdString(argument);
    startup.programDir = QFileInfo(QString::fromStdWString(program)).absolutePath();
    // The drawer shows the version that this program's version block carries.
    const std::optional<VersionBlock> block = readVersionBlock(program);
    startup.version = block && !block->productVersionText.empty()
        ? QString::fromStdWString(block->productVersionText)
        : QStringLiteral(QOR_VERSION_NAME "+%1").arg(QOR_VERSION_CODE);
    startup.showMainWindow = &showWithFirstFrame;

    // Qt reads its own options (-platform, ...) from argv, the program path first.
    std::vector<std::string> words{utf8FromUtf16(program)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    return runProgram(argc, argv.data(), startup);
}
