/*
 * Reads the user's light/dark choice afresh on each call and passes it to the window attribute,
 * through the given function or, when that is null, DwmSetWindowAttribute.
 */
#include "titlebartheme.h"

#include <dwmapi.h>

std::optional<bool> appsUseDarkTheme()
{
    DWORD light = 0;
    DWORD size = sizeof(light);
    const LSTATUS status
        = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                       L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return light == 0;
}

void applyTitleBarTheme(HWND window, SetWindowAttributeFn setAttribute)
{
    const std::optional<bool> dark = appsUseDarkTheme();
    if (!dark)
        return;
    // Light is written too, as FALSE, so that leaving dark clears the attribute.
    const BOOL value = *dark ? TRUE : FALSE;
    // Older systems refuse the attribute; their title bar simply stays as it is.
    (setAttribute ? setAttribute : &DwmSetWindowAttribute)(window, immersiveDarkModeAttribute, &value, sizeof(value));
}
