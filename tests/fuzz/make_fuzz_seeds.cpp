// Writes seeds of the fuzz targets over the program's file and its archive, from
// archives that make_archive_seeds.sh makes at test time with zip, 7z, Python and
// sfxpack:
//   make_fuzz_seeds stub OUT                    a small program file for sfxpack: PE
//                                               headers, the parameter block and the
//                                               stored message table where the start-up
//                                               target reads them
//   make_fuzz_seeds run DIR PASSWORD ZIP...     run inputs, a few settings for each archive
//   make_fuzz_seeds run-code-page DIR CODEPAGE ZIP...
//                                               run inputs on a double-byte system (932
//                                               or 950), for archives with names in its
//                                               code page
//   make_fuzz_seeds spanned DIR PASSWORD VOLUME...
//                                               spanned-set inputs from the volume files of
//                                               one set, .ZIP and .EXE, with assorted answers
//   make_fuzz_seeds split DIR PASSWORD ZIP...   spanned-set inputs that split each archive
//                                               by the set's rules, at assorted points
//   make_fuzz_seeds split-at DIR CUT ZIP        spanned-set inputs that split the archive by
//                                               the set's rules with disk 1 ending at CUT
//                                               (or the first byte after it where a disk may
//                                               end) in the volumes' bytes
//   make_fuzz_seeds startup DIR STUB ZIP...     self-extractors built from each archive
// PASSWORD "-" means none.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/built_in_resources.h"
#include "core/parameter_block.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/support/pe_image.h"
#include "tools/sfxpack/configuration_block.h"
#include "tools/sfxpack/self_extractor.h"

