// sfxpack, run as a program on a small handmade PE32 image and ZIP archive.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/crc32.h"
#include "core/header_check.h"
#include "core/parameter_block.h"
#include "tests/support/pe_image.h"
#include "tests/support/raw_deflate.h"
#include "tools/sfxpack/spanned_set.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The eight bytes MakeStub writes at the block's position, which are also handed to
// VerifyHeaderCopy in the CRC tests.
const uint8_t kMarker[8] = {'H', 'V', 'Q', 0x01, 's', 'f', 'x', 0x02};
using pe_image::kOptional;
using pe_image::kPeHeader;
using pe_image::kSectionTable;
// The .data section's raw data starts at 0x400 right after the headers, so the block lies 0x10
// bytes into it. Field() and the Get32/Get16 calls read block fields as offsets from here.
constexpr uint32_t kBlockInStub = 0x410;

// Little-endian reads; vector::at throws on an offset past the end, so a bad offset fails the test
// instead of reading stray memory.
uint32_t Get16(const Bytes& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) | (Get16(b, at + 2) << 16); }

// A minimal PE32 image: headers in 0x400 bytes, one .data section of 0x200 bytes
// (virtual 0x1000) holding an empty parameter block, or none, or two.
Bytes MakeStub(int markers = 1, uint32_t sizeOfHeaders = 0x400) {
  Bytes pe = pe_image::OneSectionImage(0x200, sizeOfHeaders);
  // Markers go 0x80 bytes apart, so markers = 2 gives a stub with two blocks and markers = 0 a
  // stub with none, both of which sfxpack must refuse.
  for (int i = 0; i < markers; ++i) std::copy_n(kMarker, 8, pe.begin() + kBlockInStub + 0x80 * i);
  return pe;
}

// Setting deflated stores the data with RawDeflate under method 8; otherwise it is stored as is
// under method 0.
struct Member {
  std::string name;
  std::string data;
  bool deflated;
};


// Window bits of -15 make zlib read raw deflate with no zlib header. Output is capped at 8192
// bytes, and anything that does not end its stream within the input and that room comes back as
// "<damaged>".
std::string InflateRaw(const uint8_t* data, size_t size) {
  z_stream s{};
  inflateInit2(&s, -15);
  std::string out(8192, '\0');
  s.next_in = const_cast<Bytef*>(data);
  s.avail_in = static_cast<uInt>(size);
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&s, Z_FINISH);
  out.resize(s.total_out);
  inflateEnd(&s);
  return result == Z_STREAM_END ? out : "<damaged>";
}

// An ordinary ZIP archive whose offsets count from its own start.
Bytes MakeZip(const std::vector<Member>& members) {
  // Local headers and data go into zip while the matching central records build up in directory.
  // The directory is then appended after the last member, followed by the end record.
  Bytes zip, directory;
  auto add16 = [](Bytes& b, uint32_t v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); };
  auto add32 = [&](Bytes& b, uint32_t v) { add16(b, v & 0xFFFF), add16(b, v >> 16); };
  for (const Member& m : members) {
    const Bytes stored = m.deflated ? RawDeflate(std::string_view(m.data)) : Bytes(m.data.begin(), m.data.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(m.data.data()),
                                                     static_cast<uInt>(m.data.size())));
    // The local header's offset from the archive's own start; it becomes the last field of the
    // central record, at offset 42, which the layout test follows.
    const uint32_t local = static_cast<uint32_t>(zip.size());
    add32(zip, 0x04034B50), add16(zip, 20), add16(zip, 0), add16(zip, m.deflated ? 8 : 0);
    // 0x6000 and 0x5A21 are the DOS time and date written into every header.
    add16(zip, 0x6000), add16(zip, 0x5A21), add32(zip, crc);
    add32(zip, static_cast<uint32_t>(stored.size())), add32(zip, static_cast<uint32_t>(m.data.size()));
    add16(zip, static_cast<uint32_t>(m.name.size())), add16(zip, 0);
    zip.insert(zip.end(), m.name.begin(), m.name.end());
    zip.insert(zip.end(), stored.begin(), stored.end());
    // Each central record is 46 bytes plus the name, since extra and comment lengths are always 0;
    // the layout test steps through records by that sum.
    add32(directory, 0x02014B50), add16(directory, 20), add16(directory, 20), add16(directory, 0);
    add16(directory, m.deflated ? 8 : 0), add16(directory, 0x6000), add16(directory, 0x5A21);
    add32(directory, crc), add32(directory, static_cast<uint32_t>(stored.size()));
    add32(directory, static_cast<uint32_t>(m.data.size()));
    add16(directory, static_cast<uint32_t>(m.name.size())), add16(directory, 0), add16(directory, 0);
    add16(directory, 0), add16(directory, 0), add32(directory, 0), add32(directory, local);
    directory.insert(directory.end(), m.name.begin(), m.name.end());
  }
  const uint32_t directoryOffset = static_cast<uint32_t>(zip.size());
  zip.insert(zip.end(), directory.begin(), directory.end());
  // After the signature come zero disk numbers, the entry count twice, the directory size, then
  // the directory offset at byte 16 of the record and a zero comment length.
  add32(zip, 0x06054B50), add16(zip, 0), add16(zip, 0);
  add16(zip, static_cast<uint32_t>(members.size())), add16(zip, static_cast<uint32_t>(members.size()));
  add32(zip, static_cast<uint32_t>(directory.size())), add32(zip, directoryOffset), add16(zip, 0);
  return zip;
}

