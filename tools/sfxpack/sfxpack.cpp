// sfxpack: builds a self-extractor from the stub, a ZIP archive, the eight
// configuration strings and the option bits. Test and demo tooling.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/parameter_block.h"
#include "tools/sfxpack/configuration_block.h"
#include "tools/sfxpack/self_extractor.h"
#include "tools/sfxpack/spanned_set.h"

namespace {

// Printed whole by --help. Every option named here is parsed in main: the flag options directly,
// and the rest as a following value.
const char kUsage[] =
    "usage: sfxpack --stub STUB --zip ZIP --out OUT [options]\n"
    "       sfxpack --stub STUB --zip ZIP --volumes DIR --volume-size N [options]\n"
    "\n"
    "Configuration strings (each may be empty; default empty):\n"
    "  --folder S      default target folder\n"
    "  --command S     command to run after extraction\n"
    "  --arguments S   the command's arguments\n"
    "  --fourth S      the fourth string (not used by the stub)\n"
    "  --preprompt S   text of the box shown before the main dialog\n"
    "  --caption S     caption (used with option 0x10)\n"
    "  --about S       About text\n"
    "  --info S        text of the -info box\n"
    "  In strings, \\n is a line feed, \\\\ a backslash and \\xHH the byte HH.\n"
    "\n"
    "Parameter block:\n"
    "  --options HEX   option flags, e.g. 0x800 (CRC from the section table)\n"
    "  --incomplete    leave the completeness word 0\n"
    "  --no-crc        leave the header CRC-32 0 (no header check)\n"
    "  --no-config     no configuration block (configuration offset 0)\n"
    "\n"
    "For damaged-file tests:\n"
    "  --config-raw FILE         store FILE's bytes as the configuration block\n"
    "  --header-length N         store N as the header length (CRC over N bytes when possible)\n"
    "  --end-record-offset N     store N as the end-record offset\n"
    "  --cut-archive N           keep only the archive's first N bytes (a truncated file)\n"
    "\n"
    "Spanned sets (option 0x1000 is set, 0x8000 with --exe-volumes):\n"
    "  --volume-size N   each disk carries at most N bytes of the archive; disk 1's program\n"
    "                    comes on top of its share\n"
    "  --volumes DIR     writes disk K into DIR/diskK with its label (.windows-label,\n"
    "                    \"PKBACK# 00K\") and its volume file\n"
    "  --name NAME       the program's file name on disk 1 (default SETUP.EXE); the volume\n"
    "                    files take its name with the extension .ZIP, or .EXE\n"
    "  --exe-volumes     the volume files are .EXE files; disk 1's holds the program with\n"
    "                    the archive's first part. Without it disk 1 carries the program and\n"
    "                    the first .ZIP volume\n"
    "  --descriptor-at-disk-start\n"
    "                    a data descriptor that does not fit after its member's data starts\n"
    "                    the next disk, the data ending at the disk's end (without it the\n"
    "                    data's last byte goes to the next disk with the descriptor)\n"
    "  --descriptor-cut N\n"
    "                    the same, with the descriptor's first N bytes (0 to 15) ending the\n"
    "                    disk after the data and the rest beginning the next disk. With\n"
    "                    either, a member without data (an empty member from a streaming\n"
    "                    writer) ends the disk with its header where the data would\n"
    "  Only member data runs on from one disk to the next: a record signature or local\n"
    "  header that does not fit whole at a disk's end starts again on the next disk.\n";

// Indexed like ConfigurationStrings, so option n fills string n: --folder fills the first string
// and --info the eighth.
const char* const kStringOptions[8] = {"--folder",    "--command", "--arguments", "--fourth",
                                       "--preprompt", "--caption", "--about",     "--info"};

// Every fatal error goes through here. It prints to stderr and exits with status 1, so callers
// need no return path.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "sfxpack: %s\n", message.c_str());
  std::exit(1);
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A failed open or a failed write leaves the stream in an error state that flush reports, so one
  // check covers both.
  if (!out.flush()) Fail("cannot write " + path);
}

// Returns -1 for anything that is not a hex digit, which callers test with >= 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end of the text is kept literally.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == 'n') {
      out += '\n';
    } else if (next == '\\') {
      out += '\\';
    } else if (next == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      Fail("unknown escape \\" + std::string(1, next) + " in \"" + text + "\"");
    }
  }
  return out;
}

