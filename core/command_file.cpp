#include "core/command_file.h"

#include "core/member_name_rules.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasSeparator(const char* text) {
  for (const char* c = text; *c != '\0'; ++c)
    if (IsSeparator(*c)) return true;
  return false;
}

}  // namespace

const char* SkipCurrentFolderPrefix(const char* command) {
  while (command[0] == '.' && IsSeparator(command[1])) command += 2;
  return command;
}

int ClassifyCommandFile(const char* command) {
  if (IsSeparator(command[0]) && IsSeparator(command[1])) return kCommandFullPath;
  if (IsLetter(command[0]) && command[1] == ':' && IsSeparator(command[2])) return kCommandFullPath;
  const char* rest = SkipCurrentFolderPrefix(command);
  // The rules that keep a member's name inside the target folder keep the command's
  // path there too: no leading slash, no colon, no component read as "..".
  if (rest[0] == '\0' || MemberPartIsRefused(rest)) return kCommandRefused;
  if (rest == command && !HasSeparator(rest)) return kCommandBareName;
  return kCommandInCurrentFolder;
}
