#pragma once

#include <optional>
#include <windows.h>

// How a window attribute is set: DwmSetWindowAttribute, or a recorder in tests.
using SetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// DWMWA_USE_IMMERSIVE_DARK_MODE: a dark title bar (Windows 10 20H1 and later).
inline constexpr DWORD immersiveDarkModeAttribute = 20;

// Whether the user prefers dark applications, from "AppsUseLightTheme" in the
// current user's registry (0 is dark). Nothing when the value cannot be read,
// not being there or not being a DWORD.
std::optional<bool> appsUseDarkTheme();

// Gives the window's title bar the user's choice; when the choice cannot be
// read the title bar keeps what the system gives it.
void applyTitleBarTheme(HWND window, SetWindowAttributeFn setAttribute = nullptr);
