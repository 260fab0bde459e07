// Where a member goes: its name below the target folder, with the folders it needs.
#pragma once
#include <string>

class TargetFolders {
 public:
  explicit TargetFolders(std::string root);

  // Makes the Windows path of a member name below the root. False for a name that would
  // leave the root (absolute, a drive, a ".." component) or is empty.
  bool PathOf(const std::string& memberName, std::string& path) const;
  // Creates the root folder itself when it is missing (its parent must exist).
  bool CreateRoot() const;
  // Creates every missing folder on the way to `path` (below the root; not the last
  // component unless `includeLast`). Remembers the last folder made, so members of one
  // folder cost one comparison.
  bool CreateFoldersFor(const std::string& path, bool includeLast);

 private:
  std::string root_;        // without a trailing backslash
  std::string lastFolder_;  // the folder made or found last
};