// The uncompressed sizes are 24 and 3003 bytes, which gives the 3027 checked in the block's field
// at offset 24.
const std::vector<Member> kMembers = {
    {"readme.txt", "Hello from the archive.\n", false},
    {"data/numbers.txt", std::string(3000, '7') + "end", true},
};

class Sfxpack : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so each test works in a folder of its own holding
    // stub.exe and archive.zip.
    char pattern[] = "/tmp/sfxpack_testXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    Write(dir_ + "/stub.exe", MakeStub());
    Write(dir_ + "/archive.zip", MakeZip(kMembers));
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  static void Write(const std::string& path, const Bytes& data) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
  }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Runs a shell command; returns its exit code.
  static int Run(const std::string& command) {
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    // Output is discarded. -1 stands for a command that did not exit normally, for example one
    // killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Pack(const std::string& arguments, const std::string& stub = "stub.exe") {
    // SFXPACK_PATH names the built tool. The result always goes to dir_/out.exe, which Output()
    // reads back.
    return Run(std::string(SFXPACK_PATH) + " --stub " + dir_ + "/" + stub + " --zip " + dir_ +
               "/archive.zip --out " + dir_ + "/out.exe " + arguments);
  }
  Bytes Output() { return Read(dir_ + "/out.exe"); }
  // A spanned set into dir_/set.
  int PackSet(const std::string& arguments) {
    return Run(std::string(SFXPACK_PATH) + " --stub " + dir_ + "/stub.exe --zip " + dir_ + "/archive.zip --volumes " +
               dir_ + "/set " + arguments);
  }
  // The files of dir_/set, each as "diskN/NAME", sorted.
  std::vector<std::string> SetFiles() {
    std::vector<std::string> names;
    // find prints each file as "./disk1/SETUP.EXE" plus a newline. substr(2, size - 3) drops the
    // "./" and the newline, giving "disk1/SETUP.EXE".
    FILE* list = popen(("cd '" + dir_ + "/set' && find . -type f | sort").c_str(), "r");
    char line[512];
    while (list && std::fgets(line, sizeof line, list)) {
      std::string name = line;
      names.push_back(name.substr(2, name.size() - 3));
    }
    if (list) pclose(list);
    return names;
  }
  // Reads a 32-bit block field. The tests use offset 8 for the header CRC, 12 for the header
  // length, 16 for the configuration offset, 20 for the end-record offset, 24 for the members'
  // total size and 28 for the options.
  uint32_t Field(const Bytes& file, size_t offset) { return Get32(file, kBlockInStub + offset); }

  std::string dir_;
};

