/*
 * Assembles a self-extractor in memory. FindParameterBlock locates the stub's parameter block by
 * its marker. AddLastSection then appends one section that holds the configuration block followed
 * by the archive. RelocateZip receives the archive with its start in the file and yields the
 * end-record offset and the total size. Last, FillParameterBlock writes those values and then the
 * header CRC-32 over the finished header region. BuildFirstDisk follows the same steps for disk 1
 * of a spanned set, with these values supplied by its caller.
 */
#include "tools/sfxpack/self_extractor.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/parameter_block.h"
#include "tools/sfxpack/pe_image.h"
#include "tools/sfxpack/zip_archive.h"

namespace {

const char kMarker[] = "HVQ\x01sfx\x02";
const char kSectionName[] = ".tarvel";

uint32_t FindParameterBlock(const Bytes& stub) {
  const uint8_t* begin = stub.data();
  const uint8_t* end = begin + stub.size();
  const uint8_t* found = std::search(begin, end, kMarker, kMarker + kMarkerSize);
  if (found == end) throw std::runtime_error("the stub holds no parameter block marker");
  // A second match after the first would make the block ambiguous, so the stub is refused.
  if (std::search(found + 1, end, kMarker, kMarker + kMarkerSize) != end)
    throw std::runtime_error("the stub holds the parameter block marker more than once");
  // The whole block must lie inside the stub, counting from the marker.
  if (static_cast<size_t>(end - found) < kParameterBlockSize)
    throw std::runtime_error("the stub's parameter block is cut off");
  return static_cast<uint32_t>(found - begin);
}

}  // namespace

uint32_t HeaderCrc(const Bytes& file, uint32_t headerLength, uint32_t crcField, uint32_t optionFlags) {
  // Works on a copy limited to headerLength bytes, so a length beyond the file covers only the
  // bytes present.
  Bytes region(file.begin(), file.begin() + std::min<size_t>(headerLength, file.size()));
  // The CRC field is zeroed in the copy so that the stored CRC cannot affect its own value.
  for (uint32_t i = crcField; i < crcField + 4 && i < region.size(); ++i) region[i] = 0;
  uint32_t start = 0;
  // 248 is 4 bytes of PE signature, 20 of file header and 224 of optional header, which is where a
  // PE32 section table starts.
  if (optionFlags & kOptionCrcFromSectionTable) start = PeHeaderOffset(file) + 248;
  if (start > region.size()) throw std::runtime_error("the section table lies outside the header region");
  return static_cast<uint32_t>(crc32(0, region.data() + start, static_cast<uInt>(region.size() - start)));
}

namespace {

// The parameter block's fields that the layout decides.
struct BlockFields {
  uint32_t headerLength;         // the real one
  uint32_t configurationOffset;  // 0 without a configuration block
  uint32_t endRecordOffset;
  uint32_t totalUncompressedSize;
};

// Fills the parameter block at `block` and, when asked for, the header CRC-32.
void FillParameterBlock(Bytes& file, uint32_t block, const BlockFields& fields, const BuildSettings& settings) {
  // An overridden header length is both stored and used for the CRC. fields.headerLength keeps the
  // real value for the fallback below.
  const uint32_t storedLength = settings.headerLength.value_or(fields.headerLength);
  Write32(file, block + offsetof(ParameterBlockRecord, HeaderCrc32), 0);
  Write32(file, block + offsetof(ParameterBlockRecord, HeaderLength), storedLength);
  Write32(file, block + offsetof(ParameterBlockRecord, ConfigurationOffset), fields.configurationOffset);
  Write32(file, block + offsetof(ParameterBlockRecord, EndRecordOffset),
          settings.endRecordOffset.value_or(fields.endRecordOffset));
  Write32(file, block + offsetof(ParameterBlockRecord, TotalUncompressedSize), fields.totalUncompressedSize);
  Write32(file, block + offsetof(ParameterBlockRecord, OptionFlags), settings.optionFlags);
  Write16(file, block + offsetof(ParameterBlockRecord, CompletenessWord), settings.complete ? 1 : 0);
  if (!settings.withHeaderCrc) return;
  const uint32_t field = block + kHeaderCrcFieldOffset;
  uint32_t crc;
  try {
    crc = HeaderCrc(file, storedLength, field, settings.optionFlags);
  } catch (const std::runtime_error&) {
    // An overridden header length the check cannot even start on: any
    // nonzero CRC will do, so that the stub makes its check.
    crc = HeaderCrc(file, fields.headerLength, field, settings.optionFlags);
  }
  Write32(file, field, crc);
}

}  // namespace

