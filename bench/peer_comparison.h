// Side-by-side timing of this decoder (memory mode) and zlib's raw inflate on the
// same streams, in one process, and the table both benchmarks print.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct BenchInput {
  std::string name;
  std::vector<uint8_t> data;
  bool compressible;  // false: already-compressed data, which deflate stores
};

struct PeerResult {
  std::string label;        // input name and level
  double ratio;             // median over rounds of zlib time / decoder time
  double decoderMBps;       // median rate of each peer
  double zlibMBps;
  double compressedShare;   // stream size / input size
  bool compressible;
};

// Compresses the input at level with zlib's raw deflate, checks that both decoders
// give the input back, then times them in alternating rounds for about `seconds`
// (at least `minRounds` rounds each). Exits with a message when either decoder fails.
PeerResult ComparePeers(const BenchInput& input, int level, double seconds, int minRounds);

// One row per result, then the geometric means of the ratios over the compressible
// inputs and over the already-compressed ones, and the lowest compressible ratio.
void PrintPeerTable(const char* title, const std::vector<PeerResult>& results);
