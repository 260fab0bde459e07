/*
 * Builds the six signatures in writable arrays at start-up, then compares 4 raw bytes against
 * them. Every comparison depends on FormRecordSignatures having run first, because before that the
 * arrays hold only NULs.
 */
#include "core/record_signatures.h"

#include "core/memory_helpers.h"

char LocalHeaderSignature[5];
char DataDescriptorSignature[5];
char CentralHeaderSignature[5];
char EndRecordSignature[5];
char DigitalSignatureSignature[5];
char SpanningMarkerSignature[5];

namespace {

void FormSignature(char* slot, const char* tail) {
  slot[0] = 'P';
  CopyBytes(slot + 1, tail, 4);  // the three bytes and their NUL
}

}  // namespace

void FormRecordSignatures() {
  FormSignature(LocalHeaderSignature, "K\x03\x04");
  FormSignature(DataDescriptorSignature, "K\x07\x08");
  FormSignature(CentralHeaderSignature, "K\x01\x02");
  FormSignature(EndRecordSignature, "K\x05\x06");
  FormSignature(DigitalSignatureSignature, "K\x05\x05");
  FormSignature(SpanningMarkerSignature, "K00");
}

bool IsSignature(const uint8_t* bytes, const char* signature) {
  // Only the first 4 bytes are compared, so the NUL at index 4 of the signature plays no part.
  return BytesDiffer(bytes, signature, 4) == 0;
}

bool IsRecordAfterMember(const uint8_t* bytes) {
  return IsSignature(bytes, LocalHeaderSignature) || IsSignature(bytes, CentralHeaderSignature) ||
         IsSignature(bytes, EndRecordSignature) || IsSignature(bytes, DigitalSignatureSignature);
}
