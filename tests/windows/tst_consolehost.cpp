// Starts tst_console.exe (a graphical program) the ways a user or a developer
// does and checks where its output goes:
//   from a console       it writes into that console and makes none of its own
//   from a console, with output redirected to a file: the file keeps it
//   from the desktop     no console at all
//   under a debugger, without a console: a console of its own
#include "check.h"

#include <fstream>
#include <sstream>
#include <string>
#include <windows.h>

namespace {

std::wstring child;
std::wstring reportFile;

std::wstring tempFile(const wchar_t* prefix)
{
    wchar_t folder[MAX_PATH];
    wchar_t file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, prefix, 0, file);
    return file;
}

std::string fileText(const std::wstring& file)
{
    std::ifstream in(file.c_str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the child to its end, as a debugger when asked, and returns its report.
std::string run(DWORD flags, STARTUPINFOW startup = {}, BOOL inherit = FALSE)
{
    DeleteFileW(reportFile.c_str());
    startup.cb = sizeof(startup);
    std::wstring line = L"\"" + child + L"\"";
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, inherit, flags, nullptr, nullptr, &startup, &process)) {
        checkFailed(__FILE__, __LINE__, "cannot start tst_console.exe");
        return {};
    }
    if (flags & DEBUG_ONLY_THIS_PROCESS) {
        for (bool running = true; running;) {
            DEBUG_EVENT event{};
            if (!WaitForDebugEvent(&event, INFINITE))
                break;
            DWORD status = DBG_CONTINUE;
            if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
                CloseHandle(event.u.CreateProcessInfo.hFile);
            else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile)
                CloseHandle(event.u.LoadDll.hFile);
            else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT
                     && event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
                running = false;
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        }
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CHECK_EQ(code, 0ul);
    return fileText(reportFile);
}

// Everything written to this program's console so far.
std::string consoleText()
{
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwCursorPosition.Y + 1);
    std::string text(cells, ' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterA(console, text.data(), cells, COORD{0, 0}, &read);
    CloseHandle(console);
    text.resize(read);
    return text;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

const char* const lines[] = {"out: printf", "out: cout", "err: fprintf", "err: cerr"};

void fromConsole()
{
    FreeConsole();
    CHECK(AllocConsole());
    CHECK_EQ(run(0), std::string("parent console shown"));
    const std::string text = consoleText();
    for (const char* line : lines)
        if (!contains(text, line))
            checkFailed(__FILE__, __LINE__, std::string("the console lacks ") + shown(line) + ": " + shown(text));
}

void fromConsoleRedirected()
{
    FreeConsole();
    CHECK(AllocConsole());
    const std::wstring outputFile = tempFile(L"out");
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE output = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    CHECK_EQ(run(0, startup, TRUE), std::string("parent no-console not-shown"));
    CloseHandle(output);
    const std::string written = fileText(outputFile);
    for (const char* line : lines)
        if (!contains(written, line))
            checkFailed(__FILE__, __LINE__, std::string("the file lacks ") + shown(line) + ": " + shown(written));
    CHECK(!contains(consoleText(), "out: printf"));
    DeleteFileW(outputFile.c_str());
}

// Started from the desktop or by a debugger, a program has no standard streams
// (this program's own lead to the test run's pipes).
STARTUPINFOW noStreams()
{
    STARTUPINFOW startup{};
    startup.dwFlags = STARTF_USESTDHANDLES;
    return startup;
}

void fromDesktop()
{
    FreeConsole();
    CHECK_EQ(run(DETACHED_PROCESS, noStreams()), std::string("none no-console not-shown"));
}

void underDebugger()
{
    FreeConsole();
    // Wine's C runtime cannot reopen a stream that started without a descriptor
    // (Windows' can), so what the new console shows is not checked here.
    const std::string report = run(DEBUG_ONLY_THIS_PROCESS, noStreams());
    CHECK_EQ(report.substr(0, report.rfind(' ')), std::string("created console"));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tst_consolehost PATH-OF-tst_console.exe\n");
        return 100;
    }
    child = argv[1];
    reportFile = tempFile(L"con");
    SetEnvironmentVariableW(L"QOR_CONSOLE_REPORT", reportFile.c_str());
    fromConsole();
    fromConsoleRedirected();
    fromDesktop();
    underDebugger();
    DeleteFileW(reportFile.c_str());
    return checkFailures;
}
