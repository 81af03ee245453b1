#pragma once

// A rectangle in pixels: logical (96 DPI) or the monitor's physical ones.
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the main window opens, in logical pixels; the same place on every start.
inline constexpr PixelRect mainWindowLogicalRect{10, 10, 1280, 720};

// Logical to physical pixels: each length L becomes the whole part of L * dpi / 96.
PixelRect scaledForDpi(const PixelRect& logical, unsigned dpi);

// The DPI of the monitor nearest to a point. Windows before 8.1 know only the
// system DPI, which is what they report there.
unsigned monitorDpiNear(int x, int y);
