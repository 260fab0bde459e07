// A minimal PE32 image for the tests and the fuzz seeds: MZ and PE headers in
// sizeOfHeaders bytes and one .data section of dataSize bytes right after them
// (virtual address 0x1000), zero-filled, for the caller to put a parameter block into.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace pe_image {

constexpr uint32_t kPeHeader = 0x80;
constexpr uint32_t kOptional = kPeHeader + 24;
constexpr uint32_t kSectionTable = kOptional + 224;

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b.at(at) = static_cast<uint8_t>(v);
  b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// dataSize is a multiple of the file alignment, 0x200.
inline std::vector<uint8_t> OneSectionImage(uint32_t dataSize, uint32_t sizeOfHeaders = 0x400) {
  std::vector<uint8_t> pe(0x400 + dataSize);
  pe[0] = 'M';
  pe[1] = 'Z';
  Put32(pe, 60, kPeHeader);
  Put32(pe, kPeHeader, 0x4550);
  Put16(pe, kPeHeader + 4, 0x14C);       // i386
  Put16(pe, kPeHeader + 6, 1);           // sections
  Put16(pe, kPeHeader + 20, 224);        // optional header size
  Put16(pe, kPeHeader + 22, 0x102);
  Put16(pe, kOptional, 0x10B);
  Put32(pe, kOptional + 8, dataSize);    // SizeOfInitializedData
  Put32(pe, kOptional + 32, 0x1000);     // SectionAlignment
  Put32(pe, kOptional + 36, 0x200);      // FileAlignment
  Put32(pe, kOptional + 56, 0x1000 + ((dataSize + 0xFFF) & ~0xFFFu));  // SizeOfImage
  Put32(pe, kOptional + 60, sizeOfHeaders);
  Put32(pe, kOptional + 92, 16);         // NumberOfRvaAndSizes
  const char name[] = ".data";
  std::copy(name, name + 5, pe.begin() + kSectionTable);
  Put32(pe, kSectionTable + 8, dataSize);
  Put32(pe, kSectionTable + 12, 0x1000);
  Put32(pe, kSectionTable + 16, dataSize);
  Put32(pe, kSectionTable + 20, sizeOfHeaders);
  Put32(pe, kSectionTable + 36, 0xC0000040);
  return pe;
}

}  // namespace pe_image
