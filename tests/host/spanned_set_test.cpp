// sfxpack's split of an archive into the volumes of a spanned set: where each disk
// ends, what never crosses a disk, the central directory's disk numbers, and, over
// many volume sizes, that the stub's walk extracts every member from the volumes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/extraction_state.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"
#include "tools/sfxpack/spanned_set.h"

namespace {

using namespace zip_records;

Member WithData(Member m, Bytes data) {
  m.data = std::move(data);
  return m;
}
Member WithExtra(Member m, size_t size) {
  m.extra = Bytes(size, 0x5A);
  return m;
}
Bytes Tail(const Bytes& bytes, size_t count) { return Bytes(bytes.end() - static_cast<std::ptrdiff_t>(count), bytes.end()); }
Bytes Head(const Bytes& bytes, size_t count) { return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)); }
uint32_t Get16(const Bytes& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) | (Get16(b, at + 2) << 16); }

const Bytes kMarker = AsBytes("PK\x07\x08");

// The members whose layout the tests below look at, one after the other.
const Member kFirst = Stored("first.txt", NoiseBytes(100, 1));
const Member kSecond = Stored("second.txt", NoiseBytes(50, 2));
// Disk 1 holds the marker and the first member's record: 4 + 30 + 9 + 100 bytes.
constexpr uint32_t kFirstEnd = 4 + 30 + 9 + 100;

TEST(SplitArchive, ASignatureThatDoesNotFitStartsAgainOnTheNextDisk) {
  const Bytes secondLocal = Local(kSecond);
  for (uint32_t room : {0u, 1u, 3u}) {
    SCOPED_TRACE(room);
    const SpannedArchive set = SplitArchive(Archive({kFirst, kSecond}), kFirstEnd + room);
    ASSERT_GE(set.volumes.size(), 2u);
    EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), Head(secondLocal, room)}));
    EXPECT_EQ(Head(set.volumes[1], secondLocal.size()), secondLocal);
  }
}

TEST(SplitArchive, ALocalHeaderThatDoesNotFitStartsAgainOnTheNextDisk) {
  const Bytes secondLocal = Local(kSecond);
  const Bytes header(secondLocal.begin() + 4, secondLocal.end() - 50);   // 26 bytes and the name
  // Fewer than 26 bytes left after the signature: they hold the header's first bytes,
  // which the stub drops. 26 or more: the disk ends after the signature.
  struct Case {
    uint32_t room;
    Bytes diskEnd;
  };
  for (const Case& c : {Case{4, Head(secondLocal, 4)}, Case{4 + 10, Head(secondLocal, 14)},
                        Case{4 + 25, Head(secondLocal, 29)}, Case{4 + 26, Head(secondLocal, 4)},
                        Case{4 + 35, Head(secondLocal, 4)}}) {
    SCOPED_TRACE(c.room);
    const SpannedArchive set = SplitArchive(Archive({kFirst, kSecond}), kFirstEnd + c.room);
    ASSERT_GE(set.volumes.size(), 2u);
    EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), c.diskEnd}));
    EXPECT_EQ(Head(set.volumes[1], header.size()), header);
  }
}

TEST(SplitArchive, DataRunsOnButNamesExtraFieldsAndEncryptionHeadersDoNot) {
  // The second member's record: the signature, then 26 bytes, its 10-byte name and a
  // 20-byte extra field; encrypted, 12 bytes of encryption header before its data.
  const Member second = Encrypted(WithExtra(kSecond, 20), "pw", 3);
  const Bytes local = Local(second);
  const uint32_t headerPart = 26 + 10 + 20 + 12;
  // Everything of the header part fits: the data begins on disk 1 and runs on.
  SpannedArchive set = SplitArchive(Archive({kFirst, second}), kFirstEnd + 4 + headerPart + 7);
  EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), Head(local, 4 + headerPart + 7)}));
  // One byte short of the encryption header's end: the whole header part moves on.
  set = SplitArchive(Archive({kFirst, second}), kFirstEnd + 4 + headerPart - 1);
  EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), Head(local, 4)}));
  EXPECT_EQ(Head(set.volumes[1], headerPart), Bytes(local.begin() + 4, local.begin() + 4 + headerPart));
}

TEST(SplitArchive, ADataDescriptorStaysWithTheDatasLastByte) {
  const Member second = WithDescriptor(kSecond);
  const Bytes local = Local(second);
  const Bytes descriptor = Descriptor(second);
  const uint32_t dataStart = kFirstEnd + 4 + 26 + 10;
  // The data and its descriptor fit exactly.
  SpannedArchive set = SplitArchive(Archive({kFirst, second}), dataStart + 50 + 16);
  EXPECT_EQ(Tail(set.volumes[0], 16), descriptor);
  // The data fits but its descriptor does not: the data's last byte goes with it.
  for (uint32_t over : {0u, 1u, 15u}) {
    SCOPED_TRACE(over);
    set = SplitArchive(Archive({kFirst, second}), dataStart + 50 + over);
    EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), Head(local, local.size() - 1)}));
    EXPECT_EQ(Head(set.volumes[1], 17), Join({Tail(local, 1), descriptor}));
  }
}

