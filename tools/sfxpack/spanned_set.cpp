#include "tools/sfxpack/spanned_set.h"

#include <algorithm>
#include <string>
#include <utility>

#include "tools/sfxpack/zip_archive.h"

namespace {

constexpr uint32_t kSignatureSize = 4;
constexpr uint32_t kFixedHeaderSize = 26;      // the local header after its signature
constexpr uint32_t kLocalHeaderSize = 30;
constexpr uint32_t kEncryptionHeaderSize = 12;
constexpr uint32_t kEncryptedFlag = 0x1;
const Bytes kSpanningMarker = {0x50, 0x4B, 0x07, 0x08};

struct Position {
  uint32_t disk;    // 0-based
  uint32_t offset;  // in the disk's volume
};

// The volumes as they fill, one run of bytes after the other.
struct VolumeWriter {
  uint32_t volumeSize;
  int descriptorCut;
  std::vector<Bytes> volumes{Bytes()};

  uint32_t Room() const { return volumeSize - static_cast<uint32_t>(volumes.back().size()); }
  Position Here() const {
    return {static_cast<uint32_t>(volumes.size() - 1), static_cast<uint32_t>(volumes.back().size())};
  }
  void NextVolume() { volumes.emplace_back(); }
  void Append(const uint8_t* bytes, size_t size) { volumes.back().insert(volumes.back().end(), bytes, bytes + size); }

  void RequireFits(size_t size, const char* what) const {
    if (size > volumeSize)
      throw std::runtime_error("the volume size " + std::to_string(volumeSize) + " is too small for " + what +
                               " of " + std::to_string(size) + " bytes, which must lie on one disk");
  }

  // A run that lies whole on one disk: on the next one when it does not fit here.
  Position PutWhole(const Bytes& run, const char* what) {
    RequireFits(run.size(), what);
    if (run.size() > Room()) NextVolume();
    const Position at = Here();
    Append(run.data(), run.size());
    return at;
  }

  // A record that the stub reads with a first read of firstRead bytes, which goes on
  // at the next disk when it comes short. The whole record lies on one disk; when
  // fewer than firstRead bytes are left here, they are filled with the record's first
  // bytes, which the stub drops.
  Position PutRestartable(const Bytes& record, uint32_t firstRead, const char* what) {
    RequireFits(record.size(), what);
    if (record.size() > Room()) {
      if (Room() < firstRead) Append(record.data(), Room());
      NextVolume();
    }
    const Position at = Here();
    Append(record.data(), record.size());
    return at;
  }

