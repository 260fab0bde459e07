// Reading the archive through one large buffer: exact reads for records, and runs of
// buffered bytes that the caller uses in place for member data.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ArchiveFile {
 public:
  explicit ArchiveFile(size_t bufferSize);
  ~ArchiveFile();
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  bool Open(const char* path);
  uint64_t Size() const { return size_; }
  // Moves to an absolute position; a position inside the buffered window costs no call.
  bool Seek(uint64_t position);
  // Copies exactly `count` bytes; false at the end of the file or on a read error.
  bool Read(void* destination, size_t count);
  // The next buffered bytes, at most `limit` of them, counted as read. They stay valid
  // until the next call. Empty at the end of the file or on a read error.
  std::span<const uint8_t> Take(size_t limit);

 private:
  bool Refill();

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  uint64_t size_ = 0;
  std::vector<uint8_t> buffer_;
  uint64_t bufferStart_ = 0;  // file position of buffer_[0]
  size_t filled_ = 0;         // valid bytes in buffer_
  size_t cursor_ = 0;         // next byte to hand out
};
