#include "ui/main_dialog.h"

#include "core/dialog_texts.h"
#include "core/extraction_state.h"
#include "core/parameter_block.h"
#include "core/path_file_name.h"
#include "core/text_format.h"
#include "core/windows/fatal_error.h"
#include "core/windows/file_helpers.h"
#include "core/windows/message_table.h"
#include "core/windows/program_state.h"
#include "ui/archive_manager.h"
#include "ui/default_folder.h"
#include "ui/dialog_common.h"
#include "ui/dialog_ids.h"
#include "ui/unzip_command.h"

namespace {

constexpr int kSetupTitleMessage = 8;        // "Setup"
constexpr int kIntroMessage = 22;            // "To unzip all files in %s to the specified folder ..."
constexpr int kCommandLabelMessage = 25;     // "When &done unzipping open: "
constexpr int kHelpMessage = 38;             // "To unzip all files in %s press the "Unzip" button. ..."
constexpr int kBrowseTitleMessage = 48;      // "Unzip to Folder:"
constexpr int kIntroStandInMessage = 51;     // "this self-extractor file"

// The program title, " - " and a file name of up to 260 characters.
constexpr uint32_t kTitleSize = 300;
// Message 38 holds 248 characters besides its "%s": with this room a file name of
// 260 characters is shown whole.
constexpr uint32_t kHelpTextSize = 512;
// Message 25 and a command of up to 10 characters.
constexpr uint32_t kCommandLabelSize = 300;
constexpr uint32_t kBrowseDisplayNameSize = 512;
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;

// The fallback font reaches only the intro text and the status line.
void PassOnDbcsFont(HWND dialog) {
  if (!HasDbcsDialogFont()) return;
  const int controls[] = {kIntroTextId, kStatusLineId};
  for (int id : controls) {
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr)
      SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(DbcsDialogFont), 1);
  }
}

void ShowTitle(HWND dialog, const char* fileName) {
  char title[kTitleSize];
  FormatText(title, sizeof title, "%s - %s", kProgramTitle, fileName);
  SetWindowTextA(dialog, title);
  if ((ParameterBlock.OptionFlags & kOptionCaptionTitle) != 0)
    SetWindowTextA(dialog, Caption[0] != '\0' ? Caption : MessageText(kSetupTitleMessage));
}

// An empty folder gets the default one; "." is the program's own folder, which
// WinMain made the current one.
void CompleteTargetFolder() {
  if (TargetFolder[0] == '\0')
    DefaultUnzipFolder(TargetFolder);
  else if (lstrcmpiA(TargetFolder, ".") == 0)
    GetCurrentFolder(TargetFolder, kMaxTargetFolderLength + 1);
}

// The command check box: set, labelled with message 25 and a short command; a
// longer command stands on its own line. Without a command the box is hidden.
void ShowCommand(HWND dialog) {
  if (Command[0] == '\0') {
    ShowWindow(GetDlgItem(dialog, kCommandCheckId), SW_HIDE);
    return;
  }
  SendDlgItemMessageA(dialog, kCommandCheckId, BM_SETCHECK, BST_CHECKED, 0);
  char label[kCommandLabelSize];
  ComposeCommandLabel(label, sizeof label, MessageText(kCommandLabelMessage), Command);
  if (!CommandFitsLabel(Command)) SetDlgItemTextA(dialog, kLongCommandTextId, Command);
  SetDlgItemTextA(dialog, kCommandCheckId, label);
}

void InitialiseDialog(HWND dialog) {
  if (HasDbcsDialogFont())
    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(DbcsDialogFont), 1);
  CentreOnScreen(dialog);
  if (ShellBrowseForFolder == nullptr || ShellGetMalloc == nullptr ||
      ShellGetPathFromIdList == nullptr)
    DestroyWindow(GetDlgItem(dialog, kBrowseButtonId));
  SendDlgItemMessageA(dialog, kOverwriteCheckId, BM_SETCHECK,
                      OverwriteWithoutPrompting ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowWindow(GetDlgItem(dialog, kMeterId), SW_HIDE);
  ExtractionState.ExtractionRunning = 0;

  const char* fileName = PathFileName(ProgramPath);
  FormatText(MessageScratch, kMessageScratchSize, MessageText(kIntroMessage),
             IntroName(fileName, MessageText(kIntroStandInMessage)));
  SetDlgItemTextA(dialog, kIntroTextId, MessageScratch);
  ShowTitle(dialog, fileName);

  SendDlgItemMessageA(dialog, kFolderFieldId, EM_LIMITTEXT, kMaxTargetFolderLength, 0);
  CompleteTargetFolder();
  SetDlgItemTextA(dialog, kFolderFieldId, TargetFolder);
  MainDialogWindow = dialog;
  ShowCommand(dialog);
  SetDlgItemTextA(dialog, kStatusLineId, "");
  // Unattended: Unzip runs once the dialog's own loop takes this, with the dialog on screen.
  if (Unattended == 1) PostMessageA(dialog, WM_COMMAND, kUnzipButtonId, 0);
  SetForegroundWindow(dialog);
  SetActiveWindow(dialog);
}

// The folder browser; a chosen folder goes into TargetFolder and the folder field.
void BrowseForFolder(HWND dialog) {
  IMalloc* allocator = nullptr;
  if (ShellGetMalloc(&allocator) != S_OK) return;
  char displayName[kBrowseDisplayNameSize];
  BROWSEINFOA browse;
  browse.hwndOwner = dialog;
  browse.pidlRoot = nullptr;
  browse.pszDisplayName = displayName;
  browse.lpszTitle = MessageText(kBrowseTitleMessage);
  browse.ulFlags = kBrowseFlags;
  browse.lpfn = nullptr;
  browse.lParam = 0;
  browse.iImage = 0;
  LPITEMIDLIST chosen = ShellBrowseForFolder(&browse);
  if (chosen != nullptr) {
    // The shell writes at most MAX_PATH bytes, which TargetFolder holds.
    if (ShellGetPathFromIdList(chosen, TargetFolder))
      SetDlgItemTextA(dialog, kFolderFieldId, TargetFolder);
    allocator->Free(chosen);
  }
  allocator->Release();
}

void OpenArchiveManager(HWND dialog) {
  if (OpenInArchiveManager() == 1) EndDialog(dialog, 1);
}

INT_PTR HandleCommand(HWND dialog, WPARAM command) {
  // The whole wParam: a notification code other than 0 matches nothing.
  switch (command) {
    case kUnzipButtonId:
      return UnzipCommand(dialog);
    case kCloseButtonId:
      EndDialog(dialog, 1);
      return 1;
    case kHelpButtonId:
      ShowHelp();
      return 0;
    case kAboutButtonId:
      MessageBoxA(dialog, AboutText, kProgramTitle, MB_OK);
      return 0;
    case kArchiveManagerButtonId:
      OpenArchiveManager(dialog);
      return 0;
    case kBrowseButtonId:
      BrowseForFolder(dialog);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void ShowHelp() {
  char text[kHelpTextSize];
  FormatText(text, sizeof text, MessageText(kHelpMessage), PathFileName(ProgramPath));
  MessageBoxA(MainDialogWindow, text, kProgramTitle, MB_OK);
}

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_SETFONT:
      // The font that the message carries is not used; the default handling follows.
      PassOnDbcsFont(dialog);
      return 0;
    case WM_INITDIALOG:
      InitialiseDialog(dialog);
      return 1;
    case WM_COMMAND:
      return HandleCommand(dialog, wParam);
    case WM_TIMER:
      MeterTimerTick(dialog, wParam);
      return 0;
    default:
      return 0;
  }
}
