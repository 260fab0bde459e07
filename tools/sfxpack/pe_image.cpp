/*
 * Edits a PE32 executable in memory to append one section. AddLastSection walks the section table,
 * writes a new header into the free bytes after it, updates the header totals and pads the file to
 * where the section's data goes. Every read goes through the bounds-checked helpers, so a short or
 * malformed stub throws std::runtime_error.
 */
#include "tools/sfxpack/pe_image.h"

#include <algorithm>

namespace {

constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kPe32OptionalHeaderSize = 224;
constexpr uint32_t kInitialisedReadableData = 0x40000040;  // CNT_INITIALIZED_DATA | MEM_READ

}  // namespace

uint32_t PeHeaderOffset(const Bytes& image) {
  if (Read16(image, 0, "the DOS header") != 0x5A4D) throw std::runtime_error("the stub is not an MZ executable");
  return Read32(image, 60, "the DOS header");
}

uint32_t FileAlignment(const Bytes& image) {
  // The PE signature (4 bytes) and the file header (20 bytes) put the optional header at +24, and
  // its file alignment sits 36 bytes into it.
  const uint32_t alignment = Read32(image, uint64_t{PeHeaderOffset(image)} + 24 + 36, "the optional header");
  if (alignment == 0) throw std::runtime_error("the stub has no file alignment");
  return alignment;
}

NewSection AddLastSection(Bytes& image, uint32_t payloadSize, const char* name) {
  const uint32_t pe = PeHeaderOffset(image);
  if (Read32(image, pe, "the PE signature") != 0x4550) throw std::runtime_error("the stub has no PE signature");
  const uint64_t fileHeader = uint64_t{pe} + 4;
  const uint32_t sectionCount = Read16(image, fileHeader + 2, "the file header");
  const uint32_t optionalSize = Read16(image, fileHeader + 16, "the file header");
  const uint64_t optional = fileHeader + 20;
  // Only a PE32 optional header of 224 bytes is accepted, so the section table's position and the
  // field offsets used below hold.
  if (Read16(image, optional, "the optional header") != 0x10B || optionalSize != kPe32OptionalHeaderSize)
    throw std::runtime_error("the stub is not a PE32 executable with a 224-byte optional header");
  const uint32_t sectionAlignment = Read32(image, optional + 32, "the optional header");
  const uint32_t fileAlignment = Read32(image, optional + 36, "the optional header");
  const uint32_t sizeOfHeaders = Read32(image, optional + 60, "the optional header");
  if (sectionAlignment == 0 || fileAlignment == 0) throw std::runtime_error("the stub has no section alignment");

  const uint64_t table = optional + optionalSize;
  // Both start at SizeOfHeaders. firstRawData falls to the lowest raw offset of any section that
  // has data, and virtualEnd rises to the highest section end in memory.
  uint64_t firstRawData = sizeOfHeaders, virtualEnd = sizeOfHeaders;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    const uint64_t header = table + uint64_t{i} * kSectionHeaderSize;
    const uint32_t virtualSize = Read32(image, header + 8, "a section header");
    const uint32_t virtualAddress = Read32(image, header + 12, "a section header");
    const uint32_t rawSize = Read32(image, header + 16, "a section header");
    const uint32_t rawOffset = Read32(image, header + 20, "a section header");
    if (uint64_t{rawOffset} + rawSize > image.size()) throw std::runtime_error("a stub section lies beyond the file's end");
    if (rawSize) firstRawData = std::min<uint64_t>(firstRawData, rawOffset);
    // A section's memory extent is the larger of its virtual and raw sizes: at address 0x3000 with
    // sizes 0x800 and 0xA00 it ends at 0x3A00.
    virtualEnd = std::max<uint64_t>(virtualEnd, uint64_t{virtualAddress} + std::max(virtualSize, rawSize));
  }

  const uint64_t newHeader = table + uint64_t{sectionCount} * kSectionHeaderSize;
  // The new 40-byte header must end at or before the first section's raw data.
  if (newHeader + kSectionHeaderSize > firstRawData)
    throw std::runtime_error("the stub has no room for one more section header before its first section");
  RequireRange(image, newHeader, kSectionHeaderSize, "the new section header");
  // Nonzero bytes here are taken as in use by the stub, so they are never overwritten.
  for (uint32_t i = 0; i < kSectionHeaderSize; ++i)
    if (image[newHeader + i]) throw std::runtime_error("the bytes after the stub's section table are in use");

  // After everything the stub holds, its sections and anything appended to them.
  const uint64_t fileOffset = AlignUp(image.size(), fileAlignment);
  const uint64_t rawSize = AlignUp(payloadSize, fileAlignment);
  // With a section alignment of 0x1000, a virtualEnd of 0x3A00 places the new section at 0x4000.
  const uint64_t virtualAddress = AlignUp(virtualEnd, sectionAlignment);
  if (fileOffset + rawSize > 0xFFFFFFFFu || virtualAddress + payloadSize > 0xFFFFFFFFu)
    throw std::runtime_error("the self-extractor would be larger than 4 GiB");

  // The name is copied up to 8 bytes, and the rest of the field keeps the zeros checked above.
  for (uint32_t i = 0; i < 8 && name[i]; ++i) image[newHeader + i] = static_cast<uint8_t>(name[i]);
  Write32(image, newHeader + 8, payloadSize);
  Write32(image, newHeader + 12, static_cast<uint32_t>(virtualAddress));
  Write32(image, newHeader + 16, static_cast<uint32_t>(rawSize));
  Write32(image, newHeader + 20, static_cast<uint32_t>(fileOffset));
  Write32(image, newHeader + 36, kInitialisedReadableData);

  Write16(image, fileHeader + 2, sectionCount + 1);
  // SizeOfImage becomes the new section's end rounded up to the section alignment: 0x4000 + 0x1234
  // = 0x5234 gives 0x6000.
  Write32(image, optional + 56, static_cast<uint32_t>(AlignUp(virtualAddress + payloadSize, sectionAlignment)));
  const uint32_t initialisedData = Read32(image, optional + 8, "the optional header");
  // SizeOfInitializedData grows by the section's raw size.
  Write32(image, optional + 8, initialisedData + static_cast<uint32_t>(rawSize));

  image.resize(fileOffset, 0);
  return {static_cast<uint32_t>(fileOffset), static_cast<uint32_t>(rawSize)};
}
