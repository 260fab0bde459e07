#include "core/member_name_rules.h"

#include <stdint.h>

#include "core/ansi_characters.h"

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

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the length characters at text, compared without regard to letter case,
// are the upper-case word.
bool SameWord(const char* text, uint32_t length, const char* word) {
  uint32_t i = 0;
  for (; i < length; ++i)
    if (word[i] == '\0' || Upper(text[i]) != word[i]) return false;
  return word[i] == '\0';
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
  // COM1 to COM9 and LPT1 to LPT9.
  if (base == 4 && component[3] >= '1' && component[3] <= '9')
    return SameWord(component, 3, "COM") || SameWord(component, 3, "LPT");
  return false;
}

// A component of exactly "." followed by a separator names the folder it stands in
// and is left out of the path; anywhere else the dot rule refuses it.
bool ComponentIsRefused(const char* component, uint32_t length, bool separatorFollows) {
  if (length == 0) return false;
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
  if (IsSeparatorCharacter(part)) return 1;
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
    if (next - c == 1 && IsForbiddenCharacter(*c)) return 1;
    c = next;
  }
}
