/*
 * Extracts one ZIP member to disk. Extract checks through TargetFolders that the name stays under
 * the target and creates its folders, then refuses encrypted members and unknown methods.
 * SeekToData positions the shared ArchiveFile past the local header, and CopyStored or Inflate
 * stream the data into an OutputFile while updating a running CRC-32 that Extract compares with
 * the central directory's. Folder entries stop once their folder exists. The extractor holds the
 * archive and folders by reference and reuses one output buffer, so it must not outlive them and
 * extracts one member at a time.
 */
#include "tools/refunzip/member_extraction.h"

#include <windows.h>
#include <zlib.h>

#include "tools/refunzip/little_endian.h"
#include "tools/refunzip/output_file.h"

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kEncryptedFlag = 0x0001;

}  // namespace

MemberExtractor::MemberExtractor(ArchiveFile& archive, TargetFolders& folders,
                                 size_t outputBufferSize)
    : archive_(archive), folders_(folders), output_(outputBufferSize) {}

bool MemberExtractor::SeekToData(const MemberRecord& member, std::string& error) {
  uint8_t header[kLocalHeaderSize];
  if (!archive_.Seek(member.localHeaderOffset) || !archive_.Read(header, sizeof header) ||
      Read32(header) != kLocalHeaderSignature) {
    error = "no local header at its offset";
    return false;
  }
  // The data start uses the local header's own name and extra-field lengths (offsets 26 and 28),
  // which need not match the central record's. An offset of 1000 with an 8-byte name and no extra
  // field gives 1038.
  uint64_t data = uint64_t{member.localHeaderOffset} + kLocalHeaderSize + Read16(header + 26) +
                  Read16(header + 28);
  // The whole compressed range must lie inside the archive before any of it is read.
  if (data + member.compressedSize > archive_.Size() || !archive_.Seek(data)) {
    error = "data past the end of the archive";
    return false;
  }
  return true;
}

bool MemberExtractor::CopyStored(const MemberRecord& member, void* file, uint32_t& crc,
                                 std::string& error) {
  // Stored data is copied as is, so both sizes must agree.
  if (member.compressedSize != member.uncompressedSize) {
    error = "stored member with differing sizes";
    return false;
  }
  uint32_t left = member.compressedSize;
  while (left > 0) {
    // Each run is hashed and written straight from the archive buffer, with no extra copy.
    std::span<const uint8_t> run = archive_.Take(left);
    if (run.empty()) {
      error = "read error";
      return false;
    }
    crc = static_cast<uint32_t>(::crc32(crc, run.data(), static_cast<uInt>(run.size())));
    if (!WriteAll(file, run.data(), run.size())) {
      error = "write error";
      return false;
    }
    left -= static_cast<uint32_t>(run.size());
  }
  return true;
}

bool MemberExtractor::Inflate(const MemberRecord& member, void* file, uint32_t& crc,
                              std::string& error) {
  z_stream stream{};
  // A negative window selects raw Deflate, the form ZIP stores.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    error = "inflateInit2 failed";
    return false;
  }
  uint32_t inputLeft = member.compressedSize;
  uint64_t written = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    // Input is fetched only after zlib has used all of the previous run. That run stays valid
    // because nothing else touches the archive inside the loop.
    if (stream.avail_in == 0 && inputLeft > 0) {
      std::span<const uint8_t> run = archive_.Take(inputLeft);
      if (run.empty()) {
        error = "read error";
        break;
      }
      stream.next_in = const_cast<Bytef*>(run.data());
      stream.avail_in = static_cast<uInt>(run.size());
      inputLeft -= static_cast<uint32_t>(run.size());
    }
    stream.next_out = output_.data();
    stream.avail_out = static_cast<uInt>(output_.size());
    // With all input handed over, the stream may still hold output; Z_BUF_ERROR then
    // means it can make no more progress: the data ends before the end of the stream.
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && inputLeft == 0) {
      error = "compressed data ends early";
      break;
    }
    // Any other status, such as Z_DATA_ERROR, ends extraction of the member.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      error = "bad Deflate data";
      break;
    }
    // May be zero when inflate made no progress; crc32 and the write then handle an empty run.
    size_t produced = output_.size() - stream.avail_out;
    crc = static_cast<uint32_t>(::crc32(crc, output_.data(), static_cast<uInt>(produced)));
    if (!WriteAll(file, output_.data(), produced)) {
      error = "write error";
      break;
    }
    written += produced;
  }
  inflateEnd(&stream);
  // Every break above has already set error.
  if (status != Z_STREAM_END) return false;
  if (written != member.uncompressedSize) {
    error = "size differs from the central directory";
    return false;
  }
  return true;
}

bool MemberExtractor::Extract(const MemberRecord& member, std::string& error) {
  std::string path;
  if (!folders_.PathOf(member.name, path)) {
    error = "name leaves the target folder";
    return false;
  }
  // A trailing slash or backslash marks a folder entry.
  bool isFolder = member.name.back() == '/' || member.name.back() == '\\';
  if (!folders_.CreateFoldersFor(path, isFolder)) {
    error = "cannot create its folder";
    return false;
  }
  if (isFolder) return true;
  if (member.flags & kEncryptedFlag) {
    error = "encrypted members are not supported";
    return false;
  }
  if (member.method != kStored && member.method != kDeflated) {
    error = "compression method " + std::to_string(member.method) + " is not supported";
    return false;
  }
  if (!SeekToData(member, error)) return false;

  OutputFile file;
  if (!file.Create(path.c_str())) {
    error = "cannot create the file";
    return false;
  }
  // crc32 with a null buffer returns the initial CRC value.
  uint32_t crc = static_cast<uint32_t>(::crc32(0, nullptr, 0));
  bool ok = member.method == kStored ? CopyStored(member, file.Handle(), crc, error)
                                     : Inflate(member, file.Handle(), crc, error);
  if (!ok) return false;
  // Compared only after all data is written, since the CRC covers the whole member.
  if (crc != member.crc) {
    error = "bad CRC";
    return false;
  }
  // Times are set only after the data and the CRC check pass.
  if (!file.SetDosTime(member.dosDate, member.dosTime)) {
    error = "cannot set the file times";
    return false;
  }
  return true;
}
