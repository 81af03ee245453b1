/*
 * Splits a wide command line with the shell's own parser and converts each word after the first to
 * UTF-8; a word that cannot be converted keeps its place as an empty string.
 */
#include "commandline.h"

#include <windows.h>
// shellapi.h needs the types of windows.h
#include <shellapi.h>

std::string utf8FromUtf16(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int wideLength = static_cast<int>(text.size());
    // This call only measures. The input length is explicit, so no closing zero is counted: a lone
    // euro sign gives 3.
    const int length
        = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), wideLength, utf8.data(), length, nullptr,
                            nullptr)
        != length)
        return {};
    return utf8;
}

std::vector<std::string> commandLineArguments(const wchar_t* commandLine)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(commandLine, &count);
    if (!words)
        return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromUtf16(words[i]));
    LocalFree(words);
    return arguments;
}
