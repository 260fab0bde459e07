/*
 * Turns the eight configuration strings into the stored configuration block:
 * JoinConfigurationStrings ends each string with a NUL, and DeflateRaw compresses the result in a
 * single call.
 */
#include "tools/sfxpack/configuration_block.h"

#include <zlib.h>

std::string JoinConfigurationStrings(const ConfigurationStrings& strings) {
  std::string joined;
  for (const std::string& s : strings) {
    // An embedded NUL could not be told apart from the terminator added below, and it would shift
    // every later string.
    if (s.find('\0') != std::string::npos) throw std::runtime_error("a configuration string holds a NUL byte");
    joined += s;
    joined += '\0';
  }
  return joined;
}

Bytes DeflateRaw(const std::string& data) {
  z_stream stream{};
  // Negative window bits: a bare Deflate stream, no zlib header or trailer.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("zlib cannot start a Deflate stream");
  // deflateBound gives room for the whole stream, so one deflate call with Z_FINISH is expected to
  // finish it.
  Bytes out(deflateBound(&stream, data.size()));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress the configuration strings");
  return out;
}
