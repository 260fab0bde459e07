// The password question before a run over an encrypted archive: a small modal
// dialog, inflated afresh from its compressed template at each showing, that keeps
// what the user types as EnteredPassword.
#pragma once
#include <windows.h>
#include <stdint.h>

// Shows the dialog over owner when PasswordNeeded is set. 0: stop without a run
// (Cancel, or no global block for the template's copy); anything else: go on (1 after
// OK, also when no password is needed; 0xFF when the dialog could not be made). No
// memory to inflate the template into is fatal.
uint8_t AskPassword(HWND owner);

// Ends the dialog with 1 on OK with a typed password (OK on an empty field is
// ignored) and with 0 on Cancel.
INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
