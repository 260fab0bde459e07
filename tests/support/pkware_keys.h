// The traditional PKWARE cipher, written for the tests independently of the stub's code:
// the three keys, their update with each plain byte, and the key stream.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>

struct PkwareKeys {
  uint32_t k0 = 0x12345678, k1 = 0x23456789, k2 = 0x34567890;

  explicit PkwareKeys(const std::string& password) {
    for (char c : password) Update(static_cast<uint8_t>(c));
  }
  void Update(uint8_t plain) {
    const z_crc_t* table = get_crc_table();
    k0 = table[(k0 ^ plain) & 0xFF] ^ (k0 >> 8);
    k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
    k2 = table[(k2 ^ (k1 >> 24)) & 0xFF] ^ (k2 >> 8);
  }
  uint8_t Stream() const {
    const uint32_t t = k2 | 2;
    return static_cast<uint8_t>(((t * (t ^ 1)) & 0xFFFF) >> 8);
  }
  uint8_t Decipher(uint8_t cipher) {
    const uint8_t plain = static_cast<uint8_t>(cipher ^ Stream());
    Update(plain);
    return plain;
  }
};