uint32_t ParseNumber(const std::string& text, int base) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, base);
  // With base 0, decimal, 0x hex and leading-0 octal are accepted. The empty test is needed
  // because strtoull leaves end at the terminator for empty text, which would pass the *end test.
  // A range error or a value above 0xFFFFFFFF also fails.
  if (text.empty() || *end || errno || value > 0xFFFFFFFFull) Fail("not a 32-bit number: " + text);
  return static_cast<uint32_t>(value);
}

// The name with everything from its last '.' on replaced by extension (appended when
// it has none), as the stub forms its volume files' names.
std::string VolumeName(const std::string& name, const char* extension) {
  // SETUP.EXE with .ZIP gives SETUP.ZIP, and a plain SETUP also gives SETUP.ZIP.
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

// Writes the disks of a spanned set into folder/disk1, folder/disk2, ...
void WriteSpannedSet(const std::string& folder, const std::string& name, const Bytes& stub, const Bytes& zip,
                     uint32_t volumeSize, bool exeVolumes, int descriptorCut,
                     const BuildSettings& settings) {
  // The name must be a bare file name, because it is joined directly to each disk folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) Fail("--name takes a file name: " + name);
  std::vector<Bytes> volumes;
  Bytes program;
  try {
    // Disk 1's share of the archive decides the program's layout, which in turn decides
    // where that share begins in the file: the central directory counts from there.
    SpannedArchive set = SplitArchive(zip, volumeSize, 0, descriptorCut);
    Layout layout{};
    // Without --exe-volumes, disk 1's program carries no archive bytes, so this first pass is the
    // final one.
    program = BuildFirstDisk(stub, exeVolumes ? set.volumes[0] : Bytes(), set.totalUncompressedSize, settings, &layout);
    if (exeVolumes) {
      // The second split uses the archive's start from the first program's layout, and the program
      // is then rebuilt around the new first part.
      set = SplitArchive(zip, volumeSize, layout.headerLength, descriptorCut);
      program = BuildFirstDisk(stub, set.volumes[0], set.totalUncompressedSize, settings);
    }
    volumes = std::move(set.volumes);
  } catch (const std::runtime_error& error) {
    Fail(error.what());
  }
  for (size_t i = 0; i < volumes.size(); ++i) {
    // Disks are numbered from 1, so volumes[0] goes to folder/disk1.
    const std::string disk = folder + "/disk" + std::to_string(i + 1);
    std::error_code error;
    std::filesystem::create_directories(disk, error);
    if (error) Fail("cannot make " + disk);
    char label[32];
    // %03u pads the disk number to three digits, so disk 2 is labelled "PKBACK# 002".
    std::snprintf(label, sizeof label, "PKBACK# %03u", static_cast<unsigned>(i + 1));
    WriteFile(disk + "/.windows-label", Bytes(label, label + std::strlen(label)));
    // Only disk 1 holds the program.
    if (i == 0) WriteFile(disk + "/" + name, program);
    // Disk 1 also gets a volume file only in a set of .ZIP volumes. With --exe-volumes, its
    // archive part is inside the program.
    if (i > 0 || !exeVolumes) WriteFile(disk + "/" + VolumeName(name, exeVolumes ? ".EXE" : ".ZIP"), volumes[i]);
  }
}

}  // namespace

