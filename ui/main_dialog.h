// The main dialog: the program's own window, run modally by WinMain from the
// template that the message table carries.
#pragma once
#include <windows.h>

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The Help box: message 38 with the program's file name.
void ShowHelp();
