/*
 * Builds five benchmark inputs from files on the local system, each aimed at kInputSize bytes.
 * FilesIn lists regular files in name order, so one machine gives the same bytes on every run.
 * Concatenate joins those files through a reader, either a plain read or gzip decompression. Add
 * keeps a real input only when it is large enough; otherwise it substitutes generated data of the
 * same kind under a marked name.
 */
#include "bench/debian_corpus.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/generated_inputs.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr size_t kInputSize = 4u << 20;

// The regular files of a folder whose names pass `keep`, in name order.
template <typename Keep>
std::vector<fs::path> FilesIn(const fs::path& folder, Keep keep) {
  std::vector<fs::path> files;
  std::error_code error;
  // Errors from opening or stepping end the walk quietly, so a missing folder gives an empty list
  // rather than an exception.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && keep(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Gunzip(const fs::path& path) {
  Bytes out;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return out;
  uint8_t chunk[16384];
  int got;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + got);
  gzclose(file);
  return out;
}

bool EndsWith(const fs::path& path, const std::string& tail) {
  const std::string name = path.filename().string();
  return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// Appends the files' contents (through `read`) in order until kInputSize bytes are held.
template <typename Read>
Bytes Concatenate(const std::vector<fs::path>& files, Read read) {
  Bytes out;
  for (const fs::path& file : files) {
    // The check comes before reading, so at most one file overshoots. For example, 3.9 MiB held
    // plus a 0.5 MiB file gives 4.4 MiB, which is cut back to 4 MiB below.
    if (out.size() >= kInputSize) break;
    Bytes piece = read(file);
    out.insert(out.end(), piece.begin(), piece.end());
  }
  if (out.size() > kInputSize) out.resize(kInputSize);
  return out;
}

// The copyright file of every package, after the common licence texts.
Bytes LicenceTexts() {
  std::vector<fs::path> files = FilesIn("/usr/share/common-licenses", [](const fs::path&) { return true; });
  std::error_code error;
  std::vector<fs::path> copyrights;
  for (fs::directory_iterator it("/usr/share/doc", error), end; !error && it != end; it.increment(error)) {
    fs::path copyright = it->path() / "copyright";
    if (fs::is_regular_file(copyright, error)) copyrights.push_back(copyright);
  }
  std::sort(copyrights.begin(), copyrights.end());
  files.insert(files.end(), copyrights.begin(), copyrights.end());
  return Concatenate(files, ReadFile);
}

Bytes ManPages() {
  return Concatenate(FilesIn("/usr/share/man/man1", [](const fs::path& p) { return EndsWith(p, ".gz"); }),
                     Gunzip);
}

// kInputSize bytes from the middle of the largest program in /usr/bin, where its
// machine code lies.
Bytes ProgramCode() {
  std::error_code error;
  fs::path largest;
  uintmax_t largestSize = 0;
  for (const fs::path& file : FilesIn("/usr/bin", [](const fs::path&) { return true; })) {
    uintmax_t size = fs::file_size(file, error);
    if (!error && size > largestSize) {
      largest = file;
      largestSize = size;
    }
  }
  // A largest program under 4 MiB gives an empty result, which Add then replaces with generated
  // binary.
  if (largestSize < kInputSize) return {};
  std::ifstream in(largest, std::ios::binary);
  // Starts halfway into the remainder: for a 10 MiB file, (10 - 4) / 2 = 3 MiB, so bytes 3 MiB to
  // 7 MiB are taken.
  in.seekg(static_cast<std::streamoff>((largestSize - kInputSize) / 2));
  Bytes out(kInputSize);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A short or failed read returns empty rather than a partly filled buffer.
  return in ? out : Bytes{};
}

Bytes WineDlls() {
  return Concatenate(FilesIn("/usr/lib/i386-linux-gnu/wine/i386-windows",
                             [](const fs::path& p) { return EndsWith(p, ".dll"); }),
                     ReadFile);
}

// The larger gzip files of the package documentation (64 KiB and up): data that
// deflate cannot shrink and stores.
Bytes CompressedFiles() {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it("/usr/share/doc", error), end; !error && it != end; it.increment(error)) {
    for (const fs::path& file : FilesIn(it->path(), [](const fs::path& p) { return EndsWith(p, ".gz"); })) {
      if (fs::file_size(file, error) >= 65536 && !error) files.push_back(file);
    }
  }
  std::sort(files.begin(), files.end());
  return Concatenate(files, ReadFile);
}

void Add(std::vector<BenchInput>& inputs, const char* name, Bytes real, bool compressible,
         Bytes (*generated)(size_t)) {
  // Less than a quarter of the intended size is too little to measure: use the stand-in.
  if (real.size() >= kInputSize / 4) {
    // A real input between 1 MiB and 4 MiB is kept at its own size, so real inputs need not all
    // have the same length.
    inputs.push_back({name, std::move(real), compressible});
  } else {
    inputs.push_back({std::string(name) + " (generated)", generated(kInputSize), compressible});
  }
}

}  // namespace

std::vector<BenchInput> BuildDebianCorpus() {
  std::vector<BenchInput> inputs;
  Add(inputs, "licence and copyright texts", LicenceTexts(), true, GeneratedText);
  Add(inputs, "man pages", ManPages(), true, GeneratedText);
  Add(inputs, "x86-64 program code", ProgramCode(), true, GeneratedBinary);
  Add(inputs, "Wine 32-bit DLLs", WineDlls(), true, GeneratedBinary);
  // Only this input is marked not compressible, so PrintPeerTable reports it in its own geometric
  // mean.
  Add(inputs, "gzip files", CompressedFiles(), false, GeneratedNoise);
  return inputs;
}
