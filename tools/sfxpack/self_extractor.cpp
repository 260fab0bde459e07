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
  if (std::search(found + 1, end, kMarker, kMarker + kMarkerSize) != end)
    throw std::runtime_error("the stub holds the parameter block marker more than once");
  if (static_cast<size_t>(end - found) < kParameterBlockSize)
    throw std::runtime_error("the stub's parameter block is cut off");
  return static_cast<uint32_t>(found - begin);
}

}  // namespace

uint32_t HeaderCrc(const Bytes& file, uint32_t headerLength, uint32_t crcField, uint32_t optionFlags) {
  Bytes region(file.begin(), file.begin() + std::min<size_t>(headerLength, file.size()));
  for (uint32_t i = crcField; i < crcField + 4 && i < region.size(); ++i) region[i] = 0;
  uint32_t start = 0;
  if (optionFlags & kOptionCrcFromSectionTable) start = PeHeaderOffset(file) + 248;
  if (start > region.size()) throw std::runtime_error("the section table lies outside the header region");
  return static_cast<uint32_t>(crc32(0, region.data() + start, static_cast<uInt>(region.size() - start)));
}

Bytes BuildSelfExtractor(Bytes stub, Bytes zip, const BuildSettings& settings, Layout* layout) {
  const uint32_t block = FindParameterBlock(stub);
  const Bytes& configuration = settings.withConfiguration ? settings.configuration : Bytes();

  Bytes& file = stub;
  const size_t zipSize = std::min<size_t>(zip.size(), settings.cutArchive.value_or(zip.size()));
  const NewSection section =
      AddLastSection(file, static_cast<uint32_t>(configuration.size() + zipSize), kSectionName);
  const uint32_t headerLength = section.fileOffset + static_cast<uint32_t>(configuration.size());
  const ZipFacts facts = RelocateZip(zip, headerLength);
  zip.resize(zipSize);
  file.insert(file.end(), configuration.begin(), configuration.end());
  file.insert(file.end(), zip.begin(), zip.end());
  file.resize(uint64_t{section.fileOffset} + section.rawSize, 0);

  const uint32_t storedLength = settings.headerLength.value_or(headerLength);
  Write32(file, block + offsetof(ParameterBlockRecord, HeaderCrc32), 0);
  Write32(file, block + offsetof(ParameterBlockRecord, HeaderLength), storedLength);
  Write32(file, block + offsetof(ParameterBlockRecord, ConfigurationOffset),
          settings.withConfiguration ? section.fileOffset : 0);
  Write32(file, block + offsetof(ParameterBlockRecord, EndRecordOffset),
          settings.endRecordOffset.value_or(facts.endRecordOffset));
  Write32(file, block + offsetof(ParameterBlockRecord, TotalUncompressedSize), facts.totalUncompressedSize);
  Write32(file, block + offsetof(ParameterBlockRecord, OptionFlags), settings.optionFlags);
  Write16(file, block + offsetof(ParameterBlockRecord, CompletenessWord), settings.complete ? 1 : 0);
  if (settings.withHeaderCrc) {
    const uint32_t field = block + kHeaderCrcFieldOffset;
    uint32_t crc;
    try {
      crc = HeaderCrc(file, storedLength, field, settings.optionFlags);
    } catch (const std::runtime_error&) {
      // An overridden header length the check cannot even start on: any
      // nonzero CRC will do, so that the stub makes its check.
      crc = HeaderCrc(file, headerLength, field, settings.optionFlags);
    }
    Write32(file, field, crc);
  }

  if (layout) *layout = {block, section.fileOffset, headerLength, facts.endRecordOffset, facts.totalUncompressedSize};
  return file;
}
