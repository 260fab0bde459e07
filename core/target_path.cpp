#include "core/target_path.h"

#include "core/ansi_characters.h"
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

[[noreturn]] void FailWith(int message, const char* argument) {
  FormatText(MessageScratch, kMessageScratchSize, MessageText(message), argument);
  FatalError(MessageScratch);
}

// Where folder creation starts: after the server and share of a network path,
// after the leading slash of a path rooted on the current drive, else at the start.
char* CreationStart(char* path) {
  if (path[0] == '\\' && path[1] == '\\') {
    char* share = NextSeparatorOrEnd(path + 2);
    if (*share == '\0') return share;
    char* afterShare = NextSeparatorOrEnd(share + 1);
    return *afterShare == '\0' ? afterShare : afterShare + 1;
  }
  return IsSeparatorCharacter(path) ? path + 1 : path;
}

// Copies text to out + *length, character by character, every '/' as '\'. With
// dropCurrentFolder, a component of exactly "." is left out with the separator
// after it. Returns 0 when the text with its NUL does not fit size bytes.
int AppendPathText(char* out, uint32_t size, uint32_t* length, const char* text, bool dropCurrentFolder) {
  uint32_t at = *length;
  bool componentStart = true;
  for (const char* c = text; *c != '\0';) {
    if (dropCurrentFolder && componentStart && c[0] == '.' && IsSeparatorCharacter(c + 1)) {
      c += 2;
      continue;
    }
    const char* next = NextCharacter(c);
    if (at + static_cast<uint32_t>(next - c) >= size) return 0;
    componentStart = IsSeparatorCharacter(c);
    if (componentStart) {
      out[at++] = '\\';
    } else {
      while (c < next) out[at++] = *c++;
    }
    c = next;
  }
  out[at] = '\0';
  *length = at;
  return 1;
}

// Whether the path's last character is a '/' or a '\'.
bool EndsInSeparator(const char* path) {
  const char* last = nullptr;
  for (const char* c = path; *c != '\0'; c = NextCharacter(c)) last = c;
  return last != nullptr && IsSeparatorCharacter(last);
}

bool IsBareDrive(const char* path) {
  return path[0] != '\0' && path[1] == ':' && path[2] == '\0';
}

}  // namespace

int ComposeTargetPath(const char* name, char* out, uint32_t size) {
  const char* part = IsSeparatorCharacter(name) ? name + 1 : name;
  if (MemberPartIsRefused(part)) return 0;
  // Room for the whole TargetFolder buffer and the slash added to it.
  char folder[kTargetFolderSize + 1];
  CopyText(folder, sizeof folder - 1, TargetFolder);
  AppendSlash(folder);
  // The limit counts the path as it will be, without the "." components.
  const uint32_t room = size < kMaxTargetPathLength + 1 ? size : kMaxTargetPathLength + 1;
  uint32_t length = 0;
  return AppendPathText(out, room, &length, folder, false) && AppendPathText(out, room, &length, part, true);
}

int BuildTargetPath() {
  char target[kNameBufferSize];
  // A file needs a name of its own: a member part that comes to nothing ("/", "./", or
  // a name whose stored bytes after a slash are NULs) would name the folder it stands in,
  // which ends in its separator (the drive's root "\" too).
  if (MemberPath[0] == '\0' || !ComposeTargetPath(MemberPath, target, sizeof target) || EndsInSeparator(target))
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
    char* separator = NextSeparatorOrEnd(position);
    *separator = '\0';
    if (QueryPath(working, nullptr) == 1 && !IsBareDrive(working) && MakeFolder(working) != 0)
      FailWith(kCannotCreateFolderMessage, working);
    *separator = '\\';
    position = separator + 1;
  }
  return 1;
}
