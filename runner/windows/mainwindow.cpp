/*
 * Places the window for the DPI at its opening point, then keeps it in step with the messages
 * passed on to it: a colour change applies the title bar theme again, a DPI change moves and
 * resizes the window.
 */
#include "mainwindow.h"

#include "dpiscaling.h"

#include <cwchar>

bool placeMainWindow(HWND window)
{
    const unsigned dpi = monitorDpiNear(mainWindowLogicalRect.x, mainWindowLogicalRect.y);
    // At 144 DPI the logical 10, 10, 1280, 720 becomes 15, 15, 1920, 1080.
    const PixelRect place = scaledForDpi(mainWindowLogicalRect, dpi);
    return SetWindowPos(window, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void followSystemMessage(HWND window, UINT message, WPARAM, LPARAM lParam, SetWindowAttributeFn setAttribute)
{
    switch (message) {
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyTitleBarTheme(window, setAttribute);
        break;
    case WM_SETTINGCHANGE: {
        // The light/dark choice is announced as a change of "ImmersiveColorSet".
        const auto* area = reinterpret_cast<const wchar_t*>(lParam);
        // Other setting changes can arrive without a text, so the pointer is tested before
        // comparing.
        if (area && std::wcscmp(area, L"ImmersiveColorSet") == 0)
            applyTitleBarTheme(window, setAttribute);
        break;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        if (suggested)
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    default:
        break;
    }
}
