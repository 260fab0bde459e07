// The program-wide words of core/windows/program_state.h, each defined once.
#include "core/windows/program_state.h"

HINSTANCE ModuleHandle;
int DbcsDialogFontFlag;
HFONT DbcsDialogFont;
HCURSOR WaitCursor;
HCURSOR ArrowCursor;

// Static storage starts at zero, so each Shell pointer stays null until loaded, which is how a
// missing function shows.
HMODULE ShellModule;
BrowseForFolderFunction ShellBrowseForFolder;
GetMallocFunction ShellGetMalloc;
GetPathFromIdListFunction ShellGetPathFromIdList;

char* Caption;
char* Command;
char* CommandArguments;
char* InfoText;
char* AboutText;
// Null until the configuration supplies a pre-prompt text.
char* PrePromptText;

HWND MainDialogWindow;
int MeterShown;
