#include "core/traditional_decryption.h"

#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/memory_helpers.h"
#include "core/platform.h"

TraditionalKeysRecord TraditionalKeys;

namespace {

constexpr uint32_t kFirstKey0 = 0x12345678;
constexpr uint32_t kFirstKey1 = 0x23456789;
constexpr uint32_t kFirstKey2 = 0x34567890;
constexpr uint32_t kKey1Multiplier = 134775813;

// The byte that the header's last byte must decipher to: the high byte of the DOS
// time when a data descriptor follows (the CRC-32 was not known when the header
// was written), else the high byte of the CRC-32.
uint8_t CheckValue() {
  if (DescriptorFollows) return static_cast<uint8_t>(MemberHeader.DosTime >> 8);
  return static_cast<uint8_t>(MemberHeader.Crc32 >> 24);
}

}  // namespace

void UpdateKeys(uint8_t plain) {
  TraditionalKeysRecord& k = TraditionalKeys;
  k.Key0 = CrcTable[(k.Key0 ^ plain) & 0xFF] ^ (k.Key0 >> 8);
  k.Key1 = (k.Key1 + (k.Key0 & 0xFF)) * kKey1Multiplier + 1;
  k.Key2 = CrcTable[(k.Key2 ^ (k.Key1 >> 24)) & 0xFF] ^ (k.Key2 >> 8);
}

void InitKeys(const char* password) {
  TraditionalKeys.Key0 = kFirstKey0;
  TraditionalKeys.Key1 = kFirstKey1;
  TraditionalKeys.Key2 = kFirstKey2;
  for (const char* c = password; *c != '\0'; ++c) UpdateKeys(static_cast<uint8_t>(*c));
}

uint8_t DecryptByte() {
  const uint32_t t = TraditionalKeys.Key2 | 2;
  return static_cast<uint8_t>(((t * (t ^ 1)) & 0xFFFF) >> 8);
}

void DecryptBytes(uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t plain = static_cast<uint8_t>(bytes[i] ^ DecryptByte());
    bytes[i] = plain;
    UpdateKeys(plain);
  }
}

void ForgetKeys() {
  WipeBytes(&TraditionalKeys, sizeof TraditionalKeys);
}

int CheckPassword(const uint8_t* header) {
  InitKeys(EnteredPassword);
  uint8_t copy[kEncryptionHeaderSize];
  CopyBytes(copy, header, kEncryptionHeaderSize);
  DecryptBytes(copy, kEncryptionHeaderSize);
  return copy[kEncryptionHeaderSize - 1] == CheckValue() ? 0 : -1;
}

int ReadEncryptionHeader() {
  if (EnteredPassword == nullptr) return 0;
  // The header is counted in the member's size; a smaller member is damaged.
  if (MemberHeader.CompressedSize < kEncryptionHeaderSize) ReadError(14);
  uint8_t header[kEncryptionHeaderSize];
  if (ReadArchive(header, kEncryptionHeaderSize) != static_cast<int32_t>(kEncryptionHeaderSize))
    ReadError(14);
  MemberHeader.CompressedSize -= kEncryptionHeaderSize;
  return CheckPassword(header) == 0 ? 1 : 0;
}
