/*
 * Checks an inflated message block before it is used: each message text must end in a NUL inside
 * the text area, and that area ends where the main dialog's entry begins.
 */
#include "core/message_table_check.h"

#include "core/little_endian.h"

uint32_t MessageTableOffset(const uint8_t* offsetTable, int number) {
  return Read32(offsetTable + 4 * number);
}

int MessageTableIsSound(const uint8_t* offsetTable, const uint8_t* block, uint32_t produced) {
  if (produced > kMessageInflateRoom) return 0;
  const uint32_t textAreaEnd = MessageTableOffset(offsetTable, kMainDialogEntry);
  if (textAreaEnd == 0 || textAreaEnd >= produced) return 0;
  if (textAreaEnd > kMessageBlockSize - kMainDialogCopySize) return 0;
  for (int number = 0; number < kMessageTextCount; ++number) {
    uint32_t at = MessageTableOffset(offsetTable, number);
    while (at < textAreaEnd && block[at] != 0) ++at;
    // A text whose offset lies at or past the area's end, or that has no NUL before it, fails the
    // check.
    if (at >= textAreaEnd) return 0;
  }
  return 1;
}
