// zlib's raw Deflate (no zlib or gzip framing), the reference encoder of the tests,
// the fuzz seeds and the benchmark.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

// Compresses the whole input in one deflate call: windowBits -15 selects raw Deflate with a 32 KiB
// window, memLevel 8 is zlib's default, and a failed init throws before any buffer exists.
inline std::vector<uint8_t> RawDeflate(const void* data, size_t size, int level = 9,
                                       int strategy = Z_DEFAULT_STRATEGY) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // deflateBound is the largest output these settings can give for size bytes, so the single
  // Z_FINISH call below has room to end the stream.
  std::vector<uint8_t> out(deflateBound(&z, size) + 16);
  z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Checked only after deflateEnd, so the stream's memory is released before the throw.
  if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
  return out;
}

inline std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data, int level = 9,
                                       int strategy = Z_DEFAULT_STRATEGY) {
  return RawDeflate(data.data(), data.size(), level, strategy);
}

inline std::vector<uint8_t> RawDeflate(std::string_view text, int level = 9,
                                       int strategy = Z_DEFAULT_STRATEGY) {
  return RawDeflate(text.data(), text.size(), level, strategy);
}
