// The program-wide words that WinMain makes and the dialogs share. All exist once.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include "core/extraction_state.h"
#include "core/program_words.h"   // TargetFolder, ProgramPath, MessageScratch, ...

constexpr int kCaptionSize = 65;
constexpr int kCommandSize = 257;
constexpr int kCommandArgumentsSize = 257;
constexpr int kInfoTextSize = 512;
constexpr int kAboutTextSize = 516;

extern HINSTANCE ModuleHandle;
extern int DbcsDialogFontFlag;           // 1 on the code pages 874, 932, 936, 949, 950
extern HFONT DbcsDialogFont;
extern HCURSOR WaitCursor;
extern HCURSOR ArrowCursor;

// "Shell32.dll" and its folder-browser functions, each null when missing.
typedef LPITEMIDLIST(WINAPI* BrowseForFolderFunction)(LPBROWSEINFOA);
typedef HRESULT(WINAPI* GetMallocFunction)(IMalloc**);
typedef BOOL(WINAPI* GetPathFromIdListFunction)(LPCITEMIDLIST, LPSTR);
extern HMODULE ShellModule;
extern BrowseForFolderFunction ShellBrowseForFolder;
extern GetMallocFunction ShellGetMalloc;
extern GetPathFromIdListFunction ShellGetPathFromIdList;

// The long-lived strings; each size, NUL included, is a limit for every writer.
extern char* Caption;
extern char* Command;
extern char* CommandArguments;
extern char* InfoText;
extern char* AboutText;

// The pre-prompt text from the configuration: a LocalAlloc block of 514 bytes,
// or null when there is none; WinMain shows it before the main dialog and frees it.
extern char* PrePromptText;

extern HWND MainDialogWindow;
extern int MeterShown;
