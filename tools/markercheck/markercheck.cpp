// markercheck FILE: succeeds when the parameter block's 8 marker bytes occur
// exactly once in FILE, so the builder and the header check find the block.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: markercheck FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "markercheck: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string marker("HVQ\x01sfx\x02", 8);
  int count = 0;
  for (auto at = data.find(marker); at != std::string::npos; at = data.find(marker, at + 1)) ++count;
  if (count != 1) {
    std::fprintf(stderr, "markercheck: %s holds the parameter block marker %d times, not once\n",
                 argv[1], count);
    return 1;
  }
  return 0;
}
