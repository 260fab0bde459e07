// Where a path lands as Windows resolves it, for the fuzz targets' check that nothing
// is made outside the target folder. Deliberately independent of the program's own
// name rules: it only resolves, it refuses nothing.
#pragma once
#include <string>
#include <vector>

namespace windows_path {

// A path as Windows resolves it: its root ("C:\", "C:" for a drive's current folder,
// "\\SERVER\SHARE", "\" for the current drive's root, or "" for the current folder)
// and its components, in upper case.
struct Resolved {
  std::string root;
  std::vector<std::string> parts;
};

// '/' and '\' alike; letter case ignored (ASCII); read by character in the system's
// code page (core/platform.h's lead bytes), a double-byte character's second byte
// never a separator; empty and "." components dropped;
// ".." takes back the component before it and stays at an absolute root; trailing
// dots and blanks dropped from a component, as Windows drops them. A component of dots
// and blanks with two dots or more counts as ".." (Windows reads ".. " so; taking "..."
// the same errs on the side of an alarm).
Resolved Resolve(const std::string& path);

// Whether path lies inside folder (or is the folder itself, when self counts).
bool IsInside(const std::string& path, const std::string& folder, bool selfCounts);

// Whether path is folder or one of the folders above it.
bool IsOnTheWayTo(const std::string& path, const std::string& folder);

}  // namespace windows_path