Bytes BuildSelfExtractor(Bytes stub, Bytes zip, const BuildSettings& settings, Layout* layout) {
  const uint32_t block = FindParameterBlock(stub);
  // The conditional yields a prvalue, so the reference binds a temporary (a copy of the
  // configuration, or an empty vector) that lives until the function returns.
  const Bytes& configuration = settings.withConfiguration ? settings.configuration : Bytes();

  Bytes& file = stub;
  // cutArchive only shortens the archive: a value above the archive's size keeps it whole.
  const size_t zipSize = std::min<size_t>(zip.size(), settings.cutArchive.value_or(zip.size()));
  const NewSection section =
      AddLastSection(file, static_cast<uint32_t>(configuration.size() + zipSize), kSectionName);
  // The archive begins right after the configuration block at the section's start: a section at
  // 0x6000 with a 300-byte block puts it at 0x612C.
  const uint32_t headerLength = section.fileOffset + static_cast<uint32_t>(configuration.size());
  // The facts are taken from the whole archive, before it is cut to zipSize.
  const ZipFacts facts = RelocateZip(zip, headerLength);
  zip.resize(zipSize);
  file.insert(file.end(), configuration.begin(), configuration.end());
  file.insert(file.end(), zip.begin(), zip.end());
  file.resize(uint64_t{section.fileOffset} + section.rawSize, 0);

  FillParameterBlock(file, block,
                     {headerLength, settings.withConfiguration ? section.fileOffset : 0, facts.endRecordOffset,
                      facts.totalUncompressedSize},
                     settings);
  if (layout) *layout = {block, section.fileOffset, headerLength, facts.endRecordOffset, facts.totalUncompressedSize};
  return file;
}

Bytes BuildFirstDisk(Bytes stub, const Bytes& archivePart, uint32_t totalUncompressedSize,
                     const BuildSettings& settings, Layout* layout) {
  const uint32_t block = FindParameterBlock(stub);
  const Bytes& configuration = settings.withConfiguration ? settings.configuration : Bytes();

  Bytes& file = stub;
  const uint64_t content = configuration.size() + archivePart.size();
  const uint32_t alignment = FileAlignment(file);
  // The padding brings the content up to a multiple of the file alignment: 700 bytes with an
  // alignment of 512 get 324.
  uint32_t padding = static_cast<uint32_t>(AlignUp(content, alignment) - content);
  if (padding + content == 0) padding = alignment;  // no section of size 0
  // The section's size, padding plus content, is already a multiple of the alignment. So no zeros
  // follow the archive part, and the file ends with its last byte.
  const NewSection section = AddLastSection(file, static_cast<uint32_t>(padding + content), kSectionName);
  const uint32_t configurationOffset = section.fileOffset + padding;
  const uint32_t headerLength = configurationOffset + static_cast<uint32_t>(configuration.size());
  file.resize(configurationOffset, 0);
  file.insert(file.end(), configuration.begin(), configuration.end());
  file.insert(file.end(), archivePart.begin(), archivePart.end());

  FillParameterBlock(file, block,
                     {headerLength, settings.withConfiguration ? configurationOffset : 0, 0, totalUncompressedSize},
                     settings);
  if (layout) *layout = {block, configurationOffset, headerLength, 0, totalUncompressedSize};
  return file;
}
