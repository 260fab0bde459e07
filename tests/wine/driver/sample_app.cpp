// A small stand-in for the program under test, so the driver's own test runs in seconds:
// an optional message box first (as the first argument says), then a dialog with a text,
// a field, a hidden check box, an About button and Close; Close ends with exit code 0.
//   sample_app.exe stop      a stop-icon box with two lines, then the dialog
//   sample_app.exe yesno     a Yes/No box: No ends at once, Yes opens the dialog
//   sample_app.exe           the dialog only
#include <windows.h>

#include <cstring>

namespace {

constexpr char kTitle[] = "Sample Box";

HWND AddControl(HWND dialog, const char* className, const char* text, DWORD style, int id,
                int y) {
  return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, y, 300, 24, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

INT_PTR CALLBACK SampleDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowTextA(dialog, "Sample Dialog - sample_app.exe");
      AddControl(dialog, "Static", "Intro & text", SS_NOPREFIX, 101, 10);
      char folder[MAX_PATH] = {};
      GetEnvironmentVariableA("SAMPLE_FOLDER", folder, sizeof folder);
      AddControl(dialog, "Edit", folder, WS_BORDER | ES_AUTOHSCROLL, 106, 40);
      ShowWindow(AddControl(dialog, "Button", "Check", BS_AUTOCHECKBOX, 111, 70), SW_HIDE);
      AddControl(dialog, "Button", "&About", BS_PUSHBUTTON, 112, 100);
      AddControl(dialog, "Button", "&Close", BS_PUSHBUTTON, IDCANCEL, 130);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == 112) MessageBoxA(dialog, "About the sample", kTitle, MB_OK);
      if (wParam == IDCANCEL) EndDialog(dialog, 1);
      return TRUE;
  }
  return FALSE;
}

void RunDialog() {
  // A template without items; the controls are made in WM_INITDIALOG.
  alignas(4) WORD data[32] = {};
  auto* head = reinterpret_cast<DLGTEMPLATE*>(data);
  head->style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  head->cx = 200;
  head->cy = 100;
  DialogBoxIndirectParamA(GetModuleHandleA(nullptr), head, nullptr, SampleDialog, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "stop") == 0)
    MessageBoxA(nullptr, "First line\nsecond line", kTitle, MB_ICONERROR);
  if (std::strcmp(mode, "yesno") == 0 &&
      MessageBoxA(nullptr, "Go on?", kTitle, MB_YESNO | MB_TASKMODAL) == IDNO)
    return 0;
  RunDialog();
  return 0;
}
