// The command-line switches with the message table's switch words.
#include "core/command_line.h"

#include "core/windows/message_table.h"

void ParseCommandLine(char* arguments) {
  ApplySwitches(arguments, MessageText(9), MessageText(7));
}
