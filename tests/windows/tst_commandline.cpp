// The command line as the module receives it: Windows splits it, the program
// path goes, each argument is turned into UTF-8, and one that is not valid
// UTF-16 arrives as an empty text in its place. The whole road is taken: this
// program starts itself with each command line and its second self reports
// what it read from GetCommandLineW.
#include "check.h"
#include "commandline.h"
#include "versionblock.h"

#include <fstream>
#include <iterator>
#include <vector>
#include <windows.h>

namespace {

using Arguments = std::vector<std::string>;

// Words are written one a line, in hex, so that any byte survives the trip.
std::string hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string shownList(const Arguments& arguments)
{
    std::string out = "[";
    for (const std::string& a : arguments)
        out += (out.size() > 1 ? ", " : "") + shown(a);
    return out + "]";
}

int reportArguments(const wchar_t* reportFile)
{
    std::ofstream report(reportFile, std::ios::binary);
    for (const std::string& argument : commandLineArguments(GetCommandLineW()))
        report << hex(argument) << '\n';
    return report ? 0 : 1;
}

// Starts this program with `tail` after its path and returns what it read.
Arguments argumentsSeenBy(const std::wstring& tail)
{
    wchar_t reportFile[MAX_PATH];
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"arg", 0, reportFile);
    SetEnvironmentVariableW(L"QOR_ARGUMENTS_REPORT", reportFile);

    std::wstring line = L"\"" + programFile() + L"\" " + tail;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    Arguments seen;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        checkFailed(__FILE__, __LINE__, "cannot start the program again");
        return seen;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CHECK_EQ(code, 0ul);

    std::ifstream report(reportFile, std::ios::binary);
    std::string word;
    while (std::getline(report, word)) {
        std::string bytes;
        for (size_t i = 0; i + 1 < word.size(); i += 2)
            bytes += static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16));
        seen.push_back(bytes);
    }
    report.close();
    DeleteFileW(reportFile);
    return seen;
}

void conversion()
{
    struct Case
    {
        std::wstring utf16;
        std::string utf8; // empty: refused
    };
    const Case cases[] = {
        {L"", ""},
        {L"--route=home", "--route=home"},
        {L"\x00fc"
         L"n\x00ef",
         "\xc3\xbcn\xc3\xaf"},
        {L"\x65e5\x672c", "\xe6\x97\xa5\xe6\x9c\xac"},
        {L"\xd83d\xde00", "\xf0\x9f\x98\x80"}, // a pair: one character
        {L"a\xd800"
         L"b",
         ""},                                               // high surrogate alone
        {L"a\xdc00", ""},                                   // low surrogate alone
        {L"\xde00\xd83d", ""},                              // the pair the wrong way round
        {L"\xd83d", ""},                                    // a high one at the end
        {std::wstring(L"a\0b", 3), std::string("a\0b", 3)}, // the length counts, not a zero
    };
    for (const Case& c : cases)
        CHECK_EQ(utf8FromUtf16(c.utf16), c.utf8);
}

void wholeRoad()
{
    struct Case
    {
        std::wstring tail;
        Arguments expected;
    };
    const Case cases[] = {
        {L"", {}},
        {L"--route home \"two words\" \"\"", {"--route", "home", "two words", ""}},
        {L"\x00fcn\x00ef \xd83d\xde00", {"\xc3\xbcn\xc3\xaf", "\xf0\x9f\x98\x80"}},
        // A broken argument is emptied in its place; the ones around it arrive.
        {L"first a\xd800"
         L"b last",
         {"first", "", "last"}},
        {L"\xdc00 \"x \xdbff\" \xde00\xd83d ok", {"", "", "", "ok"}},
        {L"say\\\"it\\\" C:\\dir\\", {"say\"it\"", "C:\\dir\\"}},
    };
    for (const Case& c : cases) {
        const Arguments seen = argumentsSeenBy(c.tail);
        if (seen != c.expected)
            checkFailed(__FILE__, __LINE__,
                        "command line " + shown(c.tail) + " gave " + shownList(seen) + ", expected "
                            + shownList(c.expected));
    }
}

} // namespace

int wmain()
{
    wchar_t reportFile[MAX_PATH];
    if (GetEnvironmentVariableW(L"QOR_ARGUMENTS_REPORT", reportFile, MAX_PATH) > 0)
        return reportArguments(reportFile);
    conversion();
    wholeRoad();
    return checkFailures;
}
