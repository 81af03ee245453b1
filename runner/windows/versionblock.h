#pragma once

#include <array>
#include <optional>
#include <string>

// The version block of a program file: its numbers and the texts that Explorer
// shows in the file's properties.
struct VersionBlock
{
    std::array<unsigned, 4> fileVersion{};
    std::array<unsigned, 4> productVersion{};
    std::wstring fileVersionText;
    std::wstring productVersionText;
    std::wstring description;
    std::wstring internalName;
    std::wstring productName;
    std::wstring originalFileName;
};

// Reads the version block of a file; nothing when it has none.
std::optional<VersionBlock> readVersionBlock(const std::wstring& file);

// The full path of the running program.
std::wstring programFile();
