/*
 * Compresses a buffer into one raw Deflate stream in a single zlib call, then proves the result by
 * inflating it back and comparing. Any zlib failure, an unfinished stream or a mismatch throws
 * ResourceError, so a caller only ever receives a stream that round-trips.
 */
#include "tools/mkres/raw_deflate.h"

#include <zlib.h>

#include "tools/mkres/source_lines.h"

std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data) {
  z_stream stream{};
  // A window of -15 selects raw Deflate with a 32 KB window and no header or checksum; memLevel 9
  // gives zlib the most memory.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw ResourceError("zlib: deflateInit2 failed");
  }
  // deflateBound is an upper bound for the whole input, so the single Z_FINISH call has room to
  // end the stream.
  std::vector<uint8_t> packed(deflateBound(&stream, data.size()));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  int result = deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw ResourceError("zlib: deflate did not finish");

  z_stream check{};
  if (inflateInit2(&check, -15) != Z_OK) throw ResourceError("zlib: inflateInit2 failed");
  // One byte more than the data: output longer than the input then shows up as a size mismatch
  // instead of stopping exactly at the data's length.
  std::vector<uint8_t> back(data.size() + 1);
  check.next_in = packed.data();
  check.avail_in = static_cast<uInt>(packed.size());
  check.next_out = back.data();
  check.avail_out = static_cast<uInt>(back.size());
  result = inflate(&check, Z_FINISH);
  back.resize(check.total_out);
  // Input left over means bytes follow the end of the Deflate stream.
  bool wholeStreamUsed = check.avail_in == 0;
  inflateEnd(&check);
  if (result != Z_STREAM_END || !wholeStreamUsed || back != data) {
    throw ResourceError("zlib: the compressed stream does not inflate back to its data");
  }
  return packed;
}
