// Which standard icon a message box shows, told by its pixels on the screen.
#pragma once
#include <windows.h>

#include <string>

// "none", "stop", "question", "exclamation", "information", or "icon" when an icon is
// set but its pixels match none of the four (or cannot be read).
std::string MessageBoxIcon(HWND box);
