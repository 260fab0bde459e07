// The traditional PKWARE encryption of the ZIP format: three keys made from the
// password, a 12-byte encryption header that checks it, and the keystream that
// deciphers the member's data.
#pragma once
#include <stdint.h>

struct TraditionalKeysRecord {
  uint32_t Key0;
  uint32_t Key1;
  uint32_t Key2;
};
extern TraditionalKeysRecord TraditionalKeys;

constexpr uint32_t kEncryptionHeaderSize = 12;

// Sets the keys to their starting values and feeds them the password's bytes.
void InitKeys(const char* password);
// Advances the keys by one plain byte.
void UpdateKeys(uint8_t plain);
// The next keystream byte; the keys are not changed.
uint8_t DecryptByte();
// Deciphers count bytes in place, advancing the keys by each plain byte.
void DecryptBytes(uint8_t* bytes, uint32_t count);
// Zeroes the keys. They decipher anything made with the password, so they are
// wiped as soon as a member's data is through and whenever a run ends.
void ForgetKeys();

// Checks the password against the 12 header bytes as read: 0 when it matches,
// -1 when it does not. The keys are left where the 12th byte leaves them.
int CheckPassword(const uint8_t* header);

// Reads the current member's encryption header and checks EnteredPassword against
// it: 1 when it matches, 0 when it does not or when there is no password (nothing is
// read then). A member too small to hold the header, or a short read, is a read
// error (code 14). The header's 12 bytes are taken off the member's bytes left.
int ReadEncryptionHeader();
