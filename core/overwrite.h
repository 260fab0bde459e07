// The question whether an existing file is replaced.
#pragma once

// 1: write the member; 0: skip it. Asks "File %s already exists.  Overwrite file?"
// (Yes, No, Cancel) when the target path exists and existing files are not replaced
// without prompting; Cancel ends the run with code 1 and does not return.
int ConfirmOverwrite();
