// 32-bit Windows benchmark, run under Wine: the decoder built as the stub builds it
// against the mingw build of zlib's raw inflate, on the corpus that the host benchmark
// saved. Usage: decoder_bench_windows CORPUS_FOLDER [SECONDS]
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "bench/corpus_folder.h"
#include "bench/peer_comparison.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER [SECONDS]\n", argv[0]);
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 1.0;
  std::vector<BenchInput> inputs;
  if (!LoadCorpus(argv[1], &inputs)) return 1;
  std::vector<PeerResult> results;
  for (const BenchInput& input : inputs)
    for (int level : {1, 6, 9}) results.push_back(ComparePeers(input, level, seconds, 5));
  PrintPeerTable("32-bit Windows under Wine: this decoder as the stub builds it against mingw zlib " ZLIB_VERSION,
                 results);
  return 0;
}
