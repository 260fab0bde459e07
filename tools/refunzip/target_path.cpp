/*
 * Maps member names to paths below one root and creates their folders. PathOf builds a path and
 * refuses names that would leave the root, and CreateFoldersFor makes each missing folder on the
 * way to it.
 */
#include "tools/refunzip/target_path.h"

#include <windows.h>

#include <utility>

TargetFolders::TargetFolders(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && (root_.back() == '\\' || root_.back() == '/')) root_.pop_back();
}

bool TargetFolders::PathOf(const std::string& memberName, std::string& path) const {
  if (memberName.empty() || memberName[0] == '/' || memberName[0] == '\\' ||
      memberName.find(':') != std::string::npos)
    return false;
  path = root_;
  path += '\\';
  size_t componentStart = path.size();
  for (char c : memberName) {
    if (c == '/' || c == '\\') {
      // Each component is checked when its separator arrives, and the last one after the loop, so
      // "a/../b" fails at the separator that follows "..".
      if (path.compare(componentStart, std::string::npos, "..") == 0) return false;
      path += '\\';
      componentStart = path.size();
    } else {
      path += c;
    }
  }
  return path.compare(componentStart, std::string::npos, "..") != 0;
}

bool TargetFolders::CreateRoot() const {
  return CreateDirectoryA(root_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool TargetFolders::CreateFoldersFor(const std::string& path, bool includeLast) {
  // Without includeLast the range ends at the last backslash, which drops the file name. With
  // includeLast, trailing backslashes are then trimmed, so a path ending in "a\" names the folder
  // "a".
  size_t end = includeLast ? path.size() : path.rfind('\\');
  while (end > root_.size() && path[end - 1] == '\\') --end;
  if (end <= root_.size()) return true;
  // lastFolder_ holds the folder made last, so a member in the same folder returns here without
  // touching the disk.
  if (path.compare(0, end, lastFolder_) == 0) return true;

  // Every prefix below the root that ends at a backslash, then the folder itself.
  for (size_t at = root_.size() + 1; at <= end; ++at) {
    if (at != end && path[at] != '\\') continue;
    std::string folder = path.substr(0, at);
    if (!CreateDirectoryA(folder.c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  lastFolder_ = path.substr(0, end);
  return true;
}
