// Writes the fuzz target's seed corpus: zlib raw Deflate streams of assorted inputs,
// levels and strategies, plus a few hand-made ones, one file each, into argv[1].
#include <zlib.h>
#include "tests/support/raw_deflate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;


}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  std::vector<Bytes> inputs;
  std::string text;
  for (int i = 0; text.size() < 2500; ++i)
    text += "the decoder reads block " + std::to_string(i * 37 % 101) + " of the stream; ";
  inputs.push_back(Bytes(text.begin(), text.end()));
  Bytes noise(700);
  unsigned x = 99;
  for (auto& b : noise) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 16);
  inputs.push_back(noise);
  inputs.push_back(Bytes(3000, 'a'));
  inputs.push_back(Bytes{'x'});
  inputs.push_back(Bytes{});
  Bytes mixed(text.begin(), text.begin() + 800);
  mixed.insert(mixed.end(), noise.begin(), noise.begin() + 300);
  inputs.push_back(mixed);

  int count = 0;
  auto write = [&](const Bytes& stream) {
    std::string path = folder + "/seed" + std::to_string(count++);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fwrite(stream.data(), 1, stream.size(), f);
    std::fclose(f);
    return true;
  };
  for (const Bytes& input : inputs)
    for (int level : {0, 1, 6, 9})
      for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_RLE})
        if (!write(RawDeflate(input, level, strategy))) return 1;
  // An empty fixed block, an empty stored block, and the reserved block type.
  write({0x03, 0x00});
  write({0x01, 0x00, 0x00, 0xFF, 0xFF});
  write({0x07});
  std::printf("%d seeds\n", count);
  return 0;
}
