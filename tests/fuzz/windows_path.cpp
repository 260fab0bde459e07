/*
 * Resolves a path the way Windows would, so that a fuzz check can tell whether something lands
 * inside the target folder. Normalize upper-cases ASCII letters and turns '/' into '\', marking
 * separator positions in a parallel vector while leaving both bytes of a double-byte character
 * alone. Resolve takes the root from those marks, then walks the components with NextComponent,
 * folding climbs and trimming trailing dots and blanks. IsInside and IsOnTheWayTo both resolve
 * their two arguments, require identical root text, and compare the component lists as prefixes.
 */
#include "tests/fuzz/windows_path.h"

#include <stdint.h>

#include "core/platform.h"

namespace windows_path {

namespace {

// The path in upper case with every '/' as '\', and where its separators stand. Read
// in the system's code page as Windows reads it: a lead byte and a second byte from
// 0x40 up are one character, neither a letter nor a separator.
struct Text {
  std::string bytes;
  // A flag for each byte, because a '\' byte that is the second half of a double-byte character
  // must not split the path.
  std::vector<bool> separator;
};

Text Normalize(const std::string& path) {
  Text text{path, std::vector<bool>(path.size(), false)};
  for (size_t i = 0; i < path.size();) {
    // The pair is taken as one character only when the second byte is 0x40 or above; a lead byte
    // followed by '/' (0x2F) is handled as two single bytes, and the '/' still separates.
    if (IsLeadByte(static_cast<uint8_t>(path[i])) && i + 1 < path.size() &&
        static_cast<uint8_t>(path[i + 1]) >= 0x40) {
      i += 2;
      continue;
    }
    char& c = text.bytes[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '/' || c == '\\') {
      c = '\\';
      text.separator[i] = true;
    }
    ++i;
  }
  return text;
}

bool SeparatorAt(const Text& text, size_t at) { return at < text.bytes.size() && text.separator[at]; }

// Up to the next separator, from `at`; `at` moves past it.
std::string NextComponent(const Text& text, size_t& at) {
  size_t end = at;
  while (end < text.bytes.size() && !text.separator[end]) ++end;
  const std::string component = text.bytes.substr(at, end - at);
  // at moves past the separator it stopped at, or stays at the end, so the caller's while loop
  // always progresses.
  at = end < text.bytes.size() ? end + 1 : end;
  return component;
}

// "." has one dot and so is no climb; its trailing dot is later trimmed away and the empty
// component dropped, while ". ." and "..." count as "..".
bool IsClimb(const std::string& component) {
  size_t dots = 0;
  for (char c : component) {
    if (c == '.') ++dots;
    else if (c != ' ') return false;
  }
  return dots >= 2;
}

bool StartsWith(const std::vector<std::string>& whole, const std::vector<std::string>& head) {
  if (head.size() > whole.size()) return false;
  for (size_t i = 0; i < head.size(); ++i)
    if (whole[i] != head[i]) return false;
  return true;
}

}  // namespace

Resolved Resolve(const std::string& path) {
  const Text text = Normalize(path);
  const std::string& bytes = text.bytes;

  Resolved out;
  size_t at = 0;
  // An empty server or share still builds a root: "\\" alone gives three backslashes, which counts
  // as absolute by length.
  if (SeparatorAt(text, 0) && SeparatorAt(text, 1)) {
    at = 2;
    const std::string server = NextComponent(text, at);
    const std::string share = NextComponent(text, at);
    out.root.assign(2, '\\');
    out.root.append(server).append(1, '\\').append(share);
  } else if (bytes.size() >= 2 && bytes[1] == ':' && !IsLeadByte(static_cast<uint8_t>(bytes[0]))) {
    const bool rooted = SeparatorAt(text, 2);
    out.root = bytes.substr(0, rooted ? 3 : 2);
    at = rooted ? 3 : 2;
  } else if (SeparatorAt(text, 0)) {
    out.root.assign(1, '\\');
    at = 1;
  }
  // "C:" and "" are relative, so a climb past their start is kept as "..": "..\..\x" resolves to
  // "..", "..", "X", whereas "C:\..\a" resolves to just "A".
  const bool absolute = out.root.size() >= 3 || out.root == "\\";

  while (at < bytes.size()) {
    std::string component = NextComponent(text, at);
    if (IsClimb(component)) {
      // A climb removes the previous part unless that part is itself "..", in which case climbs
      // keep piling up on a relative root.
      if (!out.parts.empty() && out.parts.back() != "..") out.parts.pop_back();
      else if (!absolute) out.parts.push_back("..");
      continue;
    }
    while (!component.empty() && (component.back() == '.' || component.back() == ' ')) component.pop_back();
    if (!component.empty()) out.parts.push_back(component);
  }
  return out;
}

bool IsInside(const std::string& path, const std::string& folder, bool selfCounts) {
  const Resolved p = Resolve(path);
  const Resolved f = Resolve(folder);
  // Roots are compared as text, so "C:x" is never inside "C:\".
  if (p.root != f.root || !StartsWith(p.parts, f.parts)) return false;
  // Equal part lists mean the folder itself, which only passes when selfCounts is set.
  return selfCounts || p.parts.size() > f.parts.size();
}

bool IsOnTheWayTo(const std::string& path, const std::string& folder) {
  const Resolved p = Resolve(path);
  const Resolved f = Resolve(folder);
  // The prefix test is reversed here: folder's parts must begin with path's, so "C:\" and "C:\A"
  // are on the way to "C:\A\B".
  return p.root == f.root && StartsWith(f.parts, p.parts);
}

}  // namespace windows_path
