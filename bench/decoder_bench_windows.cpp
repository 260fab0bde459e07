// 32-bit Windows benchmark, run under Wine: the decoder built as the stub builds it
// against the mingw build of zlib's raw inflate, on the corpus that the host benchmark
// saved, or on generated inputs of the given size.
// Usage: decoder_bench_windows (CORPUS_FOLDER | --generated KIB) [SECONDS [MIN_ROUNDS]]
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/corpus_folder.h"
#include "bench/generated_inputs.h"
#include "bench/peer_comparison.h"

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "--generated") == 0 && argc < 3)) {
    std::fprintf(stderr, "usage: %s (CORPUS_FOLDER | --generated KIB) [SECONDS [MIN_ROUNDS]]\n",
                 argv[0]);
    return 2;
  }
  std::vector<BenchInput> inputs;
  int next = 2;
  if (std::strcmp(argv[1], "--generated") == 0) {
    const size_t size = std::strtoul(argv[2], nullptr, 10) * 1024;
    inputs.push_back({"generated text", GeneratedText(size), true});
    inputs.push_back({"generated binary", GeneratedBinary(size), true});
    inputs.push_back({"generated noise", GeneratedNoise(size), false});
    next = 3;
  } else if (!LoadCorpus(argv[1], &inputs)) {
    return 1;
  }
  const double seconds = argc > next ? std::atof(argv[next]) : 1.0;
  const int minRounds = argc > next + 1 ? std::atoi(argv[next + 1]) : 5;
  std::vector<PeerResult> results;
  for (const BenchInput& input : inputs)
    for (int level : {1, 6, 9}) results.push_back(ComparePeers(input, level, seconds, minRounds));
  PrintPeerTable("32-bit Windows under Wine: this decoder as the stub builds it against mingw zlib " ZLIB_VERSION,
                 results);
  return 0;
}
