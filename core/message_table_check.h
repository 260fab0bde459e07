// The message table's layout and limits, and the check that a loaded table is
// safe to use. Shared by the program's loader and the build's generator.
#pragma once
#include <stdint.h>

constexpr int kMessageTextCount = 53;          // texts 0 to 52
constexpr int kMainDialogEntry = 53;           // the main dialog template follows the texts
constexpr int kMessageTableEntries = 54;
constexpr uint32_t kOffsetTableSize = 4 * kMessageTableEntries;
constexpr uint32_t kMessageBlockSize = 5424;   // the loaded table's block
constexpr uint32_t kMessageInflateRoom = 5422; // in front of the two guard bytes
constexpr uint32_t kMainDialogCopySize = 1024; // what the dialog start copies from entry 53
constexpr uint32_t kPasswordTemplateRoom = 600;

// Entry `number` of a stored offset table (little-endian u32).
uint32_t MessageTableOffset(const uint8_t* offsetTable, int number);

// Whether `produced` inflated bytes at the start of a kMessageBlockSize block fit the
// offset table: they fit the room in front of the guard bytes; the template starts
// inside them, after at least one text byte, and its kMainDialogCopySize bytes lie
// inside the block; every text starts in the text area and ends with a NUL there.
// Returns 1 when the table is sound, 0 otherwise.
int MessageTableIsSound(const uint8_t* offsetTable, const uint8_t* block, uint32_t produced);
