// WinMain: prepares the process, runs the core's start-up, makes the admission
// checks, applies the option defaults and the command line, shows the optional
// pre-prompt box and runs the main dialog. Returns 0 on every path.
#include <windows.h>

#include "core/command_line.h"
#include "core/memory_helpers.h"
#include "core/parameter_block.h"
#include "core/path_file_name.h"
#include "core/text_format.h"
#include "core/windows/fatal_error.h"
#include "core/windows/file_helpers.h"
#include "core/windows/message_table.h"
#include "core/windows/program_state.h"
#include "core/windows/startup.h"
#include "ui/main_dialog.h"
#include "ui/meter.h"

namespace {

constexpr uint32_t kModuleFolderSize = 512;
constexpr uint32_t kMainDialogTemplateSize = 1024;
constexpr UINT kFailCriticalErrors = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

DWORD WindowsVersion;  // GetVersion's result, kept for the version check

// On the double-byte code pages the dialogs fall back to "Helv" with character set 128.
void MakeDbcsDialogFont() {
  UINT codePage = GetACP();
  if (codePage != 874 && codePage != 932 && codePage != 936 && codePage != 949 && codePage != 950)
    return;
  DbcsDialogFontFlag = 1;
  LOGFONTA font;
  FillBytes(&font, 0, sizeof font);
  font.lfHeight = 14;
  font.lfCharSet = 128;
  font.lfClipPrecision = CLIP_LH_ANGLES | CLIP_STROKE_PRECIS;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH;
  CopyText(font.lfFaceName, LF_FACESIZE, "Helv");
  DbcsDialogFont = CreateFontIndirectA(&font);
}

// Makes the program's own folder current (a program in a drive's root makes the
// bare drive, "C:", current). A path that fills the buffer may be cut, so it is
// not used.
void ChangeToProgramFolder() {
  char path[kModuleFolderSize];
  DWORD length = GetModuleFileNameA(ModuleHandle, path, kModuleFolderSize);
  if (length == 0 || length >= kModuleFolderSize) return;
  path[length] = '\0';
  // The module's path holds backslashes only; its last one is cut by character, so a
  // double-byte character's second byte 0x5C is never taken for it.
  char* name = const_cast<char*>(PathFileName(path));
  if (name == path) return;
  name[-1] = '\0';
  SetCurrentDirectoryA(path);
}

// A function of the shell module by name, or null; the untyped address goes
// through void (*)(), the generic function pointer type.
template <typename Function>
Function ShellFunction(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(ShellModule, name)));
}

void LoadShellFunctions() {
  ShellModule = LoadLibraryA("Shell32.dll");
  if (ShellModule == nullptr) return;
  ShellBrowseForFolder = ShellFunction<BrowseForFolderFunction>("SHBrowseForFolder");
  ShellGetMalloc = ShellFunction<GetMallocFunction>("SHGetMalloc");
  ShellGetPathFromIdList = ShellFunction<GetPathFromIdListFunction>("SHGetPathFromIDList");
}

char* AllocateLongLivedString(uint32_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
  return block != nullptr ? static_cast<char*>(GlobalLock(block)) : nullptr;
}

void FreeLongLivedString(void* text) {
  if (text == nullptr) return;
  HGLOBAL block = GlobalHandle(text);
  GlobalUnlock(block);
  GlobalFree(block);
}

// The six long-lived strings; 0 when one of them could not be had.
int AllocateLongLivedStrings() {
  Caption = AllocateLongLivedString(kCaptionSize);
  Command = AllocateLongLivedString(kCommandSize);
  CommandArguments = AllocateLongLivedString(kCommandArgumentsSize);
  InfoText = AllocateLongLivedString(kInfoTextSize);
  AboutText = AllocateLongLivedString(kAboutTextSize);
  MessageScratch = AllocateLongLivedString(kMessageScratchSize);
  return Caption && Command && CommandArguments && InfoText && AboutText && MessageScratch;
}

// The full path of this program with its last component in long form. A module
// path that fills the buffer may be cut and would name another file: it is left
// empty, so that opening the program's file fails as a corrupt header.
void FindProgramPath() {
  DWORD length = GetModuleFileNameA(ModuleHandle, ProgramPath, kProgramPathSize);
  if (length == 0 || length >= static_cast<DWORD>(kProgramPathSize)) {
    ProgramPath[0] = '\0';
    return;
  }
  ProgramPath[length] = '\0';
  UseLongFileName(ProgramPath);
}

