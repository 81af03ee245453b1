/*
 * Converts logical rectangles to physical pixels and finds the DPI to do it with: the nearest
 * monitor's where shcore.dll can tell it, else the screen's, else 96, so the DPI is never zero.
 */
#include "dpiscaling.h"

#include <windows.h>

namespace {

int scaled(int length, unsigned dpi)
{
    // Multiplied in 64 bits before dividing, so a large length does not overflow: 1280 at 144 DPI
    // is 184320 / 96 = 1920.
    return static_cast<int>(static_cast<long long>(length) * dpi / 96);
}

unsigned systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

} // namespace

PixelRect scaledForDpi(const PixelRect& logical, unsigned dpi)
{
    return {scaled(logical.x, dpi), scaled(logical.y, dpi), scaled(logical.width, dpi), scaled(logical.height, dpi)};
}

unsigned monitorDpiNear(int x, int y)
{
    // GetDpiForMonitor (effective DPI) lives in shcore.dll from Windows 8.1 on;
    // looked up at run time so that the program still starts on Windows 7.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Looked up once, on the first call; the library is never freed, so the pointer stays valid.
    static const auto getDpiForMonitor = [] {
        HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore
            ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
            : nullptr;
    }();
    if (getDpiForMonitor) {
        constexpr int effectiveDpi = 0; // MDT_EFFECTIVE_DPI
        UINT dpiX = 0;
        UINT dpiY = 0;
        HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
        if (SUCCEEDED(getDpiForMonitor(monitor, effectiveDpi, &dpiX, &dpiY)) && dpiX > 0)
            return dpiX;
    }
    return systemDpi();
}
