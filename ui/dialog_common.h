// What the main dialog and the password dialog share: the fallback font of the
// double-byte code pages and the place on the screen.
#pragma once
#include <windows.h>

// Whether WinMain made the fallback font ("Helv") for a double-byte code page.
bool HasDbcsDialogFont();

// Moves the dialog to the middle of the screen (not of its owner), to the top of the
// z-order, without activating it.
void CentreOnScreen(HWND dialog);
