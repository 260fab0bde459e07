// The six ZIP record signatures, formed in memory at start-up from the byte 'P'
// and a stored tail each, so that the stub's file holds none of them whole.
// Each is 4 bytes and a NUL; all are empty until FormRecordSignatures has run.
#pragma once
#include <stdint.h>

// Every record signature is this long.
constexpr uint32_t kSignatureSize = 4;

extern char LocalHeaderSignature[5];      // P K 3 4
extern char DataDescriptorSignature[5];   // P K 7 8, also the spanning marker of disk 1
extern char CentralHeaderSignature[5];    // P K 1 2
extern char EndRecordSignature[5];        // P K 5 6
extern char DigitalSignatureSignature[5]; // P K 5 5
extern char SpanningMarkerSignature[5];   // P K 0 0 (the characters)

void FormRecordSignatures();

// Whether the 4 bytes at bytes are the signature.
bool IsSignature(const uint8_t* bytes, const char* signature);

// Whether the 4 bytes at bytes open a record that may follow a member's data and data
// descriptor: a local header, a central directory record, an end record or a digital
// signature record (the spanning markers open an archive, not a record after a member).
bool IsRecordAfterMember(const uint8_t* bytes);
