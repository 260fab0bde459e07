/*
 * A buffered sequential reader over a Windows file handle. buffer_ holds filled_ bytes starting at
 * file position bufferStart_, and cursor_ marks the next byte to hand out. Take returns spans into
 * the buffer, Read copies through Take, and Refill moves the window to the bytes right after it.
 * The system file pointer always stands at bufferStart_ + filled_, so Seek can move cursor_ inside
 * the window or else move the file pointer and empty the buffer.
 */
#include "tools/refunzip/archive_file.h"

#include <algorithm>
#include <cstring>

ArchiveFile::ArchiveFile(size_t bufferSize) : buffer_(bufferSize) {}

ArchiveFile::~ArchiveFile() {
  // The handle is still invalid when Open was never called or CreateFileA failed.
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool ArchiveFile::Open(const char* path) {
  handle_ = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle_, &size)) return false;
  size_ = static_cast<uint64_t>(size.QuadPart);
  return true;
}

bool ArchiveFile::Seek(uint64_t position) {
  // The window's end is accepted too: cursor_ then equals filled_, and the next Take refills from
  // exactly where the file pointer stands. With a 1 MB window at 0, a seek to 1048576 makes no
  // system call.
  if (position >= bufferStart_ && position <= bufferStart_ + filled_) {
    cursor_ = static_cast<size_t>(position - bufferStart_);
    return true;
  }
  LARGE_INTEGER target;
  target.QuadPart = static_cast<LONGLONG>(position);
  if (!SetFilePointerEx(handle_, target, nullptr, FILE_BEGIN)) return false;
  bufferStart_ = position;
  filled_ = 0;
  cursor_ = 0;
  return true;
}

bool ArchiveFile::Refill() {
  // The new window starts where the old one ended, which is where the file pointer stands.
  bufferStart_ += filled_;
  filled_ = 0;
  cursor_ = 0;
  DWORD got = 0;
  if (!ReadFile(handle_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &got, nullptr))
    return false;
  filled_ = got;
  // A read of zero bytes is the end of the file.
  return got > 0;
}

std::span<const uint8_t> ArchiveFile::Take(size_t limit) {
  // Refills only once every buffered byte has been handed out, so a run never crosses the window's
  // end and may be shorter than limit.
  if (cursor_ == filled_ && !Refill()) return {};
  size_t count = std::min(limit, filled_ - cursor_);
  std::span<const uint8_t> run(buffer_.data() + cursor_, count);
  cursor_ += count;
  return run;
}

bool ArchiveFile::Read(void* destination, size_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  while (count > 0) {
    std::span<const uint8_t> run = Take(count);
    // At the end of the file or on an error, any bytes already copied stay in destination.
    if (run.empty()) return false;
    std::memcpy(out, run.data(), run.size());
    out += run.size();
    count -= run.size();
  }
  return true;
}
