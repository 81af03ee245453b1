#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-16 to UTF-8. A text that is not valid UTF-16 (an unpaired surrogate) has
// no UTF-8 form: it becomes an empty text rather than one with replacement
// characters in it.
std::string utf8FromUtf16(std::wstring_view text);

// The arguments of a command line after the program path, split the way every
// Windows program splits them, each in UTF-8 (see utf8FromUtf16). Empty when
// the line cannot be split.
std::vector<std::string> commandLineArguments(const wchar_t* commandLine);
