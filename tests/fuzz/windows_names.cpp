/*
 * Models how Windows reads a path given in the system's code page, so that checks can judge a path
 * independently of the program's own name rules. CharacterLengths splits the bytes into one- or
 * two-byte characters using the lead bytes from core/platform.h, and Converted maps each character
 * through WideCharacter into UTF-16. BrokenRule then skips the root, whether a drive,
 * "\\server\share" or a leading separator, and tests each remaining component with
 * WideComponentRule, returning the first broken rule as text. ComponentRule applies the same test
 * to a single component, and messages use Shown so that non-ASCII characters print as <U+XXXX>.
 */
#include "tests/fuzz/windows_names.h"

#include <stdint.h>

#include <cstdio>

#include "core/platform.h"

namespace windows_names {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// 0xB9, 0xB2 and 0xB3 are the UTF-16 codes of superscript one, two and three, which count as
// device digits; '0' does not, so "COM0" is an ordinary name.
bool IsDeviceDigit(char16_t c) { return (c >= u'1' && c <= u'9') || c == 0xB9 || c == 0xB2 || c == 0xB3; }

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// CON, PRN, AUX, NUL, COMn and LPTn as the component's base: the text before its first
// dot, less trailing blanks.
bool IsDevice(const std::u16string& component) {
  // find returns npos when there is no dot, and substr then takes the whole component; "con .txt"
  // gives the base "CON", which matches a device.
  std::u16string base = component.substr(0, component.find(u'.'));
  while (!base.empty() && base.back() == u' ') base.pop_back();
  for (char16_t& c : base) c = Upper(c);
  if (base == u"CON" || base == u"PRN" || base == u"AUX" || base == u"NUL") return true;
  // Only a four-character base can be COMn or LPTn, so "COM10" and "LPT" are ordinary names.
  return base.size() == 4 && (base.compare(0, 3, u"COM") == 0 || base.compare(0, 3, u"LPT") == 0) &&
         IsDeviceDigit(base[3]);
}

std::string Shown(const std::u16string& component) {
  std::string out;
  for (char16_t c : component) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char code[12];
      // Twelve bytes are enough because a char16_t is at most 0xFFFF, so "<U+FFFF>" plus its
      // terminator takes nine bytes.
      std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
      out += code;
    }
  }
  return out;
}

std::string WideComponentRule(const std::u16string& component) {
  if (component.empty()) return "an empty component";
  for (char16_t c : component) {
    // The first offending character is the one reported, tested before the trailing-dot and device
    // rules.
    if (c < 0x20 || c == u':' || c == u'?' || c == u'*' || c == u'<' || c == u'>' || c == u'|' || c == u'"')
      return "the character " + Shown(std::u16string(1, c)) + " in [" + Shown(component) + "]";
  }
  if (component.back() == u'.' || component.back() == u' ')
    return "a component ending in a dot or a blank: [" + Shown(component) + "]";
  if (IsDevice(component)) return "the device name [" + Shown(component) + "]";
  return "";
}

}  // namespace

std::vector<uint32_t> CharacterLengths(const std::string& text) {
  std::vector<uint32_t> lengths;
  // A lead byte in the last position counts as a one-byte character, so the lengths always add up
  // to text.size(); "a", a lead byte and "b" give 1, 2.
  for (size_t i = 0; i < text.size(); i += lengths.back())
    lengths.push_back(IsLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1);
  return lengths;
}

std::u16string Converted(const std::string& path) {
  std::u16string out;
  size_t at = 0;
  for (uint32_t length : CharacterLengths(path)) {
    const int32_t wide = WideCharacter(path.data() + at, length);
    // A negative result from WideCharacter means the code page has no such character, and it
    // becomes '?', which WideComponentRule then reports.
    out += wide < 0 ? u'?' : static_cast<char16_t>(wide);
    at += length;
  }
  return out;
}

std::string BrokenRule(const std::string& path) {
  const std::u16string w = Converted(path);
  size_t at = 0;
  // For a network path, part 0 starts after the two separators and part 1 (the share) starts right
  // after the server's separator; "\\srv" fails because the share starts and ends at w.size().
  if (w.size() >= 2 && IsSeparator(w[0]) && IsSeparator(w[1])) {
    // "\\server\share": both named.
    for (int part = 0; part < 2; ++part) {
      size_t end = at + (part == 0 ? 2 : 0);
      const size_t start = end;
      while (end < w.size() && !IsSeparator(w[end])) ++end;
      if (end == start) return "a network path without its server or share";
      at = end < w.size() ? end + 1 : end;
    }
  } else if (w.size() >= 2 && w[1] == u':' && ((w[0] >= u'A' && w[0] <= u'Z') || (w[0] >= u'a' && w[0] <= u'z'))) {
    // "C:\x" starts its components at 3 and "C:x" at 2; a bare "C:\" leaves nothing to check and
    // keeps the rules.
    at = w.size() > 2 && IsSeparator(w[2]) ? 3 : 2;
  } else if (!w.empty() && IsSeparator(w[0])) {
    at = 1;
  }
  while (at < w.size()) {
    size_t end = at;
    while (end < w.size() && !IsSeparator(w[end])) ++end;
    const std::string rule = WideComponentRule(w.substr(at, end - at));
    if (!rule.empty()) return rule;
    at = end + 1;
    // After the last component end equals w.size(), so this only fires when a single separator
    // ends the path: "C:\a\" has size 5, and "a" ends at 4. A doubled separator inside the path
    // yields an empty component that WideComponentRule reports instead.
    if (end + 1 == w.size()) return "an empty component";  // a path that ends in a separator
  }
  return "";
}

std::string ComponentRule(const std::string& component) { return WideComponentRule(Converted(component)); }

}  // namespace windows_names
