// Inflates the same streams with this decoder and with zlib's raw inflate and prints
// the output rate of each and the ratio decoder/zlib. Usage: decoder_bench [seconds]
#include <zlib.h>
#include "tests/support/raw_deflate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "decoder/inflate.h"
#include "tests/host/host_platform.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes TextLike(size_t size) {
  static const char* words[] = {"the ",    "window ",  "decoder ", "of ",     "and ",   "archive ",
                                "member ", "stream ",  "block.\n", "code, ",  "bits ",  "table ",
                                "length ", "to ",      "extract ", "folder ", "file ",  "target ",
                                "setup ",  "program ", "\n\n",     "Windows ", "disk ", "volume "};
  Bytes out;
  uint32_t x = 12345;
  while (out.size() < size) {
    x = x * 1103515245u + 12345u;
    const char* w = words[(x >> 16) % 24];
    out.insert(out.end(), w, w + std::strlen(w));
    if ((x >> 8) % 17 == 0) {  // numbers and rare words, as real text has
      char number[16];
      int n = std::snprintf(number, sizeof number, "%u ", (x >> 4) % 100000);
      out.insert(out.end(), number, number + n);
    }
  }
  out.resize(size);
  return out;
}

// Executable-like data: records of little-endian fields, small offsets, code-like
// byte patterns and some noise.
Bytes BinaryLike(size_t size) {
  Bytes out;
  uint32_t x = 777;
  uint32_t address = 0x401000;
  while (out.size() < size) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    switch (x % 4) {
      case 0:  // a record with an address and small fields
        address += (x >> 8) % 64;
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(address >> (8 * i)));
        out.push_back(static_cast<uint8_t>((x >> 12) % 8));
        out.push_back(0);
        break;
      case 1: {  // an instruction-like pattern
        static const uint8_t ops[][3] = {{0x8B, 0x45, 0xFC}, {0x89, 0x45, 0xF8}, {0xE8, 0, 0},
                                         {0x83, 0xC4, 0x08}, {0x55, 0x8B, 0xEC}, {0xC3, 0x90, 0x90}};
        const uint8_t* op = ops[(x >> 9) % 6];
        out.insert(out.end(), op, op + 3);
        break;
      }
      case 2:  // noise
        out.push_back(static_cast<uint8_t>(x >> 20));
        out.push_back(static_cast<uint8_t>(x >> 11));
        break;
      default:  // padding
        out.insert(out.end(), (x >> 14) % 12, 0);
    }
  }
  out.resize(size);
  return out;
}


// Best seconds per run of `run` over about `budget` seconds.
template <typename Run>
double BestSeconds(Run run, double budget) {
  using Clock = std::chrono::steady_clock;
  double best = 1e9, spent = 0;
  int runs = 0;
  while (spent < budget || runs < 3) {
    auto start = Clock::now();
    run();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds < best) best = seconds;
    spent += seconds;
    ++runs;
  }
  return best;
}

void Fail(const char* what) {
  std::fprintf(stderr, "decoder_bench: %s\n", what);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const double budget = argc > 1 ? std::atof(argv[1]) : 1.0;
  Bytes window(kWindowAllocation, 0);
  InflateWindow = window.data();
  BuildCrcTable();

  struct Input {
    const char* name;
    Bytes data;
    int level;
  };
  const Input inputs[] = {{"text 4 MiB, level 6", TextLike(4 << 20), 6},
                          {"text 4 MiB, level 1", TextLike(4 << 20), 1},
                          {"binary 2 MiB, level 6", BinaryLike(2 << 20), 6},
                          {"binary 2 MiB, level 9", BinaryLike(2 << 20), 9}};
  // decoder: memory mode; file: file mode through the host sink, which also copies
  // and checksums every full buffer (zlib does neither); dec/zlib compares the first.
  std::printf("%-24s %9s %12s %14s %12s %9s\n", "input", "size", "decoder MB/s",
              "file+CRC MB/s", "zlib MB/s", "dec/zlib");
  for (const Input& input : inputs) {
    const Bytes stream = RawDeflate(input.data, input.level);
    Bytes output(input.data.size());

    // This decoder in memory mode, straight into the destination.
    double decoder = BestSeconds(
        [&] {
          uint32_t produced = 0;
          if (InflateInMemory(stream.data(), static_cast<uint32_t>(stream.size()), output.data(),
                              static_cast<uint32_t>(output.size()), &produced) != 0 ||
              produced != output.size())
            Fail("decoder failed");
        },
        budget);
    if (output != input.data) Fail("decoder output differs");

    // This decoder in file mode through the host sink (CRC-32 of every full buffer).
    double file = BestSeconds(
        [&] {
          host_io::Reset(stream);
          host_io::written.reserve(input.data.size());
          if (Inflate() != 0) Fail("decoder failed in file mode");
        },
        budget);

    // zlib's raw inflate into the same destination.
    z_stream z{};
    inflateInit2(&z, -15);
    double reference = BestSeconds(
        [&] {
          inflateReset(&z);
          z.next_in = const_cast<Bytef*>(stream.data());
          z.avail_in = static_cast<uInt>(stream.size());
          z.next_out = output.data();
          z.avail_out = static_cast<uInt>(output.size());
          if (inflate(&z, Z_FINISH) != Z_STREAM_END) Fail("zlib failed");
        },
        budget);
    inflateEnd(&z);
    if (output != input.data) Fail("zlib output differs");

    const double mb = input.data.size() / 1e6;
    std::printf("%-24s %8.2f%% %12.1f %14.1f %12.1f %9.2f\n", input.name,
                100.0 * stream.size() / input.data.size(), mb / decoder, mb / file,
                mb / reference, reference / decoder);
  }
  return 0;
}
