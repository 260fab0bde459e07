// Records every text a control shows, from another thread, until the control is gone:
// for texts that stand only a moment, such as the status line just before a dialog ends.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Starts recording the control's texts; at most one watch runs at a time.
bool StartTextWatch(HWND control);

// Stops the watch (if any) and returns the distinct texts seen, in order.
std::vector<std::string> EndTextWatch();
