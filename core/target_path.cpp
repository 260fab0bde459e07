#include "core/target_path.h"

#include "core/extraction_state.h"
#include "core/member_name_rules.h"
#include "core/path_file_name.h"
#include "core/path_rules.h"
#include "core/platform.h"
#include "core/program_words.h"
#include "core/text_format.h"

namespace {

constexpr int kCannotCreateFileMessage = 28;    // "Can't create output file: %s"
constexpr int kCannotCreateFolderMessage = 32;  // "Could not create "%s" - unzip operation cancelled."
constexpr int kInvalidDriveMessage = 45;        // "Drive %s is not a valid drive, ..."

constexpr uint32_t kWorkingPathSize = 520;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

[[noreturn]] void FailWith(int message, const char* argument) {
  FormatText(MessageScratch, kMessageScratchSize, MessageText(message), argument);
  FatalError(MessageScratch);
}

// The end of the path component that starts at text: its next slash or its end.
char* ComponentEnd(char* text) {
  while (*text != '\0' && !IsSeparator(*text)) ++text;
  return text;
}

// Where folder creation starts: after the server and share of a network path,
// after the leading slash of a path rooted on the current drive, else at the start.
char* CreationStart(char* path) {
  if (path[0] == '\\' && path[1] == '\\') {
    char* share = ComponentEnd(path + 2);
    if (*share == '\0') return share;
    char* afterShare = ComponentEnd(share + 1);
    return *afterShare == '\0' ? afterShare : afterShare + 1;
  }
  return IsSeparator(path[0]) ? path + 1 : path;
}

bool IsBareDrive(const char* path) {
  return path[0] != '\0' && path[1] == ':' && path[2] == '\0';
}

}  // namespace

int ComposeTargetPath(const char* name, char* out, uint32_t size) {
  const char* part = IsSeparator(name[0]) ? name + 1 : name;
  if (MemberPartIsRefused(part)) return 0;
  // Room for the whole TargetFolder buffer and the slash added to it.
  char folder[kTargetFolderSize + 1];
  CopyText(folder, sizeof folder - 1, TargetFolder);
  AppendSlash(folder);
  const uint32_t folderLength = TextLength(folder);
  const uint32_t partLength = TextLength(part);
  if (folderLength + partLength > kMaxTargetPathLength || folderLength + partLength >= size) return 0;
  for (uint32_t i = 0; i < folderLength; ++i) out[i] = folder[i] == '/' ? '\\' : folder[i];
  for (uint32_t i = 0; i <= partLength; ++i)
    out[folderLength + i] = part[i] == '/' ? '\\' : part[i];
  return 1;
}

int BuildTargetPath() {
  char target[kNameBufferSize];
  if (MemberPath[0] == '\0' || !ComposeTargetPath(MemberPath, target, sizeof target))
    FailWith(kCannotCreateFileMessage, MemberPath);
  CopyText(MemberPath, kNameBufferSize, target);
  return 1;
}

int MakeFolderChain(int kind) {
  char working[kWorkingPathSize];
  if (kind == kFolderEntry) {
    if (!ComposeTargetPath(MemberPath, working, sizeof working))
      FailWith(kCannotCreateFolderMessage, MemberPath);
  } else {
    CopyText(working, sizeof working, MemberPath);
  }

  if (working[0] != '\0' && working[1] == ':' && !DriveIsValid(working)) {
    working[1] = '\0';
    FailWith(kInvalidDriveMessage, working);
  }

  // For a file entry the creation ends before the file's own name; a folder
  // entry's path ends in a slash, so its last folder is created too.
  char* const end = const_cast<char*>(PathFileName(working));
  char* position = CreationStart(working);
  while (position < end) {
    // A slash stands at end - 1 at the latest.
    char* separator = position;
    while (!IsSeparator(*separator)) ++separator;
    *separator = '\0';
    if (QueryPath(working, nullptr) == 1 && !IsBareDrive(working) && MakeFolder(working) != 0)
      FailWith(kCannotCreateFolderMessage, working);
    *separator = '\\';
    position = separator + 1;
  }
  return 1;
}
