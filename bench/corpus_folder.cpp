/*
 * Writes each benchmark input to its own numbered file plus one text index, and reads them back in
 * index order. SaveCorpus names the files input0.bin, input1.bin and so on and builds the index
 * line for each input as it goes. LoadCorpus parses that index line by line and reads each named
 * file, so the two functions must agree on the line layout built in SaveCorpus.
 */
#include "bench/corpus_folder.h"

#include <cstdio>

namespace {

constexpr const char* kIndexName = "corpus.txt";

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // A short write is remembered but the file is still closed, and a failed close also counts as
  // failure.
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bytes->clear();
  // Reads in 64 KiB chunks until fread returns 0, then uses ferror to tell an error from a plain
  // end of file.
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

}  // namespace

bool SaveCorpus(const std::string& folder, const std::vector<BenchInput>& inputs) {
  std::string index;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string file = "input" + std::to_string(i) + ".bin";
    if (!WriteBytes(Join(folder, file), inputs[i].data)) {
      std::fprintf(stderr, "cannot write %s\n", Join(folder, file).c_str());
      return false;
    }
    index += (inputs[i].compressible ? "1 " : "0 ") + file + " " + inputs[i].name + "\n";
  }
  if (!WriteBytes(Join(folder, kIndexName), std::vector<uint8_t>(index.begin(), index.end()))) {
    std::fprintf(stderr, "cannot write %s\n", Join(folder, kIndexName).c_str());
    return false;
  }
  return true;
}

bool LoadCorpus(const std::string& folder, std::vector<BenchInput>* inputs) {
  std::vector<uint8_t> index;
  if (!ReadBytes(Join(folder, kIndexName), &index)) {
    std::fprintf(stderr, "cannot read %s\n", Join(folder, kIndexName).c_str());
    return false;
  }
  std::string text(index.begin(), index.end());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // The file name runs from offset 2 to the next space. Lines shorter than 4 bytes or with no
    // such space, such as a trailing empty line, are skipped.
    size_t fileEnd = line.find(' ', 2);
    if (line.size() < 4 || fileEnd == std::string::npos) continue;
    BenchInput input;
    input.compressible = line[0] == '1';
    const std::string file = line.substr(2, fileEnd - 2);
    input.name = line.substr(fileEnd + 1);
    if (!ReadBytes(Join(folder, file), &input.data)) {
      std::fprintf(stderr, "cannot read %s\n", Join(folder, file).c_str());
      return false;
    }
    inputs->push_back(std::move(input));
  }
  // An index with no usable line counts as failure, the same as an unreadable one.
  return !inputs->empty();
}
