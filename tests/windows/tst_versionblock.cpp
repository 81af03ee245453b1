// The resources that qor.exe carries, read back from this program, which is
// linked with the same resource script: the version block as Explorer and the
// drawer read it, the icon group the window class loads, and the manifest.
//   tst_versionblock OTHER.EXE   OTHER.EXE is a program without a version block
#include "check.h"
#include "versionblock.h"

#include <array>
#include <string>
#include <windows.h>

namespace {

// The version as the top-level CMakeLists.txt defines it, e.g. "1.0.18" and 19.
std::array<unsigned, 4> expectedNumbers()
{
    std::array<unsigned, 4> numbers{};
    std::sscanf(QOR_VERSION_NAME, "%u.%u.%u", &numbers[0], &numbers[1], &numbers[2]);
    numbers[3] = QOR_VERSION_CODE;
    return numbers;
}

std::wstring expectedText()
{
    const std::string name = QOR_VERSION_NAME;
    return std::wstring(name.begin(), name.end()) + L"+" + std::to_wstring(QOR_VERSION_CODE);
}

std::string shownNumbers(const std::array<unsigned, 4>& n)
{
    return std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) + "." + std::to_string(n[3]);
}

void versionBlock()
{
    const std::optional<VersionBlock> version = readVersionBlock(programFile());
    CHECK(version.has_value());
    if (!version)
        return;
    CHECK_EQ(shownNumbers(version->fileVersion), shownNumbers(expectedNumbers()));
    CHECK_EQ(shownNumbers(version->productVersion), shownNumbers(expectedNumbers()));
    CHECK_EQ(version->fileVersionText, expectedText());
    CHECK_EQ(version->productVersionText, expectedText());
    CHECK_EQ(version->description, std::wstring(L"qor"));
    CHECK_EQ(version->internalName, std::wstring(L"qor"));
    CHECK_EQ(version->productName, std::wstring(L"qor"));
    CHECK_EQ(version->originalFileName, std::wstring(L"qor.exe"));
}

void withoutVersionBlock(const wchar_t* other)
{
    CHECK(!readVersionBlock(other).has_value());
    CHECK(!readVersionBlock(L"C:\\no\\such\\program.exe").has_value());
}

// An icon group in a file: a header and one entry per image.
#pragma pack(push, 2)
struct IconGroupEntry
{
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroup
{
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

void iconGroup()
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    CHECK(found != nullptr);
    if (!found)
        return;
    const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(self, found)));
    CHECK_EQ(group->type, WORD(1));
    // The sizes Windows asks for, from the taskbar's 16 to the large tiles' 256.
    const unsigned sizes[] = {256, 128, 96, 64, 48, 40, 32, 24, 20, 16};
    CHECK_EQ(group->count, WORD(std::size(sizes)));
    for (unsigned i = 0; i < group->count && i < std::size(sizes); ++i) {
        const unsigned width = group->entries[i].width ? group->entries[i].width : 256;
        CHECK_EQ(width, sizes[i]);
    }
    for (int size : {16, 32, 256}) {
        HANDLE icon = LoadImageW(self, MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, 0);
        CHECK(icon != nullptr);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

// Wine does not act on the manifest's DPI awareness the way Windows does, so
// what is checked here is that the build embeds it where Windows looks.
void manifest()
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    CHECK(found != nullptr);
    if (!found)
        return;
    const std::string text(static_cast<const char*>(LockResource(LoadResource(self, found))),
                           SizeofResource(self, found));
    for (const char* part : {"PerMonitorV2", "asInvoker", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"})
        if (text.find(part) == std::string::npos)
            checkFailed(__FILE__, __LINE__, std::string("the manifest lacks ") + part);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tst_versionblock PROGRAM-WITHOUT-VERSION-BLOCK\n");
        return 100;
    }
    versionBlock();
    withoutVersionBlock(argv[1]);
    iconGroup();
    manifest();
    return checkFailures;
}
