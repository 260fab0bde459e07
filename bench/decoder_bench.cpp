// Host benchmark: this decoder in memory mode against zlib's raw inflate, both -O2,
// on the real corpus at levels 1, 6 and 9.
// Usage: decoder_bench [--seconds S] [--save-corpus FOLDER]
//   --seconds: the time spent on each row (default 1)
//   --save-corpus: also writes the inputs to FOLDER for the 32-bit benchmark
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/corpus_folder.h"
#include "bench/debian_corpus.h"
#include "bench/peer_comparison.h"

int main(int argc, char** argv) {
  double seconds = 1.0;
  std::string saveFolder;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--save-corpus") == 0 && i + 1 < argc) {
      saveFolder = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--seconds S] [--save-corpus FOLDER]\n", argv[0]);
      return 2;
    }
  }
  const std::vector<BenchInput> inputs = BuildDebianCorpus();
  if (!saveFolder.empty() && !SaveCorpus(saveFolder, inputs)) return 1;

  std::vector<PeerResult> results;
  for (const BenchInput& input : inputs)
    for (int level : {1, 6, 9}) results.push_back(ComparePeers(input, level, seconds, 7));
  PrintPeerTable("Host, -O2: this decoder (memory mode) against zlib " ZLIB_VERSION, results);
  return 0;
}