// Parses the arguments in two stages. Flags set their state at once, and every other --option
// takes the next argument into values. Options are then taken out of values one by one, so
// whatever is left over is unknown.
int main(int argc, char** argv) {
  std::map<std::string, std::string> values;
  BuildSettings settings;
  bool exeVolumes = false;
  int descriptorCut = kDescriptorWithLastByte;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (option == "--incomplete") {
      settings.complete = false;
    } else if (option == "--no-crc") {
      settings.withHeaderCrc = false;
    } else if (option == "--no-config") {
      settings.withConfiguration = false;
    } else if (option == "--exe-volumes") {
      exeVolumes = true;
    } else if (option == "--descriptor-at-disk-start") {
      descriptorCut = 0;
    } else if (option.rfind("--", 0) == 0 && i + 1 < argc) {
      values[option] = argv[++i];
    } else {
      Fail("unknown or incomplete option " + option + " (see --help)");
    }
  }

  ConfigurationStrings strings;
  for (int n = 0; n < 8; ++n) {
    auto found = values.find(kStringOptions[n]);
    // A string that is not given stays empty.
    if (found == values.end()) continue;
    strings[n] = Unescape(found->second);
    values.erase(found);
  }
  // take removes what it returns, which the leftover check below relies on.
  auto take = [&values](const char* name) {
    auto found = values.find(name);
    if (found == values.end()) return std::optional<std::string>();
    std::string value = found->second;
    values.erase(found);
    return std::optional<std::string>(value);
  };
  const auto stub = take("--stub"), zip = take("--zip"), out = take("--out");
  const auto volumeSize = take("--volume-size"), volumesFolder = take("--volumes");
  const std::string name = take("--name").value_or("SETUP.EXE");
  // A build needs a stub and an archive, plus either --out for one file or --volumes for a set.
  if (!stub || !zip || (!out && !volumesFolder)) Fail("--stub, --zip and --out or --volumes are required (see --help)");
  // --volumes and --volume-size must come together, and never with --out.
  if (volumeSize.has_value() != volumesFolder.has_value() || (out && volumesFolder))
    Fail("a spanned set takes --volumes and --volume-size instead of --out (see --help)");
  if (auto cut = take("--descriptor-cut")) {
    const uint32_t bytes = ParseNumber(*cut, 0);
    // Only 0 to 15 is accepted, and the check comes before the cast to int.
    if (bytes > 15) Fail("--descriptor-cut takes 0 to 15 (see --help)");
    descriptorCut = static_cast<int>(bytes);
  }
  // kDescriptorWithLastByte is the default, so any other value means that one of the descriptor
  // options was given.
  if ((exeVolumes || descriptorCut != kDescriptorWithLastByte) && !volumeSize)
    Fail("--exe-volumes and the descriptor options need --volume-size (see --help)");
  // Option flags are always read as hex, with or without a 0x prefix.
  if (auto flags = take("--options")) settings.optionFlags = ParseNumber(*flags, 16);
  if (auto length = take("--header-length")) settings.headerLength = ParseNumber(*length, 0);
  if (auto offset = take("--end-record-offset")) settings.endRecordOffset = ParseNumber(*offset, 0);
  if (auto cut = take("--cut-archive")) settings.cutArchive = ParseNumber(*cut, 0);
  const auto raw = take("--config-raw");
  // Any option still in values was never taken, so it is unknown. The map is sorted, so the first
  // such option by name is the one reported.
  if (!values.empty()) Fail("unknown option " + values.begin()->first + " (see --help)");

  // --config-raw replaces the strings entirely: its bytes are stored as they are, without
  // compression and without the size warning on the joined strings.
  if (raw) {
    settings.configuration = ReadFile(*raw);
  } else {
    const std::string joined = JoinConfigurationStrings(strings);
    // This only warns, and the build goes on with a block the stub will refuse.
    if (joined.size() > kMaxInflatedConfiguration)
      std::fprintf(stderr, "sfxpack: warning: the strings take %zu bytes; the stub accepts %zu\n",
                   joined.size(), kMaxInflatedConfiguration);
    settings.configuration = DeflateRaw(joined);
  }
  // The stored-size check applies to raw blocks as well, but only when a block is written at all.
  if (settings.withConfiguration && settings.configuration.size() > kMaxStoredConfiguration)
    std::fprintf(stderr, "sfxpack: warning: the configuration block takes %zu bytes; the stub accepts %zu\n",
                 settings.configuration.size(), kMaxStoredConfiguration);

  if (volumeSize) {
    // The spanned path has no truncation, so this option is refused here.
    if (settings.cutArchive) Fail("--cut-archive does not apply to a spanned set");
    // A spanned set always gets kOptionSpanned, plus kOptionExeVolumes with --exe-volumes, on top
    // of the --options bits.
    settings.optionFlags |= kOptionSpanned | (exeVolumes ? kOptionExeVolumes : 0);
    // WriteSpannedSet fails through Fail itself, so this path returns 0 only after every disk has
    // been written.
    WriteSpannedSet(*volumesFolder, name, ReadFile(*stub), ReadFile(*zip), ParseNumber(*volumeSize, 0), exeVolumes,
                    descriptorCut, settings);
    return 0;
  }
  try {
    // Builder errors arrive as std::runtime_error and become a Fail message. File errors already
    // exit inside ReadFile and WriteFile.
    WriteFile(*out, BuildSelfExtractor(ReadFile(*stub), ReadFile(*zip), settings));
  } catch (const std::runtime_error& error) {
    Fail(error.what());
  }
  return 0;
}