TEST(SplitArchive, ADataDescriptorCanStartTheNextDisk) {
  const Member second = WithDescriptor(kSecond);
  const Bytes local = Local(second);
  const uint32_t dataStart = kFirstEnd + 4 + 26 + 10;
  // The data fits but its descriptor does not: the data ends the disk, the descriptor
  // begins the next one.
  for (uint32_t over : {0u, 1u, 15u}) {
    SCOPED_TRACE(over);
    const SpannedArchive set = SplitArchive(Archive({kFirst, second}), dataStart + 50 + over, 0, 0);
    EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), local}));
    EXPECT_EQ(Head(set.volumes[1], 16), Descriptor(second));
  }
}

TEST(SplitArchive, ADataDescriptorCanBeCutByTheDisksEnd) {
  const Member second = WithDescriptor(kSecond);
  const Bytes local = Local(second);
  const Bytes descriptor = Descriptor(second);
  const uint32_t dataStart = kFirstEnd + 4 + 26 + 10;
  // The data and the descriptor's first `cut` bytes end disk 1; the rest begins disk 2.
  for (int cut : {1, 6, 15}) {
    SCOPED_TRACE(cut);
    const SpannedArchive set = SplitArchive(Archive({kFirst, second}), dataStart + 50 + 15, 0, cut);
    EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), local, Head(descriptor, static_cast<size_t>(cut))}));
    EXPECT_EQ(Head(set.volumes[1], 16 - static_cast<size_t>(cut)), Tail(descriptor, 16 - static_cast<size_t>(cut)));
  }
}

// An empty member from a streaming writer: no data, then its descriptor. Asked to, the
// split ends the disk after its name with none or some of the descriptor's bytes, as after
// a data member's data; a cut that does not fit moves the whole descriptor to the next
// disk. By default the descriptor stays with the header and name, which start disk 2.
TEST(SplitArchive, AnEmptyMembersDescriptorCanStartOrBeCutByTheNextDisk) {
  const Member empty = WithDescriptor(Stored("second.txt", {}));
  const Bytes local = Local(empty);
  const Bytes descriptor = Descriptor(empty);
  const uint32_t localEnd = kFirstEnd + static_cast<uint32_t>(local.size());
  struct Case {
    const char* what;
    uint32_t volumeSize;
    int cut;
    size_t onFirst;  // descriptor bytes that end disk 1
  };
  const Case cases[] = {
      {"the descriptor starts disk 2", localEnd + 15, 0, 0},
      {"6 bytes on disk 1", localEnd + 15, 6, 6},
      {"no room for the cut", localEnd + 3, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpannedArchive set = SplitArchive(Archive({kFirst, empty, kSecond}), c.volumeSize, 0, c.cut);
    EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), local, Head(descriptor, c.onFirst)}));
    EXPECT_EQ(Head(set.volumes[1], 16 - c.onFirst), Tail(descriptor, 16 - c.onFirst));
  }
  const SpannedArchive byDefault = SplitArchive(Archive({kFirst, empty, kSecond}), localEnd + 15);
  EXPECT_EQ(byDefault.volumes[0], Join({kMarker, Local(kFirst), Head(local, 4)}));
  EXPECT_EQ(Head(byDefault.volumes[1], local.size() - 4 + 16), Join({Tail(local, local.size() - 4), descriptor}));
}

TEST(SplitArchive, AFolderEntrysDataStaysWithItsHeader) {
  const Member folder = WithData(Folder("dir/"), {0x03, 0x00});
  const Bytes local = Local(folder);
  const SpannedArchive set = SplitArchive(Archive({kFirst, folder}), kFirstEnd + static_cast<uint32_t>(local.size()) - 1);
  EXPECT_EQ(set.volumes[0], Join({kMarker, Local(kFirst), Head(local, 4)}));
  EXPECT_EQ(Head(set.volumes[1], local.size() - 4), Bytes(local.begin() + 4, local.end()));
}

TEST(SplitArchive, TheDirectoryNamesEachMembersDiskAndOffset) {
  const std::vector<Member> members = {kFirst, kSecond, Stored("third.txt", NoiseBytes(3000, 4))};
  const SpannedArchive set = SplitArchive(Archive(members), 1000, 500);
  ASSERT_GE(set.volumes.size(), 4u);
  EXPECT_EQ(set.totalUncompressedSize, 3150u);
  // The end record closes the last disk.
  const Bytes& last = set.volumes.back();
  ASSERT_GE(last.size(), 22u);
  const size_t end = last.size() - 22;
  EXPECT_EQ(Get32(last, end), 0x06054B50u);
  EXPECT_EQ(Get16(last, end + 4), set.volumes.size() - 1);
  EXPECT_EQ(Get16(last, end + 10), 3u);
  // Follow the directory from where the end record says it begins; records stand whole,
  // a disk without room for the next one ends early.
  uint32_t disk = Get16(last, end + 6);
  size_t at = Get32(last, end + 16) - (disk == 0 ? 500 : 0);
  uint32_t onLastDisk = 0;
  for (const Member& m : members) {
    if (at + 4 > set.volumes[disk].size() || Get32(set.volumes[disk], at) != 0x02014B50u) {
      ++disk;
      at = 0;
    }
    const Bytes& volume = set.volumes.at(disk);
    ASSERT_EQ(Get32(volume, at), 0x02014B50u) << m.name;
    const uint32_t localDisk = Get16(volume, at + 34);
    const uint32_t localOffset = Get32(volume, at + 42) - (localDisk == 0 ? 500 : 0);
    const Bytes& localVolume = set.volumes.at(localDisk);
    EXPECT_EQ(Get32(localVolume, localOffset), 0x04034B50u) << m.name;
    if (localOffset + 30 + m.name.size() <= localVolume.size()) {
      EXPECT_EQ(std::string(localVolume.begin() + static_cast<std::ptrdiff_t>(localOffset + 30),
                            localVolume.begin() + static_cast<std::ptrdiff_t>(localOffset + 30 + m.name.size())),
                m.name);
    }
    if (disk == set.volumes.size() - 1) ++onLastDisk;
    at += 46 + m.name.size();
  }
  EXPECT_EQ(Get16(last, end + 8), onLastDisk);
}