TEST_F(Sfxpack, LaysOutStubConfigurationAndArchive) {
  // The shell passes 'C:\\Target' through unchanged, and the configuration expected below holds
  // C:\Target, so sfxpack turns the doubled backslash into one. Likewise \n turns into a newline
  // and \x84 into that byte.
  ASSERT_EQ(Pack("--folder 'C:\\\\Target' --command setup.exe --arguments '/q /x' --fourth unused "
                 "--preprompt 'Line one\\nLine two' --caption 'My caption' --about 'About \\x84' "
                 "--info '' --options 0x40010"),
            0);
  const Bytes file = Output();

  // The new last section header.
  ASSERT_EQ(Get16(file, kPeHeader + 6), 2u);
  // The appended section header follows the stub's only one, 40 bytes on, which is why the section
  // count read above must be 2.
  const size_t section = kSectionTable + 40;
  EXPECT_EQ(std::string(file.begin() + section, file.begin() + section + 8), std::string(".tarvel\0", 8));
  const uint32_t virtualSize = Get32(file, section + 8), virtualAddress = Get32(file, section + 12);
  const uint32_t rawSize = Get32(file, section + 16), rawOffset = Get32(file, section + 20);
  // 0x2000 follows the .data section at virtual 0x1000, and raw 0x600 is the 0x400 bytes of
  // headers plus the 0x200 bytes of .data.
  EXPECT_EQ(virtualAddress, 0x2000u);
  EXPECT_EQ(rawOffset, 0x600u);
  EXPECT_EQ(rawSize % 0x200, 0u);
  EXPECT_GE(rawSize, virtualSize);
  EXPECT_LT(rawSize - virtualSize, 0x200u);
  EXPECT_EQ(Get32(file, section + 36), 0x40000040u);
  // SizeOfImage must reach the new section's end rounded up to 0x1000; a virtual size of 0x900
  // would give 0x3000.
  EXPECT_EQ(Get32(file, kOptional + 56), (virtualAddress + virtualSize + 0xFFF) & ~0xFFFu);
  // The initialized-data total counts .data's 0x200 bytes plus the new section's raw size.
  EXPECT_EQ(Get32(file, kOptional + 8), 0x200u + rawSize);
  EXPECT_EQ(file.size(), size_t{rawOffset} + rawSize);
  // The stub's own bytes are unchanged apart from the headers and the block.
  const Bytes stub = MakeStub();
  // Only the first 58 bytes of the block may change; everything before and after it must match the
  // stub byte for byte.
  EXPECT_TRUE(std::equal(stub.begin() + 0x400, stub.begin() + kBlockInStub, file.begin() + 0x400));
  EXPECT_TRUE(std::equal(stub.begin() + kBlockInStub + 58, stub.end(), file.begin() + kBlockInStub + 58));

  // The parameter block.
  const uint32_t headerLength = Field(file, 12), configuration = Field(file, 16);
  EXPECT_EQ(configuration, rawOffset);
  EXPECT_EQ(Field(file, 28), 0x40010u);
  EXPECT_NE(Get16(file, kBlockInStub + 42), 0u);
  EXPECT_EQ(Field(file, 24), 3027u);  // 24 + 3003 bytes of members
  // The eight strings each end in NUL: folder, command, arguments, fourth, preprompt, caption,
  // about and the empty info. That gives 10 + 10 + 6 + 7 + 18 + 11 + 8 + 1 = 71 bytes.
  EXPECT_EQ(InflateRaw(file.data() + configuration, headerLength - configuration),
            std::string("C:\\Target\0setup.exe\0/q /x\0unused\0Line one\nLine two\0My caption\0About \x84\0\0", 71));
  // The virtual size covers exactly the compressed configuration and the whole archive; only the
  // raw size is padded.
  EXPECT_EQ(virtualSize, headerLength - configuration + MakeZip(kMembers).size());

  // The archive begins at the header length; its stored offsets count from the file's start.
  EXPECT_EQ(Get32(file, headerLength), 0x04034B50u);
  // The end record's position and the directory offset inside it are file offsets. The loop
  // follows each record's local offset and checks that the walk lands on the end record.
  const uint32_t end = Field(file, 20);
  ASSERT_EQ(Get32(file, end), 0x06054B50u);
  uint32_t record = Get32(file, end + 16);
  for (const Member& m : kMembers) {
    ASSERT_EQ(Get32(file, record), 0x02014B50u);
    const uint32_t local = Get32(file, record + 42);
    EXPECT_EQ(Get32(file, local), 0x04034B50u);
    EXPECT_EQ(std::string(file.begin() + local + 30, file.begin() + local + 30 + m.name.size()), m.name);
    record += 46 + Get16(file, record + 28);
  }
  EXPECT_EQ(record, end);
  // unzip -t must accept the relocated archive inside the program.
  EXPECT_EQ(Run("unzip -t " + dir_ + "/out.exe"), 0);
}

