// The main dialog's Unzip command (command 1) and its progress timer.
#pragma once
#include <windows.h>

// The timer that decides, half a second into the run of a small archive, whether
// the Meter is shown at all.
constexpr UINT_PTR kMeterTimerId = 69;
constexpr UINT kMeterTimerInterval = 500;
// Archives whose end record lies this far into the file show the Meter at once.
constexpr LONG kMeterAtOnceOffset = 0x80000;

// SetTimer's identifier for timer 69 while it runs, else 0.
extern UINT_PTR MeterTimer;

// Takes the overwrite option and the folder from the dialog, refuses an empty
// folder or one with unsupported characters, and hands an accepted folder to
// RunUnzip. Returns 1 when the password question was cancelled, else 0.
INT_PTR UnzipCommand(HWND dialog);

// The run on an accepted folder: the password question, the progress display, the
// extraction and its outcome. Returns 1 when the password question was cancelled,
// else 0; Unzip is enabled again by the caller.
INT_PTR RunUnzip(HWND dialog);

// WM_TIMER: at the first tick with no pop-up of the dialog active, shows the Meter
// when less than a third of the output is done, and stops the timer.
void MeterTimerTick(HWND dialog, WPARAM timer);

// The Meter (control meter) takes the status line's place for the rest of the run.
void ShowMeterInsteadOfStatus(HWND dialog, HWND meter);
