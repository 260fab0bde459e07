#include "ui/password_dialog.h"

#include "core/built_in_resources.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/memory_helpers.h"
#include "core/text_format.h"
#include "core/windows/fatal_error.h"
#include "core/windows/program_state.h"
#include "ui/dialog_common.h"
#include "ui/dialog_ids.h"

namespace {

// The template is 414 bytes; it is inflated into a zero-filled block of this size.
constexpr uint32_t kTemplateBlockSize = 600;
// The field is read into 256 bytes with room for 255: at most 254 characters.
constexpr uint32_t kTypedSize = 256;
constexpr int kTypedRoom = 255;

// Wipes and frees the block of EnteredPassword; there is none afterwards.
void ForgetPassword() {
  if (EnteredPassword == nullptr) return;
  WipeBytes(EnteredPassword, TextLength(EnteredPassword));
  HGLOBAL block = GlobalHandle(EnteredPassword);
  GlobalUnlock(block);
  GlobalFree(block);
  EnteredPassword = nullptr;
}

// OK: a typed password replaces the one before and ends the dialog. When no block
// can be had for it, there is no password and the dialog stays.
void AcceptPassword(HWND dialog) {
  char typed[kTypedSize];
  const UINT length = GetDlgItemTextA(dialog, kPasswordFieldId, typed, kTypedRoom);
  if (length == 0) return;
  ForgetPassword();
  char* block = static_cast<char*>(GlobalLock(GlobalAlloc(GPTR, length + 1)));
  if (block != nullptr) {
    CopyBytes(block, typed, length);
    EnteredPassword = block;
  }
  WipeBytes(typed, sizeof typed);
  if (block != nullptr) EndDialog(dialog, 1);
}

// The fallback font reaches only the password field.
void PassOnDbcsFont(HWND dialog) {
  if (!HasDbcsDialogFont()) return;
  HWND field = GetDlgItem(dialog, kPasswordFieldId);
  if (field != nullptr) SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(DbcsDialogFont), 1);
}

// Runs the dialog from a movable copy of the inflated template; 0 when no such
// copy can be had.
INT_PTR RunFromCopy(HWND owner, const void* inflated) {
  HGLOBAL block = GlobalAlloc(GHND, kTemplateBlockSize);
  void* copy = block != nullptr ? GlobalLock(block) : nullptr;
  INT_PTR result = 0;
  if (copy != nullptr) {
    CopyBytes(copy, inflated, kTemplateBlockSize);
    result = DialogBoxIndirectParamA(ModuleHandle, static_cast<LPCDLGTEMPLATEA>(copy), owner,
                                     PasswordDialogProc, 0);
    GlobalUnlock(block);
  }
  if (block != nullptr) GlobalFree(block);
  return result;
}

}  // namespace

uint8_t AskPassword(HWND owner) {
  if (PasswordNeeded == 0) return 1;
  uint8_t* inflated = static_cast<uint8_t*>(LocalAlloc(LPTR, kTemplateBlockSize));
  if (inflated == nullptr) FatalError("no memory for resources");
  uint32_t produced = 0;
  InflateInMemory(PasswordTemplateDeflated, PasswordTemplateDeflatedSize, inflated, kTemplateBlockSize,
                  &produced);
  ExtractionState.InputCursor = nullptr;
  const INT_PTR result = RunFromCopy(owner, inflated);
  ExtractionState.OutputCursor = nullptr;
  LocalFree(inflated);
  // The low byte: 1 after OK, 0 after Cancel, 0xFF when the dialog could not be made.
  return static_cast<uint8_t>(result);
}

INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_SETFONT:
      // The font that the message carries is not used.
      PassOnDbcsFont(dialog);
      return 0;
    case WM_INITDIALOG:
      if (HasDbcsDialogFont())
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(DbcsDialogFont), 1);
      CentreOnScreen(dialog);
      // The dialog manager puts the focus on the first tab stop, the password field.
      return 1;
    case WM_COMMAND:
      // The whole wParam: a notification code other than 0 matches nothing.
      if (wParam == kPasswordOkId) AcceptPassword(dialog);
      if (wParam == kPasswordCancelId) EndDialog(dialog, 0);
      return 0;
    default:
      return 0;
  }
}
