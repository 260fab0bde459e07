#include "core/member_name_rules.h"

#include <stdint.h>

#include "core/ansi_characters.h"
#include "core/platform.h"

namespace {

bool IsForbiddenCharacter(char c) {
  const uint8_t byte = static_cast<uint8_t>(c);
  if (byte < 0x20) return true;
  switch (c) {
    case ':': case '*': case '?': case '<': case '>': case '|': case '"':
      return true;
    default:
      return false;
  }
}

// Whether Windows makes one character of its own of the length bytes at c: ASCII always
// converts; anything else is asked of the code page.
bool ConvertsExactly(const char* c, uint32_t length) {
  return (length == 1 && static_cast<uint8_t>(*c) < 0x80) || WideCharacter(c, length) >= 0;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the length characters at text, compared without regard to letter case,
// are the upper-case word.
bool SameWord(const char* text, uint32_t length, const char* word) {
  uint32_t i = 0;
  for (; i < length; ++i)
    if (word[i] == '\0' || Upper(text[i]) != word[i]) return false;
  return word[i] == '\0';
}

// The digits of COM1-9 and LPT1-9; Windows takes the superscripts 1, 2 and 3 of its
// code pages (0xB9, 0xB2 and 0xB3 on 1252, a double-byte pair on others) as digits too.
bool IsDeviceDigit(const char* c, uint32_t length) {
  if (length == 1 && *c >= '1' && *c <= '9') return true;
  const int32_t wide = WideCharacter(c, length);
  return wide == 0xB9 || wide == 0xB2 || wide == 0xB3;
}

// A device name as the component's base: the text before its first dot, less
// trailing blanks ("con.txt" and "CON .log" open the console too).
bool IsDeviceName(const char* component, uint32_t length) {
  uint32_t base = 0;
  while (base < length && component[base] != '.') ++base;
  while (base > 0 && component[base - 1] == ' ') --base;
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* device : kDevices)
    if (SameWord(component, base, device)) return true;
  // COM and LPT with one digit: the one character after the word ends the base.
  if (base < 4 || !(SameWord(component, 3, "COM") || SameWord(component, 3, "LPT"))) return false;
  const char* digit = component + 3;
  const uint32_t digitLength = static_cast<uint32_t>(NextCharacter(digit) - digit);
  return 3 + digitLength == base && IsDeviceDigit(digit, digitLength);
}

// A component of exactly "." followed by a separator names the folder it stands in
// and is left out of the path; anywhere else the dot rule refuses it. An empty
// component before a separator (two separators in a row) names no folder that could be
// made; the one after a folder entry's final slash ends the name.
bool ComponentIsRefused(const char* component, uint32_t length, bool separatorFollows) {
  if (length == 0) return separatorFollows;
  if (length == 1 && component[0] == '.' && separatorFollows) return false;
  const char last = component[length - 1];
  if (last == '.' || last == ' ') return true;
  return IsDeviceName(component, length);
}

}  // namespace

// Steps by character: the second byte of a double-byte character is never read as a
// separator or a refused character (core/ansi_characters.h). The device and dot rules
// look at single bytes only where no second byte can stand: at a component's start
// and before its first dot, and at bytes below 0x40.
int MemberPartIsRefused(const char* part) {
  // "." components are left out of the target path, so whatever follows the leading
  // ones stands first: a separator there would root the path like a leading one.
  const char* start = part;
  while (start[0] == '.' && IsSeparatorCharacter(start + 1)) start += 2;
  if (IsSeparatorCharacter(start)) return 1;
  const char* component = part;
  for (const char* c = part;;) {
    if (*c == '\0' || IsSeparatorCharacter(c)) {
      if (ComponentIsRefused(component, static_cast<uint32_t>(c - component), *c != '\0')) return 1;
      if (*c == '\0') return 0;
      component = ++c;
      continue;
    }
    if (BreaksCharacter(c)) return 1;
    const char* next = NextCharacter(c);
    const uint32_t length = static_cast<uint32_t>(next - c);
    if ((length == 1 && IsForbiddenCharacter(*c)) || !ConvertsExactly(c, length)) return 1;
    c = next;
  }
}
