#include "tests/fuzz/windows_path.h"

namespace windows_path {

namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Up to the next backslash, from `at`; `at` moves past it.
std::string NextComponent(const std::string& text, size_t& at) {
  const size_t end = text.find('\\', at);
  const std::string component = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  at = end == std::string::npos ? text.size() : end + 1;
  return component;
}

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
  std::string text = Upper(path);
  for (char& c : text)
    if (c == '/') c = '\\';

  Resolved out;
  size_t at = 0;
  if (text.rfind("\\\\", 0) == 0) {
    at = 2;
    const std::string server = NextComponent(text, at);
    const std::string share = NextComponent(text, at);
    out.root.assign(2, '\\');
    out.root.append(server).append(1, '\\').append(share);
  } else if (text.size() >= 2 && text[1] == ':') {
    const bool rooted = text.size() >= 3 && text[2] == '\\';
    out.root = text.substr(0, rooted ? 3 : 2);
    at = rooted ? 3 : 2;
  } else if (!text.empty() && text[0] == '\\') {
    out.root.assign(1, '\\');
    at = 1;
  }
  const bool absolute = out.root.size() >= 3 || out.root == "\\";

  while (at < text.size()) {
    std::string component = NextComponent(text, at);
    if (IsClimb(component)) {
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
  if (p.root != f.root || !StartsWith(p.parts, f.parts)) return false;
  return selfCounts || p.parts.size() > f.parts.size();
}

bool IsOnTheWayTo(const std::string& path, const std::string& folder) {
  const Resolved p = Resolve(path);
  const Resolved f = Resolve(folder);
  return p.root == f.root && StartsWith(f.parts, p.parts);
}

}  // namespace windows_path
