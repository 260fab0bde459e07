// The run behind the Unzip command. The extraction itself (the password question,
// the progress display, the archive walk and the report of its outcome) is not part
// of the program yet: an accepted folder is only taken over into TargetFolder.
#include "ui/unzip_command.h"

INT_PTR RunUnzip(HWND) {
  return 0;
}
