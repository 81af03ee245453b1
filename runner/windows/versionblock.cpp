/*
 * Finds the running program's path and reads the version block of a file. The block is loaded
 * whole into one buffer, and each query returns a pointer into it, so the results are copied out
 * before the buffer goes. The fixed numbers are required; without a translation entry the numbers
 * are returned with empty texts.
 */
#include "versionblock.h"

#include <cwchar>
#include <vector>
#include <windows.h>

namespace {

std::wstring text(const std::vector<char>& block, const wchar_t* language, const wchar_t* name)
{
    // The longest path asked for here, with OriginalFilename, is 16 + 8 + 1 + 16 = 41 characters
    // plus the closing zero, so 96 is enough.
    wchar_t path[96];
    std::swprintf(path, std::size(path), L"\\StringFileInfo\\%ls\\%ls", language, name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path, &value, &length) || !value || length == 0)
        return {};
    // The length counts the closing zero; some writers leave it out.
    std::wstring result(static_cast<const wchar_t*>(value), length);
    while (!result.empty() && result.back() == L'\0')
        result.pop_back();
    return result;
}

std::array<unsigned, 4> numbers(DWORD high, DWORD low)
{
    // Each DWORD carries two numbers, the high word first: 0x00010000 and 0x00120013 give 1, 0,
    // 18, 19.
    return {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
}

} // namespace

std::optional<VersionBlock> readVersionBlock(const std::wstring& file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return std::nullopt;

    VersionBlock version;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed
        || fixedSize < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != VS_FFI_SIGNATURE)
        return std::nullopt;
    version.fileVersion = numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    version.productVersion = numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS);

    // The texts sit under the first language and code page that the block names.
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT translationsSize = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &translationsSize)
        || translationsSize < sizeof(Translation))
        return version;
    // Eight hexadecimal digits and the closing zero: language 0x0409 with code page 1200 gives
    // 040904b0.
    wchar_t language[9];
    std::swprintf(language, std::size(language), L"%04x%04x", translations->language, translations->codePage);
    version.fileVersionText = text(block, language, L"FileVersion");
    version.productVersionText = text(block, language, L"ProductVersion");
    version.description = text(block, language, L"FileDescription");
    version.internalName = text(block, language, L"InternalName");
    version.productName = text(block, language, L"ProductName");
    version.originalFileName = text(block, language, L"OriginalFilename");
    return version;
}

std::wstring programFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the returned length equals the buffer's size, so
        // only a smaller length proves it whole. Otherwise the buffer doubles, 260 to 520 and so
        // on, and the call is repeated.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