// The header CRC-32 that sfxpack stores passes the stub's own check, and a
// changed byte fails it; option 0x800 leaves the DOS header out.
TEST_F(Sfxpack, HeaderCrcPassesTheStubsCheck) {
  // VerifyHeaderCopy needs the CRC table built first.
  BuildCrcTable();
  for (uint32_t options : {0u, kOptionCrcFromSectionTable}) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", options);
    ASSERT_EQ(Pack(std::string("--caption x --options ") + hex), 0);
    const Bytes file = Output();
    const uint32_t headerLength = Field(file, 12), crc = Field(file, 8);
    ASSERT_NE(crc, 0u);
    // Each check gets its own copy because VerifyHeaderCopy takes a mutable pointer; it returns 0
    // when the stored CRC matches.
    auto check = [&](Bytes copy) {
      return VerifyHeaderCopy(copy.data(), headerLength, headerLength, crc, kMarker, options);
    };
    EXPECT_EQ(check(file), 0) << options;
    struct Change {
      size_t at;
      int withoutOption, withOption;
    };
    // With the option the check starts at the section table, so a changed byte in the DOS header
    // or at the optional header's offset 64 goes unnoticed. Byte 9 of the block lies inside the
    // stored CRC field itself and passes either way, while the header-length field and the last
    // header byte always fail.
    for (Change c : {Change{2, 1, 0}, Change{kOptional + 64, 1, 0}, Change{kSectionTable, 1, 1},
                     Change{kBlockInStub + 9, 0, 0}, Change{kBlockInStub + 12, 1, 1},
                     Change{headerLength - 1, 1, 1}}) {
      Bytes changed = file;
      changed[c.at] ^= 1;
      EXPECT_EQ(check(changed), options ? c.withOption : c.withoutOption) << options << " at " << c.at;
    }
  }
}

TEST_F(Sfxpack, BlockSwitches) {
  struct Case {
    std::string arguments;
    uint32_t crc, completeness;  // 1: nonzero expected
    bool configuration;
  };
  // crc and completeness say whether the CRC at offset 8 and the 16-bit field at offset 42 must be
  // nonzero.
  for (const Case& c : {Case{"", 1, 1, true}, Case{"--incomplete", 1, 0, true}, Case{"--no-crc", 0, 1, true},
                        Case{"--no-config --folder x", 1, 1, false}}) {
    ASSERT_EQ(Pack(c.arguments), 0) << c.arguments;
    const Bytes file = Output();
    EXPECT_EQ(Field(file, 8) != 0, c.crc != 0) << c.arguments;
    EXPECT_EQ(Get16(file, kBlockInStub + 42) != 0, c.completeness != 0) << c.arguments;
    const uint32_t section = Get32(file, kSectionTable + 40 + 20);
    EXPECT_EQ(Field(file, 16), c.configuration ? section : 0u) << c.arguments;
    // Without a configuration the archive begins right at the new section's raw start, so the
    // header length equals that offset.
    if (!c.configuration) {
      EXPECT_EQ(Field(file, 12), section);
    }
    EXPECT_EQ(Get32(file, Field(file, 12)), 0x04034B50u) << c.arguments;
  }
}

