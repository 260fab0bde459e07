// Raw Deflate (RFC 1951, no zlib or gzip framing) through zlib, for the build only.
#pragma once
#include <cstdint>
#include <vector>

// One raw Deflate stream of `data`, checked by inflating it back.
std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data);
