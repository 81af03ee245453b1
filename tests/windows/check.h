/*
 * Failed checks are counted and reported without stopping the program. CHECK and CHECK_EQ hand the
 * place and a text to checkFailed, and CHECK_EQ first turns both values into text through the
 * shown overloads. Code after a check runs even if it failed, so it must not rely on the
 * condition.
 */
#pragma once

// The few checks that the Windows test programs need. They run under Wine, with
// no test framework: a failed check prints where and what, and the program's
// exit code is the number of failures.
#include <cstdio>
#include <string>

// Being inline, this is one counter for all source files of a program that include the header.
inline int checkFailures = 0;

inline void checkFailed(const char* file, int line, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: FAIL: %s\n", file, line, what.c_str());
    // Pushes the line out at once, so it is not lost if the program crashes next.
    std::fflush(stderr);
    ++checkFailures;
}

inline std::string shown(const std::string& text)
{
    std::string out = "\"";
    // With a signed char, byte 0xe9 would widen to a negative number and print as ffffffe9 instead
    // of e9.
    for (unsigned char c : text) {
        char hex[8];
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else if (std::snprintf(hex, sizeof(hex), "\\x%02x", c) > 0)
            out += hex;
    }
    return out + '"';
}
inline std::string shown(const std::wstring& text)
{
    std::string out = "L\"";
    // Windows has 16-bit wchar_t, so an escape is at most six characters and fits the buffer with
    // its end mark.
    for (wchar_t c : text) {
        char hex[8];
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else if (std::snprintf(hex, sizeof(hex), "\\x%04x", static_cast<unsigned>(c)) > 0)
            out += hex;
    }
    return out + '"';
}
// String literals in CHECK_EQ land here, as a plain function wins over the template below. The
// pointer must not be null.
inline std::string shown(const char* text)
{
    return shown(std::string(text));
}
inline std::string shown(const wchar_t* text)
{
    return shown(std::wstring(text));
}
// Takes numbers only; another type compared with CHECK_EQ needs its own overload, or it will not
// compile.
template <typename T> std::string shown(const T& value)
{
    return std::to_string(value);
}

// The do/while makes the macro a single statement, so it can stand in an if/else without braces.
#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            checkFailed(__FILE__, __LINE__, #condition);                                                               \
    } while (false)

// Binding to references evaluates each argument once, although the values are used again in the
// message.
#define CHECK_EQ(actual, expected)                                                                                     \
    do {                                                                                                               \
        const auto& checkActual = (actual);                                                                            \
        const auto& checkExpected = (expected);                                                                        \
        if (!(checkActual == checkExpected))                                                                           \
            checkFailed(__FILE__, __LINE__,                                                                            \
                        std::string(#actual) + " is " + shown(checkActual) + ", expected " + shown(checkExpected));    \
    } while (false)