TEST_F(Sfxpack, EmptyStringsAndRawConfigurationAndOverrides) {
  ASSERT_EQ(Pack(""), 0);
  Bytes file = Output();
  // With no strings given, the configuration is eight empty strings, so eight NUL bytes.
  EXPECT_EQ(InflateRaw(file.data() + Field(file, 16), Field(file, 12) - Field(file, 16)), std::string(8, '\0'));

  Write(dir_ + "/raw.bin", Bytes{1, 2, 3, 4, 5});
  // Raw configuration bytes are stored uncompressed and the archive follows them at once. The
  // header-length and end-record fields take the given values even though the archive sits at
  // section + 5, and the CRC is still filled in.
  ASSERT_EQ(Pack("--config-raw " + dir_ + "/raw.bin --header-length 7 --end-record-offset 0x1234"), 0);
  file = Output();
  const uint32_t section = Get32(file, kSectionTable + 40 + 20);
  EXPECT_EQ(Bytes(file.begin() + section, file.begin() + section + 5), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(Get32(file, section + 5), 0x04034B50u);
  EXPECT_EQ(Field(file, 12), 7u);
  EXPECT_EQ(Field(file, 20), 0x1234u);
  EXPECT_NE(Field(file, 8), 0u);
}

TEST_F(Sfxpack, CutArchiveKeepsTheArchivesHeadRelocated) {
  ASSERT_EQ(Pack(""), 0);
  const Bytes whole = Output();
  ASSERT_EQ(Pack("--cut-archive 40"), 0);
  const Bytes cut = Output();
  const uint32_t start = Field(cut, 12);
  const uint32_t section = Get32(cut, kSectionTable + 40 + 20);
  // The section holds the configuration and the archive's first 40 bytes, no more
  // than its file alignment pads; the end-record offset still names the whole archive's.
  EXPECT_EQ(Get32(cut, kSectionTable + 40 + 16), (start - section + 40 + 0x1FF) & ~0x1FFu);
  EXPECT_EQ(Bytes(cut.begin() + start, cut.begin() + start + 40),
            Bytes(whole.begin() + start, whole.begin() + start + 40));
  EXPECT_EQ(Field(cut, 20), Field(whole, 20));
}

// A spanned set of .EXE volumes: disk 1's program ends with the archive's first part,
// its section padded in front of the configuration; every disk has its label.
TEST_F(Sfxpack, WritesASpannedSetOfExeVolumes) {
  // The option word written below is 0x9002: the given 0x2 plus 0x1000 for a spanned set and
  // 0x8000 for .EXE volumes, whereas ZIP volumes get only 0x1000.
  ASSERT_EQ(PackSet("--volume-size 100 --exe-volumes --name setup.exe --folder x --options 0x2"), 0);
  const Bytes zip = MakeZip(kMembers);
  const Bytes program = Read(dir_ + "/set/disk1/setup.exe");
  const uint32_t headerLength = Get32(program, kBlockInStub + 12);
  // Passing the header length makes disk 1's offsets count from the program's start, so these
  // volumes are the ones the files must equal.
  const SpannedArchive set = SplitArchive(zip, 100, headerLength);
  ASSERT_GE(set.volumes.size(), 3u);
  std::vector<std::string> files = {"disk1/.windows-label", "disk1/setup.exe"};
  for (size_t disk = 2; disk <= set.volumes.size(); ++disk) {
    files.push_back("disk" + std::to_string(disk) + "/.windows-label");
    // Later disks keep the given name but end in an upper-case ".EXE".
    files.push_back("disk" + std::to_string(disk) + "/setup.EXE");
    EXPECT_EQ(Read(dir_ + "/set/disk" + std::to_string(disk) + "/setup.EXE"), set.volumes[disk - 1]);
  }
  EXPECT_EQ(SetFiles(), files);
  for (size_t disk = 1; disk <= set.volumes.size(); ++disk) {
    const Bytes label = Read(dir_ + "/set/disk" + std::to_string(disk) + "/.windows-label");
    EXPECT_EQ(std::string(label.begin(), label.end()), "PKBACK# 00" + std::to_string(disk));
  }

  // The program: the file ends with disk 1's part of the archive, at a file alignment.
  EXPECT_EQ(program.size() % 0x200, 0u);
  EXPECT_EQ(program.size(), headerLength + set.volumes[0].size());
  EXPECT_EQ(Bytes(program.begin() + headerLength, program.end()), set.volumes[0]);
  const size_t section = kSectionTable + 40;
  // The new section reaches the file's end and its virtual size equals its raw size, so the
  // padding lies before the configuration, not after the archive.
  EXPECT_EQ(Get32(program, section + 20) + Get32(program, section + 16), program.size());
  EXPECT_EQ(Get32(program, section + 8), Get32(program, section + 16));
  const uint32_t configuration = Get32(program, kBlockInStub + 16);
  EXPECT_GE(configuration, Get32(program, section + 20));
  EXPECT_EQ(InflateRaw(program.data() + configuration, headerLength - configuration),
            std::string("x\0\0\0\0\0\0\0\0", 9));
  EXPECT_EQ(Get32(program, kBlockInStub + 20), 0u);          // no end record to check
  EXPECT_EQ(Get32(program, kBlockInStub + 24), 3027u);
  EXPECT_EQ(Get32(program, kBlockInStub + 28), 0x9002u);     // spanned, .EXE volumes
  BuildCrcTable();
  Bytes copy = program;
  // Options 0 is passed so the CRC covers the whole header from the file's start.
  EXPECT_EQ(VerifyHeaderCopy(copy.data(), headerLength, headerLength, Get32(program, kBlockInStub + 8), kMarker, 0), 0);
}

TEST_F(Sfxpack, WritesASpannedSetOfZipVolumes) {
  ASSERT_EQ(PackSet("--volume-size 100"), 0);
  // Without a header length the offsets count from each volume's own start, since the program on
  // disk 1 carries none of the archive.
  const SpannedArchive set = SplitArchive(MakeZip(kMembers), 100);
  ASSERT_GE(set.volumes.size(), 3u);
  std::vector<std::string> files = {"disk1/.windows-label", "disk1/SETUP.EXE", "disk1/SETUP.ZIP"};
  for (size_t disk = 2; disk <= set.volumes.size(); ++disk) {
    files.push_back("disk" + std::to_string(disk) + "/.windows-label");
    files.push_back("disk" + std::to_string(disk) + "/SETUP.ZIP");
  }
  EXPECT_EQ(SetFiles(), files);
  for (size_t disk = 1; disk <= set.volumes.size(); ++disk)
    EXPECT_EQ(Read(dir_ + "/set/disk" + std::to_string(disk) + "/SETUP.ZIP"), set.volumes[disk - 1]);
  // Disk 1's program holds no part of the archive: it ends with its configuration.
  const Bytes program = Read(dir_ + "/set/disk1/SETUP.EXE");
  EXPECT_EQ(Get32(program, kBlockInStub + 12), program.size());
  EXPECT_EQ(Get32(program, kBlockInStub + 28), 0x1000u);
}

TEST_F(Sfxpack, RefusesSpannedSetsItCannotWrite) {
  // Exit code 1 means refusal; each line breaks one requirement for a spanned set, either a
  // missing size or folder, or an option the set cannot take.
  EXPECT_EQ(PackSet("--volume-size 40"), 1);                       // smaller than a record
  EXPECT_EQ(PackSet(""), 1);                                       // no volume size
  EXPECT_EQ(Pack("--volume-size 1200"), 1);                        // no folder for the disks
  EXPECT_EQ(Pack("--exe-volumes"), 1);
  EXPECT_EQ(PackSet("--volume-size 1200 --name sub/setup.exe"), 1);
  EXPECT_EQ(PackSet("--volume-size 1200 --cut-archive 10"), 1);
}

TEST_F(Sfxpack, RefusesStubsItCannotExtend) {
  // A stub with no block or with two cannot be given one parameter block, so sfxpack must refuse
  // both.
  Write(dir_ + "/none.exe", MakeStub(0));
  Write(dir_ + "/twice.exe", MakeStub(2));
  // Section data right after the section table: no room for another header.
  Write(dir_ + "/full.exe", MakeStub(1, kSectionTable + 40));
  for (const char* stub : {"none.exe", "twice.exe", "full.exe"}) {
    EXPECT_EQ(Pack("", stub), 1) << stub;
  }
  // An archive that is not a ZIP and an unknown option must also end with code 1.
  Write(dir_ + "/archive.zip", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
  EXPECT_EQ(Pack(""), 1);
  EXPECT_EQ(Pack("--bogus 1"), 1);
}

}  // namespace