  // Member data, cut wherever a disk ends, and the tail after it (a data descriptor):
  // whole on the disk of the data's last byte, or, with a descriptorCut, cut after that
  // many bytes at the disk's end with the data right before them.
  void PutData(const uint8_t* data, size_t size, const Bytes& tail) {
    RequireFits(tail.size() + 1, "a data descriptor and the data byte before it");
    const size_t cut = descriptorCut < 0 ? 0 : std::min(tail.size(), static_cast<size_t>(descriptorCut));
    size_t done = 0;
    for (;;) {
      const size_t rest = size - done;
      const uint32_t room = Room();
      if (rest + tail.size() <= room) {
        Append(data + done, rest);
        Append(tail.data(), tail.size());
        return;
      }
      if (descriptorCut >= 0 && rest + cut <= room) {
        Append(data + done, rest);
        Append(tail.data(), cut);
        NextVolume();
        Append(tail.data() + cut, tail.size() - cut);
        return;
      }
      // No data (an empty member's) and no room for the cut: the descriptor starts the
      // next disk.
      if (rest == 0) {
        NextVolume();
        continue;
      }
      // All the data would fit but not its tail: the last byte goes with the tail.
      const size_t here = rest <= room ? rest - 1 : room;
      Append(data + done, here);
      done += here;
      NextVolume();
    }
  }
};

Bytes Range(const Bytes& zip, uint64_t from, uint64_t to) {
  RequireRange(zip, from, to - from, "a member");
  return Bytes(zip.begin() + static_cast<std::ptrdiff_t>(from), zip.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

SpannedArchive SplitArchive(const Bytes& zip, uint32_t volumeSize, uint32_t firstVolumeStart,
                            int descriptorCut) {
  const ZipDirectory directory = ReadZipDirectory(zip);
  std::vector<ZipEntry> members = directory.entries;
  std::sort(members.begin(), members.end(),
            [](const ZipEntry& a, const ZipEntry& b) { return a.localOffset < b.localOffset; });
  if (!members.empty() && members.front().localOffset != 0)
    throw std::runtime_error("the ZIP archive does not begin with a local file header");

  VolumeWriter writer{volumeSize, descriptorCut};
  writer.PutWhole(kSpanningMarker, "the spanning marker");
  uint64_t total = 0;
  std::vector<Position> localPositions;  // in the order of `members`
  for (size_t i = 0; i < members.size(); ++i) {
    const ZipEntry& m = members[i];
    const uint64_t next = i + 1 < members.size() ? members[i + 1].localOffset : directory.directoryOffset;
    if (i + 1 < members.size() && next == m.localOffset)
      throw std::runtime_error("two central directory records name the same member");
    const uint64_t header = m.localOffset;
    const uint32_t nameLength = Read16(zip, header + 26, "a local file header");
    const uint64_t dataStart = header + kLocalHeaderSize + nameLength + Read16(zip, header + 28, "a local file header");
    const uint64_t dataEnd = dataStart + m.compressedSize;
    if (dataEnd > next) throw std::runtime_error("a member's data runs into the next record");
    total += m.uncompressedSize;

    // The name, extra field and encryption header stay with the fixed header; so do a
    // folder entry's data and, unless a descriptor may end a disk, a tail that follows
    // no data.
    const Bytes name = Range(zip, header + kLocalHeaderSize, header + kLocalHeaderSize + nameLength);
    const bool folder = !name.empty() && (name.back() == '/' || name.back() == '\\');
    uint64_t crossing = dataStart;
    if ((m.flags & kEncryptedFlag) != 0) crossing = std::min(dataEnd, dataStart + kEncryptionHeaderSize);
    if (folder || (crossing == dataEnd && descriptorCut == kDescriptorWithLastByte)) crossing = next;

    localPositions.push_back(writer.PutRestartable(Range(zip, header, header + kSignatureSize), kSignatureSize,
                                                   "a record signature"));
    writer.PutRestartable(Range(zip, header + kSignatureSize, crossing), kFixedHeaderSize,
                          "a local header with its name, extra field and encryption header");
    if (crossing < next) writer.PutData(zip.data() + crossing, dataEnd - crossing, Range(zip, dataEnd, next));
  }
  if (total > 0xFFFFFFFFu) throw std::runtime_error("the members' total size does not fit in 32 bits");

  // The central directory: each record names its member's disk and offset there.
  auto offsetOf = [firstVolumeStart](Position at) { return at.offset + (at.disk == 0 ? firstVolumeStart : 0); };
  std::vector<Position> recordPositions;
  for (const ZipEntry& entry : directory.entries) {
    const auto member = std::find_if(members.begin(), members.end(), [&entry](const ZipEntry& m) {
      return m.localOffset == entry.localOffset;
    });
    const Position local = localPositions[static_cast<size_t>(member - members.begin())];
    Bytes record = Range(zip, entry.record, entry.record + entry.recordSize);
    Write16(record, 34, local.disk);
    Write32(record, 42, offsetOf(local));
    recordPositions.push_back(writer.PutWhole(record, "a central directory record"));
  }
  const Position endAt = writer.PutWhole(Range(zip, directory.endRecord, zip.size()), "the end record");
  if (writer.volumes.size() > 0xFFFF) throw std::runtime_error("the set would need more than 65535 disks");

  // The end record names the last disk, the directory's first disk and offset, and
  // the records on the last disk.
  const Position directoryStart = recordPositions.empty() ? endAt : recordPositions.front();
  const auto onLastDisk = std::count_if(recordPositions.begin(), recordPositions.end(),
                                        [&endAt](Position at) { return at.disk == endAt.disk; });
  Bytes& last = writer.volumes[endAt.disk];
  Write16(last, endAt.offset + 4, endAt.disk);
  Write16(last, endAt.offset + 6, directoryStart.disk);
  Write16(last, endAt.offset + 8, static_cast<uint32_t>(onLastDisk));
  Write32(last, endAt.offset + 16, offsetOf(directoryStart));
  return {std::move(writer.volumes), static_cast<uint32_t>(total)};
}
