/*
 * Bounded string helpers: CopyText and FormatText never write past size bytes and end the output
 * with a NUL whenever size is nonzero. FormatText walks the format once, handing each directive's
 * argument to BoundedWriter, which drops characters once only the NUL's byte is left.
 */
#include "core/text_format.h"

#include <stdarg.h>

uint32_t TextLength(const char* text) {
  uint32_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

int CopyText(char* destination, uint32_t size, const char* text) {
  if (size == 0) return 0;
  uint32_t i = 0;
  for (; text[i] != '\0'; ++i) {
    // Stops one byte early to keep room for the NUL: size 4 and "abcde" give "abc" and a return of
    // 0.
    if (i + 1 >= size) {
      destination[i] = '\0';
      return 0;
    }
    destination[i] = text[i];
  }
  destination[i] = '\0';
  return 1;
}

namespace {

// Appends characters to a fixed buffer, silently dropping what does not fit.
struct BoundedWriter {
  char* destination;
  uint32_t size;
  uint32_t length;

  void Put(char c) {
    // length stays at most size - 1, so the final NUL always has a slot.
    if (length + 1 < size) destination[length++] = c;
  }
  void PutText(const char* text) {
    while (*text != '\0') Put(*text++);
  }
  // A number in the given base, at least width digits, padded with zeros or blanks.
  void PutNumber(uint32_t value, uint32_t base, int negative, int width, char pad) {
    char digits[12];
    int count = 0;
    do {
      uint32_t digit = value % base;
      digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
      value /= base;
    } while (value != 0);
    // Example: value 7, width 3 and negative give "-07" with pad '0' and " -7" with pad ' '.
    int shown = count + (negative ? 1 : 0);
    if (pad == '0' && negative) Put('-');
    for (; shown < width; ++shown) Put(pad);
    if (pad != '0' && negative) Put('-');
    while (count > 0) Put(digits[--count]);
  }
};

}  // namespace

uint32_t FormatText(char* destination, uint32_t size, const char* format, ...) {
  if (size == 0) return 0;
  BoundedWriter out = {destination, size, 0};
  va_list arguments;
  va_start(arguments, format);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out.Put(*p);
      continue;
    }
    const char* directive = p++;
    char pad = ' ';
    if (*p == '0') {
      pad = '0';
      ++p;
    }
    int width = 0;
    while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    // The 'l' is skipped, so %lx and %x read the same 32-bit argument.
    if (*p == 'l') ++p;
    switch (*p) {
      case 's': {
        const char* text = va_arg(arguments, const char*);
        out.PutText(text != nullptr ? text : "");
        break;
      }
      case 'd': {
        int32_t value = va_arg(arguments, int32_t);
        // Negating as unsigned gives the magnitude of INT32_MIN, 2147483648, without signed
        // overflow.
        uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        out.PutNumber(magnitude, 10, value < 0, width, pad);
        break;
      }
      case 'u':
        out.PutNumber(va_arg(arguments, uint32_t), 10, 0, width, pad);
        break;
      case 'x':
        out.PutNumber(va_arg(arguments, uint32_t), 16, 0, width, pad);
        break;
      case '%':
        out.Put('%');
        break;
      default:
        // Not a known directive: shown as it stands.
        for (; directive <= p && *directive != '\0'; ++directive) out.Put(*directive);
        // A format ending in '%' or in a flag leaves p at the NUL; stepping back lets the loop's
        // ++p land on it and end the loop.
        if (*p == '\0') --p;
        break;
    }
  }
  va_end(arguments);
  destination[out.length] = '\0';
  return out.length;
}