namespace {

using fuzz_inputs::Bytes;


Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// A PE32 image of headers and one .data section that holds an empty parameter block
// and the build's stored message table, at the offsets the start-up target reads.
Bytes MakeStub() {
  const uint32_t dataSize = (fuzz_inputs::kImageTableAt - 0x400 + MessageTableStoredSize + 0x1FF) & ~0x1FFu;
  Bytes pe = pe_image::OneSectionImage(dataSize);
  const uint8_t marker[8] = {'H', 'V', 'Q', 0x01, 's', 'f', 'x', 0x02};
  std::copy(marker, marker + 8, pe.begin() + fuzz_inputs::kImageBlockAt);
  std::copy(MessageTableStored, MessageTableStored + MessageTableStoredSize, pe.begin() + fuzz_inputs::kImageTableAt);
  return pe;
}

// Seeds are numbered on from those the folder holds: the script calls this program more
// than once for one folder.
int count = 0;
int next = 0;
void WriteSeed(const std::string& folder, const Bytes& input) {
  while (std::filesystem::exists(folder + "/seed" + std::to_string(next))) ++next;
  WriteFile(folder + "/seed" + std::to_string(next), input);
  ++count;
}

std::string Password(const char* argument) { return std::string(argument) == "-" ? "" : argument; }

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  if (command == "stub") {
    WriteFile(argv[2], MakeStub());
    return 0;
  }
  if (argc < 5) return 2;
  const std::string folder = argv[2];
  std::filesystem::create_directories(folder);
  if (command == "run") {
    const std::string password = Password(argv[3]);
    for (int i = 4; i < argc; ++i) {
      const Bytes zip = ReadFile(argv[i]);
      // C:\Out, Yes, No, Cancel, Yes; the password.
      WriteSeed(folder, fuzz_inputs::RunInput(0x00, 0x24, password, zip));
      // C:\Out\ without prompting, two runs; no password.
      WriteSeed(folder, fuzz_inputs::RunInput(0x0B, 0x00, "", zip));
      // A network share, the second run answering No; the abort asked at the third pump.
      WriteSeed(folder, fuzz_inputs::RunInput(0x3E, 0x55, password, zip));
    }
  } else if (command == "run-code-page") {
    const int codePage = std::stoi(argv[3]);
    for (int i = 4; i < argc; ++i) {
      const Bytes zip = ReadFile(argv[i]);
      // C:\Out, Yes, No, Cancel, Yes; and C:\Out\ without prompting, two runs.
      WriteSeed(folder, fuzz_inputs::RunInput(0x00, 0x24, "", zip, codePage));
      WriteSeed(folder, fuzz_inputs::RunInput(0x0B, 0x00, "", zip, codePage));
    }
  } else if (command == "spanned") {
    const std::string password = Password(argv[3]);
    std::vector<Bytes> volumes;
    for (int i = 4; i < argc; ++i) volumes.push_back(ReadFile(argv[i]));
    // Each prompt answered with the disk asked for and OK; then a wrong disk first, a
    // stranger disk with Retry and Ignore; a start from the last disk; two runs.
    const Bytes right(fuzz_inputs::kSpannedAnswerCount, 0x00);
    const Bytes mixed = {0x01, 0x00, 0x02, 0x00, 0x06, 0x00, 0x03, 0x00};
    for (uint8_t exe : {0, 1}) {
      WriteSeed(folder, fuzz_inputs::SpannedInput(exe, 0x24, volumes, right, password));
      WriteSeed(folder, fuzz_inputs::SpannedInput(exe | 0x08 | 0x40, 0x00, volumes, right, password));
      WriteSeed(folder, fuzz_inputs::SpannedInput(exe | 0x10 | 0x20, 0x24, volumes, mixed, password));
    }
  } else if (command == "split") {
    const std::string password = Password(argv[3]);
    for (int i = 4; i < argc; ++i) {
      const Bytes zip = ReadFile(argv[i]);
      const uint16_t third = static_cast<uint16_t>(zip.size() / 3);
      // Thirds, Yes to every question; then cuts near the start, two runs without
      // prompting, a .EXE set.
      const uint16_t thirds[3] = {third, static_cast<uint16_t>(2 * third), 0xFFFF};
      const uint16_t early[3] = {37, 38, static_cast<uint16_t>(third + 11)};
      WriteSeed(folder, fuzz_inputs::SplitByRulesInput(0x00, 0xFF, zip, thirds, password));
      WriteSeed(folder, fuzz_inputs::SplitByRulesInput(0x49, 0x00, zip, early, password));
    }
  } else if (command == "split-at") {
    const uint16_t cut = static_cast<uint16_t>(std::stoi(argv[3]));
    const uint16_t twoDisks[3] = {cut, cut, cut};
    const Bytes zip = ReadFile(argv[4]);
    // Yes to every question; then a .EXE set, two runs without prompting.
    WriteSeed(folder, fuzz_inputs::SplitByRulesInput(0x00, 0xFF, zip, twoDisks, ""));
    WriteSeed(folder, fuzz_inputs::SplitByRulesInput(0x49, 0x00, zip, twoDisks, ""));
  } else if (command == "startup") {
    const Bytes stub = ReadFile(argv[3]);
    const ConfigurationStrings strings = {"C:\\Target", "setup.exe", "/quiet", "fourth", "Read the licence?",
                                          "Caption", "About this package", "Info text"};
    for (int i = 4; i < argc; ++i) {
      const Bytes zip = ReadFile(argv[i]);
      for (uint32_t options : {0x0u, kOptionCrcFromSectionTable, kOptionUseCaption | kOptionOverwrite,
                               kOptionPassword | kOptionUnattended}) {
        BuildSettings settings;
        settings.configuration = DeflateRaw(JoinConfigurationStrings(strings));
        settings.optionFlags = options;
        const Bytes file = BuildSelfExtractor(stub, zip, settings);
        for (uint8_t mend : {0, 1}) {
          Bytes input = {mend};
          input.insert(input.end(), file.begin(), file.end());
          WriteSeed(folder, input);
        }
      }
      BuildSettings bare;
      bare.withConfiguration = false;
      bare.withHeaderCrc = false;
      Bytes input = {1};
      const Bytes file = BuildSelfExtractor(stub, zip, bare);
      input.insert(input.end(), file.begin(), file.end());
      WriteSeed(folder, input);
    }
  } else {
    return 2;
  }
  std::printf("%d seeds in %s\n", count, folder.c_str());
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
  return 1;
}
