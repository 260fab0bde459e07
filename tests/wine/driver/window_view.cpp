/*
 * Reads another process's windows. EnumWindows collects the process's visible top-level windows,
 * and GetWindow walks each window's direct children into ControlView records. Texts are fetched
 * with SendMessageTimeoutA, so an owner that hangs or does not answer in time gives an empty text
 * instead of blocking the driver. Ids are compared in their low 16 bits, which is how a message
 * box's text id 0xFFFF is matched. The formatting helpers turn ids and texts into one-line strings
 * for the printed report.
 */
#include "window_view.h"

#include <algorithm>
#include <cstdio>

namespace {

// The stub runs under an emulator here and can be slow to answer a message.
constexpr UINT kAnswerTimeoutMs = 60000;

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Hidden windows are skipped, so a window that the process has not shown yet, or has hidden, is
  // not reported.
  if (owner == search->processId && IsWindowVisible(window)) search->found.push_back(window);
  return TRUE;
}

bool IsPushButton(const ControlView& control) {
  if (control.className != "Button") return false;
  // BS_TYPEMASK isolates the button type, so check boxes and radio buttons, which share the Button
  // class, are not counted.
  LONG type = control.style & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

}  // namespace

std::vector<HWND> VisibleWindowsOf(DWORD processId) {
  Search search{processId, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                           &length))
    return {};
  // One extra character is reserved because WM_GETTEXT counts the terminating null in its buffer
  // size. For example, a length of 5 gives a buffer of 6.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &copied))
    return {};
  // WM_GETTEXTLENGTH may report more than WM_GETTEXT copies, so the text is cut to the smaller of
  // the two counts, which also drops the null.
  text.resize(copied < length ? copied : length);
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<ControlView> ControlsOf(HWND window) {
  std::vector<ControlView> controls;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    ControlView control;
    control.window = child;
    // Only the low 16 bits are kept, so the stored id compares the same way ControlById compares
    // it.
    control.id = GetDlgCtrlID(child) & 0xFFFF;
    control.className = ClassOf(child);
    control.text = TextOf(child);
    control.style = GetWindowLongA(child, GWL_STYLE);
    control.visible = IsWindowVisible(child) != FALSE;
    controls.push_back(control);
  }
  return controls;
}

HWND ControlById(HWND window, int id) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetDlgCtrlID(child) & 0xFFFF) == (id & 0xFFFF)) return child;
  return nullptr;
}

bool IsMessageBox(HWND window) {
  return ClassOf(window) == "#32770" && ControlById(window, kMessageBoxTextId) != nullptr;
}

std::string ButtonIdsOf(HWND window) {
  std::vector<int> found;
  for (const ControlView& control : ControlsOf(window))
    if (control.visible && IsPushButton(control)) found.push_back(control.id);
  std::sort(found.begin(), found.end());
  return JoinIds(found);
}

std::string JoinIds(const std::vector<int>& ids) {
  std::string joined;
  for (int id : ids) {
    if (!joined.empty()) joined += ',';
    joined += std::to_string(id);
  }
  return joined;
}

std::string Shown(const std::string& text) {
  std::string shown = "[";
  for (char c : text) {
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else shown += c;
  }
  return shown + "]";
}

void DescribeWindowsOf(DWORD processId) {
  std::vector<HWND> windows = VisibleWindowsOf(processId);
  std::printf("  visible windows of process %lu: %zu\n", processId, windows.size());
  for (HWND window : windows) {
    std::printf("  window %p class %s title %s%s\n", static_cast<void*>(window),
                ClassOf(window).c_str(), Shown(TextOf(window)).c_str(),
                IsMessageBox(window) ? " (message box)" : "");
    for (const ControlView& control : ControlsOf(window))
      std::printf("    control %d %s%s style %08lx text %s\n", control.id,
                  control.className.c_str(), control.visible ? "" : " (hidden)",
                  static_cast<unsigned long>(control.style), Shown(control.text).c_str());
  }
  std::fflush(stdout);
}