// The pre-prompt box; 0 when the user refused (No, Cancel, or a box that could
// not be shown although it offered a choice).
int ShowPrePrompt() {
  uint32_t options = ParameterBlock.OptionFlags;
  int offersChoice = (options & kOptionPrePromptChoice) != 0;
  UINT buttons = MB_OK;
  if (offersChoice) buttons = (options & kOptionPrePromptOkCancel) ? MB_OKCANCEL : MB_YESNO;
  const char* caption =
      ((options & kOptionUseCaption) != 0 && Caption[0] != '\0') ? Caption : kProgramTitle;
  int answer = MessageBoxA(nullptr, PrePromptText, caption, buttons | MB_TASKMODAL);
  if (answer == IDNO || answer == IDCANCEL || (answer == 0 && offersChoice)) return 0;
  LocalFree(PrePromptText);
  PrePromptText = nullptr;
  return 1;
}

// The main dialog, from a 1024-byte copy of its template in a block of its own.
void RunMainDialog() {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kMainDialogTemplateSize);
  if (block == nullptr) return;
  void* dialogTemplate = GlobalLock(block);
  if (dialogTemplate != nullptr) {
    CopyBytes(dialogTemplate, MainDialogTemplate(), kMainDialogTemplateSize);
    DialogBoxIndirectParamA(ModuleHandle, static_cast<LPCDLGTEMPLATEA>(dialogTemplate), nullptr,
                            MainDialogProc, 0);
    GlobalUnlock(block);
  }
  GlobalFree(block);
}

void CleanUp() {
  FreeBuffers();
  FreeLongLivedString(Caption);
  FreeLongLivedString(Command);
  FreeLongLivedString(CommandArguments);
  FreeLongLivedString(InfoText);
  FreeLongLivedString(AboutText);
  FreeLongLivedString(MessageScratch);
  FreeMessageTable();
  if (ShellModule != nullptr) FreeLibrary(ShellModule);
}

}  // namespace

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR arguments, int) {
  MakeDbcsDialogFont();
  WaitCursor = LoadCursorA(nullptr, IDC_WAIT);
  ArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
  ModuleHandle = module;
  ChangeToProgramFolder();
  SetErrorMode(kFailCriticalErrors);
  WindowsVersion = GetVersion();
  LoadShellFunctions();
  if (!AllocateLongLivedStrings()) {
    // Too early for the AbortPoint: the box is shown here and the program ends.
    MessageBoxA(nullptr, "not enough memory", kProgramTitle, MB_ICONERROR);
    return 0;
  }
  FindProgramPath();

  // The start-up AbortPoint: a failure from here until the main dialog opens
  // comes back here and ends the program.
  AbortPointBuffer startup;
  if (__builtin_setjmp(startup) != 0) return 0;
  ActiveAbortPoint = &startup;

  InitSelfExtractor();
  // The integrity self-check of the program file has nothing to check yet.

  if (HasInfoSwitch(arguments)) {
    MessageBoxA(nullptr, InfoText, kProgramTitle, MB_OK);
    return 0;
  }
  if ((WindowsVersion & 0xFF) < 4) {
    MessageBoxA(nullptr, MessageText(10), kProgramTitle, MB_OK);
    return 0;
  }
  if (ParameterBlock.CompletenessWord == 0) {
    MessageBoxA(MainDialogWindow, MessageText(0), kProgramTitle, MB_ICONERROR);
    return 0;
  }

  uint32_t options = ParameterBlock.OptionFlags;
  OverwriteWithoutPrompting = (options & kOptionOverwrite) != 0;
  PasswordNeeded = (options & kOptionPassword) != 0;
  RegisterMeterClass(module);
  if (PrePromptText != nullptr && !ShowPrePrompt()) return 0;
  if ((options & kOptionUnattended) != 0) Unattended = 1;
  ParseCommandLine(arguments);

  // While the dialog runs, a failure outside an extraction run ends the process
  // (see fatal_error.h) rather than unwinding through the dialog manager.
  ActiveAbortPoint = nullptr;
  RunMainDialog();
  CleanUp();
  return 0;
}
