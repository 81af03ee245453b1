#pragma once

#include "titlebartheme.h"

#include <windows.h>

// Puts the main window at its opening place and size, scaled for the DPI of the
// monitor it opens on (outer frame, as CreateWindowEx would size it).
bool placeMainWindow(HWND window);

// What the main window does with the system's messages on top of the UI
// toolkit: the title bar follows a change of the light/dark choice, and a move
// to a monitor of another DPI takes the rectangle that the system suggests.
// Never consumes a message, so the toolkit still sees each one.
void followSystemMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                         SetWindowAttributeFn setAttribute = nullptr);