TEST(SplitArchive, RefusesAVolumeSizeTooSmallForARecordThatMustStayWhole) {
  const Member longName = Stored(std::string(200, 'n'), NoiseBytes(10, 5));
  EXPECT_THROW(SplitArchive(Archive({longName}), 200), std::runtime_error);
  EXPECT_NO_THROW(SplitArchive(Archive({longName}), 26 + 200 + 46));
  EXPECT_THROW(SplitArchive(AsBytes("not an archive"), 1000), std::runtime_error);
}

// Over a run of volume sizes the walk over the volumes extracts every member exactly:
// the writer cuts only where the stub's reads go on at the next disk, and the walk
// passes over a data descriptor that stands at the start of a disk.
TEST(SplitArchive, TheStubExtractsEveryMemberAtEveryVolumeSize) {
  const Bytes big = NoiseBytes(2600, 6);
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i * 7) + " of a spanned set\n";
  const std::vector<Member> members = {
      Stored("a.bin", big),
      Folder("d/"),
      WithData(Folder("e/"), {0x03, 0x00}),
      WithDescriptor(Deflated("d/text.txt", AsBytes(text))),
      WithExtra(Stored("empty.txt", {}), 30),
      WithDescriptor(Stored("described.txt", AsBytes("with a descriptor\n"))),
      Encrypted(Stored("secret.bin", NoiseBytes(700, 7)), "pw", 8),
      Stored(std::string(120, 'n'), AsBytes("long name\n")),
  };
  static char password[] = "pw";
  const Bytes archive = Archive(members);
  std::vector<uint32_t> sizes;
  for (uint32_t size = 200; size < 420; ++size) sizes.push_back(size);
  for (uint32_t size : {511u, 1024u, 2047u, 2048u, 2049u, 4096u, 100000u}) sizes.push_back(size);
  for (uint32_t index = 0; index < 2 * sizes.size(); ++index) {
    // Each size twice: a descriptor that does not fit after its data takes the data's
    // last byte with it to the next disk, or starts the next disk on its own.
    const uint32_t size = sizes[index / 2];
    const bool descriptorAtDiskStart = index % 2 == 1;
    SCOPED_TRACE("volume size " + std::to_string(size) + (descriptorAtDiskStart ? ", descriptors at a disk's start" : ""));
    const SpannedArchive set = SplitArchive(archive, size, 0, descriptorAtDiskStart ? 0 : kDescriptorWithLastByte);
    for (const Bytes& volume : set.volumes) EXPECT_LE(volume.size(), size);
    run_harness::PrepareSpannedSet(set.volumes);
    EnteredPassword = password;
    const run_harness::Outcome outcome = run_harness::Walk();
    ASSERT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(ExtractionState.FilesExtracted, 6);
    EXPECT_EQ(run_harness::Content("C:\\Out\\a.bin"), std::string(big.begin(), big.end()));
    EXPECT_EQ(run_harness::Content("C:\\Out\\d\\text.txt"), text);
    EXPECT_EQ(run_harness::Content("C:\\Out\\empty.txt"), "");
    EXPECT_EQ(run_harness::Content("C:\\Out\\described.txt"), "with a descriptor\n");
    const Bytes secret = NoiseBytes(700, 7);
    EXPECT_EQ(run_harness::Content("C:\\Out\\secret.bin"), std::string(secret.begin(), secret.end()));
    EXPECT_EQ(run_harness::Content("C:\\Out\\" + std::string(120, 'n')), "long name\n");
    EXPECT_TRUE(host_io::Exists("C:\\Out\\e"));
    // Every disk was asked for once, in order; the walk ends at the directory, so the
    // disks after the first directory record are never asked for.
    ASSERT_FALSE(host_io::prompts.empty() && set.volumes.size() > 2);
    for (size_t i = 0; i < host_io::prompts.size(); ++i)
      EXPECT_EQ(host_io::prompts[i], "OC Please insert disk " + std::to_string(i + 2) + " in drive A:.");
  }
}

}  // namespace
