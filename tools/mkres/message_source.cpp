/*
 * Reads the message texts source into a table indexed by message number, kMessageTextCount entries
 * long. Each line holds a number and a quoted text, and lines may come in any order. The function
 * rejects raw non-ASCII bytes, numbers that are out of range or repeated, and texts holding NUL.
 * Once the whole file is read, it checks that every number has a text.
 */
#include "tools/mkres/message_source.h"

#include "core/message_table_check.h"
#include "tools/mkres/source_lines.h"

std::vector<std::string> ReadMessageTexts(const std::string& path) {
  std::vector<std::string> texts(kMessageTextCount);
  std::vector<bool> seen(kMessageTextCount, false);
  for (const SourceLine& line : ReadSourceLines(path)) {
    LineCursor cursor(line);
    // Raw bytes above 0x7F would be taken as OEM characters whatever the editor meant.
    for (char c : line.text) {
      // The check runs on the raw line before parsing, so \xHH escapes are the only way to get
      // bytes above 0x7F.
      if (static_cast<unsigned char>(c) > 0x7F) cursor.Fail("write non-ASCII bytes as \\xHH (OEM code page)");
    }
    uint32_t number = cursor.Number();
    if (number >= static_cast<uint32_t>(kMessageTextCount)) {
      cursor.Fail("message number " + std::to_string(number) + " is outside 0 to 52");
    }
    if (seen[number]) cursor.Fail("message " + std::to_string(number) + " appears twice");
    std::string text = cursor.Quoted();
    cursor.ExpectEnd();
    // A \x00 escape would produce a NUL; it is caught here, after unescaping.
    if (text.find('\0') != std::string::npos) cursor.Fail("a text cannot hold a NUL byte");
    texts[number] = text;
    seen[number] = true;
  }
  // Runs after all lines are read; the lowest missing number is reported.
  for (int number = 0; number < kMessageTextCount; ++number) {
    if (!seen[number]) throw ResourceError(path + ": message " + std::to_string(number) + " is missing");
  }
  return texts;
}
