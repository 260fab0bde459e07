// Target paths of members and the creation of the folders on the way.
#pragma once
#include <stdint.h>

// A target path holds at most 259 characters (260 with its NUL).
constexpr uint32_t kMaxTargetPathLength = 259;

constexpr int kFileEntry = 0;
constexpr int kFolderEntry = 1;

// Composes the target path of a member name under TargetFolder into out (size
// bytes): TargetFolder, a '\' unless it ends in a slash, and the name less one
// leading slash and less its "." components, every '/' turned into '\' (by
// character, core/ansi_characters.h). Returns 0 when the member part is refused
// (core/member_name_rules.h) or the path would exceed the limit (out then holds
// nothing to use); else 1.
int ComposeTargetPath(const char* name, char* out, uint32_t size);

// For a file entry: replaces MemberPath by its target path. An empty or refused
// name, one whose target path ends in a separator (no name of its own), or one too
// long, ends the run with "Can't create output file: %s" naming the member as read.
// Returns 1 when it returns.
int BuildTargetPath();

// Creates every missing folder of the member's target path (the target folder
// included): for a file entry the folders above the file, for a folder entry the
// folder itself too. A refused folder entry or a folder that cannot be created ends
// the run with "Could not create "%s" - unzip operation cancelled."; a drive that
// does not exist with "Drive %s is not a valid drive, ...". Returns 1 when it returns.
int MakeFolderChain(int kind);
