/*
 * Times this decoder against zlib's raw inflate on one deflate stream per input and level, then
 * prints the results as a table. ComparePeers compresses with RawDeflate and checks both decoders
 * on a shared output buffer. It then runs alternating timed rounds whose medians become a
 * PeerResult. PrintPeerTable summarizes many results with a geometric mean for each group.
 */
#include "bench/peer_comparison.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/member_data.h"
#include "decoder/inflate.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "decoder bench: %s\n", what.c_str());
  std::exit(1);
}

Bytes RawDeflate(const Bytes& data, int level) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    Fail("deflateInit2 failed");
  // deflateBound gives room for the whole stream, so the single Z_FINISH call below must reach the
  // stream end. The -15 above asks for raw deflate with no header.
  Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 16);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) Fail("deflate did not finish");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  // Even counts average the two middle values: times 1, 2, 3, 4 give 2.5.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Run>
double Seconds(Run run) {
  Clock::time_point start = Clock::now();
  run();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

PeerResult ComparePeers(const BenchInput& input, int level, double seconds, int minRounds) {
  // One zeroed window buffer is allocated on the first call and reused by every later one. It is
  // handed to the decoder through InflateWindow before each comparison.
  static Bytes window(kWindowAllocation, 0);
  InflateWindow = window.data();
  const Bytes stream = RawDeflate(input.data, level);
  const std::string label = input.name + ", level " + std::to_string(level);
  // One spare byte, so an output longer than the input is caught by the size checks instead of
  // stopping at a full buffer.
  Bytes output(input.data.size() + 1);

  auto decoder = [&] {
    uint32_t produced = 0;
    if (InflateInMemory(stream.data(), static_cast<uint32_t>(stream.size()), output.data(),
                        static_cast<uint32_t>(output.size()), &produced) != 0 ||
        produced != input.data.size())
      Fail(label + ": this decoder failed");
  };
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) Fail("inflateInit2 failed");
  auto zlib = [&] {
    inflateReset(&z);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = output.data();
    z.avail_out = static_cast<uInt>(output.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.total_out != input.data.size())
      Fail(label + ": zlib failed");
  };

  // Each peer is checked right after it runs, since both write into the same output buffer and the
  // second would overwrite the first's result.
  decoder();
  if (!std::equal(input.data.begin(), input.data.end(), output.begin()))
    Fail(label + ": this decoder's output differs from the input");
  zlib();
  if (!std::equal(input.data.begin(), input.data.end(), output.begin()))
    Fail(label + ": zlib's output differs from the input");

  // Alternating rounds, the first peer swapped each round, so that both see the same
  // machine; the ratio is taken round by round and its median reported.
  std::vector<double> decoderTimes, zlibTimes, ratios;
  double spent = 0;
  // Runs until both limits are met: with minRounds 7, seconds 1 and 0.05 s per round, 20 rounds
  // run.
  for (int round = 0; round < minRounds || spent < seconds; ++round) {
    double d, r;
    if (round % 2 == 0) {
      d = Seconds(decoder);
      r = Seconds(zlib);
    } else {
      r = Seconds(zlib);
      d = Seconds(decoder);
    }
    decoderTimes.push_back(d);
    zlibTimes.push_back(r);
    // A ratio above 1 means this decoder was faster in that round.
    ratios.push_back(r / d);
    spent += d + r;
  }
  inflateEnd(&z);

  const double mb = static_cast<double>(input.data.size()) / 1e6;
  PeerResult result;
  result.label = label;
  result.ratio = Median(ratios);
  // Rates use decimal megabytes: 4194304 bytes in a median 0.01 s gives 419.4 MB/s.
  result.decoderMBps = mb / Median(decoderTimes);
  result.zlibMBps = mb / Median(zlibTimes);
  result.compressedShare = static_cast<double>(stream.size()) / static_cast<double>(input.data.size());
  result.compressible = input.compressible;
  return result;
}

void PrintPeerTable(const char* title, const std::vector<PeerResult>& results) {
  std::printf("%s\n", title);
  std::printf("| %-40s | %8s | %12s | %9s | %9s |\n", "input, level", "stream", "decoder MB/s",
              "zlib MB/s", "dec/zlib");
  std::printf("|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(10, '-').c_str(),
              std::string(14, '-').c_str(), std::string(11, '-').c_str(),
              std::string(11, '-').c_str());
  double logSum[2] = {0, 0};
  int count[2] = {0, 0};
  double lowest = 1e9;
  for (const PeerResult& r : results) {
    std::printf("| %-40s | %7.1f%% | %12.1f | %9.1f | %9.2f |\n", r.label.c_str(),
                100 * r.compressedShare, r.decoderMBps, r.zlibMBps, r.ratio);
    // The bool selects the group. Summing logs and exponentiating their mean gives the geometric
    // mean, so ratios 2 and 0.5 average to 1.0.
    logSum[r.compressible] += std::log(r.ratio);
    ++count[r.compressible];
    if (r.compressible) lowest = std::min(lowest, r.ratio);
  }
  if (count[1]) {
    std::printf("geometric mean dec/zlib, compressible inputs (%d): %.2f; lowest %.2f\n", count[1],
                std::exp(logSum[1] / count[1]), lowest);
  }
  if (count[0]) {
    std::printf("geometric mean dec/zlib, already-compressed inputs (%d): %.2f\n", count[0],
                std::exp(logSum[0] / count[0]));
  }
}
