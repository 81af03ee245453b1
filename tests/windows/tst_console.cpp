// A graphical program, like qor.exe, that sets up its console as qor.exe does,
// writes through every standard stream and reports how it started to the file
// named by QOR_CONSOLE_REPORT: how it got its console, whether its output is a
// console, and whether its own console shows what it wrote. tst_consolehost
// starts it in each situation.
#include "console.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <windows.h>

namespace {

// Whether the console this program is on shows all four lines.
bool consoleShowsOutput()
{
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwCursorPosition.Y + 1);
    std::string text(cells, ' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterA(console, text.data(), cells, COORD{0, 0}, &read);
    CloseHandle(console);
    for (const char* line : {"out: printf", "out: cout", "err: fprintf", "err: cerr"})
        if (text.find(line) == std::string::npos)
            return false;
    return true;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const ConsoleOrigin origin = setUpConsole();

    std::printf("out: printf\n");
    std::cout << "out: cout" << std::endl;
    std::fprintf(stderr, "err: fprintf\n");
    std::cerr << "err: cerr" << std::endl;
    std::fflush(stdout);

    DWORD mode = 0;
    const bool outputIsConsole = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
    const char* originName = origin == ConsoleOrigin::parent ? "parent"
        : origin == ConsoleOrigin::created                   ? "created"
                                                             : "none";
    wchar_t reportFile[MAX_PATH];
    if (GetEnvironmentVariableW(L"QOR_CONSOLE_REPORT", reportFile, MAX_PATH) == 0)
        return 2;
    FILE* report = _wfopen(reportFile, L"w");
    if (!report)
        return 2;
    std::fprintf(report, "%s %s %s", originName, outputIsConsole ? "console" : "no-console",
                 consoleShowsOutput() ? "shown" : "not-shown");
    std::fclose(report);
    return 0;
}
