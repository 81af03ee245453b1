#include "console.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace {

// Whether a C stream already leads somewhere: a program started with
// redirected output has a file or a pipe behind it, one started from the
// desktop has nothing.
bool leadsSomewhere(FILE* stream)
{
    const int fd = _fileno(stream);
    if (fd < 0)
        return false;
    const intptr_t handle = _get_osfhandle(fd);
    if (handle == -1 || handle == -2)
        return false;
    return GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN;
}

void reopenOnConsole(FILE* stream, DWORD stdHandle)
{
    if (leadsSomewhere(stream))
        return;
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
        // Some runtimes refuse to reopen a stream that never had a descriptor:
        // give the stream's descriptor the console instead.
        const int console = _open("CONOUT$", _O_WRONLY | _O_TEXT);
        if (console < 0)
            return;
        _dup2(console, stdHandle == STD_OUTPUT_HANDLE ? 1 : 2);
        _close(console);
    }
    setvbuf(stream, nullptr, _IONBF, 0);
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    if (handle != -1 && handle != -2)
        SetStdHandle(stdHandle, reinterpret_cast<HANDLE>(handle));
}

void reopenStandardStreams()
{
    reopenOnConsole(stdout, STD_OUTPUT_HANDLE);
    reopenOnConsole(stderr, STD_ERROR_HANDLE);
    // The C++ streams write through the C ones again.
    std::ios::sync_with_stdio();
    std::cout.clear();
    std::cerr.clear();
}

} // namespace

ConsoleOrigin setUpConsole()
{
    // Refused with "access denied" when the process is on a console already
    // (some starters hand theirs down to graphical programs too): same outcome.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
        reopenStandardStreams();
        return ConsoleOrigin::parent;
    }
    if (!IsDebuggerPresent() || !AllocConsole())
        return ConsoleOrigin::none;
    reopenStandardStreams();
    return ConsoleOrigin::created;
}
