// The main window's native side, on a real window of a real (Wine) desktop:
//   tst_mainwindow dpi N       the monitor has N DPI (LogPixels, set by the run):
//                              the window opens at (10, 10) 1280 x 720 scaled by
//                              N / 96, and a DPI change takes the suggested place
//   tst_mainwindow theme WHAT  AppsUseLightTheme is 0 (dark), 1 (light), or not
//                              there / not a DWORD (unknown): the title bar
//                              follows, at start and on the system's messages
#include "check.h"
#include "dpiscaling.h"
#include "mainwindow.h"

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

struct AttributeCall
{
    DWORD attribute;
    BOOL value;
    bool operator==(const AttributeCall&) const = default;
};
std::vector<AttributeCall> attributeCalls;

HRESULT WINAPI recordAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size)
{
    attributeCalls.push_back({attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1});
    return S_OK;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    followSystemMessage(window, message, wParam, lParam, &recordAttribute);
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QorTestWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"qor", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    CHECK(window != nullptr);
    return window;
}

PixelRect windowRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string shownRect(const PixelRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x"
        + std::to_string(r.height);
}

void checkRect(const PixelRect& actual, const PixelRect& expected, int line)
{
    if (!(actual == expected))
        checkFailed(__FILE__, line, "window at " + shownRect(actual) + ", expected " + shownRect(expected));
}

void scaling()
{
    struct Case
    {
        unsigned dpi;
        PixelRect physical;
    };
    // Lengths are cut to whole pixels, never rounded up: 10 * 1.25 is 12.
    const Case cases[] = {
        {96, {10, 10, 1280, 720}},   {120, {12, 12, 1600, 900}},  {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}}, {192, {20, 20, 2560, 1440}},
    };
    for (const Case& c : cases)
        checkRect(scaledForDpi(mainWindowLogicalRect, c.dpi), c.physical, __LINE__);
}

int dpi(unsigned monitorDpi)
{
    scaling();
    CHECK_EQ(monitorDpiNear(10, 10), monitorDpi);

    HWND window = createWindow();
    CHECK(placeMainWindow(window));
    checkRect(windowRect(window), scaledForDpi(mainWindowLogicalRect, monitorDpi), __LINE__);

    // Moved to a monitor of another DPI, the window takes the place the system suggests.
    RECT suggested{40, 30, 40 + 1600, 30 + 900};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    checkRect(windowRect(window), {40, 30, 1600, 900}, __LINE__);

    DestroyWindow(window);
    return checkFailures;
}

constexpr wchar_t personalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void setLightTheme(DWORD light)
{
    CHECK_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme", REG_DWORD, &light, sizeof(light)),
             static_cast<LSTATUS>(ERROR_SUCCESS));
}

std::vector<AttributeCall> callsAfter(HWND window, UINT message, const wchar_t* area = nullptr)
{
    attributeCalls.clear();
    SendMessageW(window, message, 0, reinterpret_cast<LPARAM>(area));
    return attributeCalls;
}

int theme(const std::string& expected)
{
    const std::optional<bool> dark = appsUseDarkTheme();
    CHECK_EQ(dark.has_value(), expected != "unknown");
    CHECK_EQ(dark.value_or(false), expected == "dark");

    // At start: dark sets the attribute, light clears it, unknown leaves it alone.
    HWND window = createWindow();
    attributeCalls.clear();
    applyTitleBarTheme(window, &recordAttribute);
    std::vector<AttributeCall> atStart;
    if (dark)
        atStart.push_back({immersiveDarkModeAttribute, *dark ? TRUE : FALSE});
    CHECK(attributeCalls == atStart);

    // The user switches while the program runs: both messages that announce it
    // read the value again; other setting changes do not touch the title bar.
    const std::vector<AttributeCall> nowDark{{immersiveDarkModeAttribute, TRUE}};
    const std::vector<AttributeCall> nowLight{{immersiveDarkModeAttribute, FALSE}};
    setLightTheme(0);
    CHECK(callsAfter(window, WM_SETTINGCHANGE, L"ImmersiveColorSet") == nowDark);
    CHECK(callsAfter(window, WM_SETTINGCHANGE, L"Environment").empty());
    CHECK(callsAfter(window, WM_SETTINGCHANGE).empty());
    setLightTheme(1);
    CHECK(callsAfter(window, WM_DWMCOLORIZATIONCOLORCHANGED) == nowLight);
    CHECK(callsAfter(window, WM_SETTINGCHANGE, L"ImmersiveColorSet") == nowLight);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme");
    CHECK(callsAfter(window, WM_DWMCOLORIZATIONCOLORCHANGED).empty());

    // The real call on a real window; the system may not know the attribute.
    applyTitleBarTheme(window);
    DestroyWindow(window);
    return checkFailures;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring mode = argc > 2 ? argv[1] : L"";
    if (mode == L"dpi")
        return dpi(static_cast<unsigned>(std::wcstoul(argv[2], nullptr, 10)));
    if (mode == L"theme") {
        const std::wstring what = argv[2];
        return theme(std::string(what.begin(), what.end()));
    }
    std::fprintf(stderr, "usage: tst_mainwindow dpi N | theme dark|light|unknown\n");
    return 100;
}
