// The Meter: the program's own progress control, a bar filling from the left with
// the Unzipping text centred over it, drawn in inverse colours where it is filled.
#pragma once
#include <windows.h>

// Its messages; each set repaints the control at once.
constexpr UINT kMeterSetRange = WM_USER;
constexpr UINT kMeterGetRange = WM_USER + 1;
constexpr UINT kMeterSetPosition = WM_USER + 2;
constexpr UINT kMeterGetPosition = WM_USER + 3;

// Registers the window class "Meter"; a failed registration is not reported.
ATOM RegisterMeterClass(HINSTANCE module);

LRESULT CALLBACK MeterWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
