// What the driver can see of another process's windows: its visible top-level windows,
// their titles and controls, read with messages so that edit fields answer too.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The identifier of a message box's text: the static control with id 0xFFFF.
constexpr int kMessageBoxTextId = 0xFFFF;

struct ControlView {
  HWND window = nullptr;
  int id = 0;
  std::string className;
  std::string text;
  LONG style = 0;
  bool visible = false;
};

// The visible top-level windows that belong to the process.
std::vector<HWND> VisibleWindowsOf(DWORD processId);

// The window's text through WM_GETTEXT (empty when the window does not answer).
std::string TextOf(HWND window);
std::string ClassOf(HWND window);

// The direct children of a window, in their order.
std::vector<ControlView> ControlsOf(HWND window);

// The control with this id (its low 16 bits), or none.
HWND ControlById(HWND window, int id);

// A dialog-class window with a message-box text control.
bool IsMessageBox(HWND window);

// The ids of the visible push buttons in ascending order, such as "1,2".
std::string ButtonIdsOf(HWND window);

// Ids joined with commas, such as "6,7".
std::string JoinIds(const std::vector<int>& ids);

// A text in one line, with line feeds shown as \n, in brackets.
std::string Shown(const std::string& text);

// Prints every visible window of the process with its controls.
void DescribeWindowsOf(DWORD processId);
