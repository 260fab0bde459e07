// An extracted file: created (replacing an existing one), written in large blocks and
// given the member's DOS date and time as its creation, access and write times.
#pragma once
#include <cstddef>
#include <cstdint>

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Create(const char* path);
  void* Handle() const { return handle_; }
  // Local DOS date and time to file times; false for an impossible date or time.
  bool SetDosTime(uint16_t dosDate, uint16_t dosTime);

 private:
  void* handle_ = nullptr;
};

// Writes all `count` bytes to the file handle.
bool WriteAll(void* handle, const void* data, size_t count);
