/*
 * Steps through ANSI strings by character using IsLeadByte, never moving past the terminating NUL.
 */
#include "core/ansi_characters.h"

#include "core/platform.h"

namespace {

// The lowest second byte of every double-byte code page.
constexpr uint8_t kLowestSecondByte = 0x40;

}  // namespace

const char* NextCharacter(const char* text) {
  if (*text == '\0') return text;
  // A lead byte right before the NUL counts as one byte, so the step stops at the NUL.
  if (IsLeadByte(static_cast<uint8_t>(text[0])) && text[1] != '\0') return text + 2;
  return text + 1;
}

int BreaksCharacter(const char* text) {
  return IsLeadByte(static_cast<uint8_t>(text[0])) && static_cast<uint8_t>(text[1]) < kLowestSecondByte ? 1 : 0;
}

const char* NextSeparatorOrEnd(const char* text) {
  while (*text != '\0' && !IsSeparatorCharacter(text)) text = NextCharacter(text);
  return text;
}
