// The walk over a spanned set: one archive over several disks in drive A:, each disk
// put in when its prompt asks for it. Member data crosses disks at any byte; record
// signatures and local headers cut by a disk's end are read whole from the next disk.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/extraction_state.h"
#include "core/spanned_volumes.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;
using host_io::PromptAnswer;
using run_harness::Outcome;

// Text that deflates to a few thousand bytes.
Bytes Words(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"volume ", "disk ", "label ", "span ", "member ", "data\n"};
  Bytes out;
  while (out.size() < size) {
    seed = seed * 1103515245u + 12345u;
    const std::string word = kWords[(seed >> 16) % 6];
    out.insert(out.end(), word.begin(), word.end());
    if ((seed >> 8) % 7 == 0) {
      const Bytes noise = NoiseBytes(3, seed);
      out.insert(out.end(), noise.begin(), noise.end());
    }
  }
  out.resize(size);
  return out;
}

const Bytes kMarker = AsBytes("PK\x07\x08");
const std::string kOut = "C:\\Out\\";
std::string Ask(int disk) { return "OC Please insert disk " + std::to_string(disk) + " in drive A:."; }

void PrepareSet(const std::vector<Bytes>& volumes, int exe = 0) { run_harness::PrepareSpannedSet(volumes, exe); }

std::vector<std::string> Asks(int lastDisk) {
  std::vector<std::string> asks;
  for (int disk = 2; disk <= lastDisk; ++disk) asks.push_back(Ask(disk));
  return asks;
}

// Where a member's data begins in its local record.
size_t DataStart(const Member& m) { return 30 + m.name.size() + m.extra.size(); }

TEST(SpannedWalk, ThreeDisksOfZipVolumes) {
  const Bytes plainA = NoiseBytes(5000, 1);
  const Bytes plainB = Words(9000, 2);
  const Member a = Stored("a.bin", plainA);
  const Member b = Deflated("dir/b.txt", plainB);
  const Member c = Stored("c.txt", AsBytes("the last one\n"));
  const Bytes localB = Local(b);
  ASSERT_GT(b.data.size(), 1500u);
  // Disk 1: the marker, a, and b's header with part of its data; disk 2: the rest of
  // b's data, a folder entry and c; disk 3: the central directory and the end record.
  const size_t cut = DataStart(b) + 1000;
  const std::vector<Bytes> volumes = {
      Join({kMarker, Local(a), Slice(localB, 0, cut)}),
      Join({Slice(localB, cut, localB.size()), Local(Folder("dir/sub/")), Local(c)}),
      Join({Central(a.name), Central(b.name), Central("dir/sub/"), Central(c.name), End()}),
  };
  PrepareSet(volumes);
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content(kOut + "a.bin"), std::string(plainA.begin(), plainA.end()));
  EXPECT_EQ(run_harness::Content(kOut + "dir\\b.txt"), std::string(plainB.begin(), plainB.end()));
  EXPECT_EQ(run_harness::Content(kOut + "c.txt"), "the last one\n");
  EXPECT_TRUE(host_io::files.at(host_io::Key(kOut + "dir\\sub")).folder);
  EXPECT_EQ(ExtractionState.FilesExtracted, 3);
  EXPECT_EQ(host_io::prompts, Asks(3));
  // Disk 1's .ZIP volume is read from its offset 0: nothing is sought before the walk.
  ASSERT_GE(host_io::volume_log.size(), 4u);
  EXPECT_EQ(host_io::volume_log[2], "open A:\\SETUP.ZIP");
  EXPECT_EQ(host_io::volume_log[3].rfind("seek", 0), std::string::npos) << host_io::volume_log[3];
  const std::vector<std::string> opens = {"open A:\\SETUP.ZIP", "open A:\\SETUP.ZIP", "open A:\\SETUP.ZIP"};
  std::vector<std::string> seen;
  for (const std::string& entry : host_io::volume_log)
    if (entry.rfind("open", 0) == 0) seen.push_back(entry);
  EXPECT_EQ(seen, opens);
  EXPECT_EQ(CurrentVolume, 3);
}

TEST(SpannedWalk, ExeVolumesAreTheProgramsNameOnEveryDisk) {
  const Member a = Stored("a.bin", NoiseBytes(3000, 3));
  const Bytes local = Local(a);
  PrepareSet({Join({kMarker, Slice(local, 0, 100)}), Join({Slice(local, 100, local.size()), Central(a.name)})}, 1);
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content(kOut + "a.bin"), std::string(a.data.begin(), a.data.end()));
  // Disk 1's .EXE volume is read from the header length (0 on the host).
  ASSERT_GE(host_io::volume_log.size(), 4u);
  EXPECT_EQ(host_io::volume_log[2], "open A:\\SETUP.EXE");
  EXPECT_EQ(host_io::volume_log[3], "seek 0");
  for (const std::string& entry : host_io::volume_log) {
    if (entry.rfind("open", 0) == 0) {
      EXPECT_EQ(entry, "open A:\\SETUP.EXE");
    }
  }
}

// A member's data cut after every interesting number of its bytes: the bytes before
// the cut come from disk 1, the rest from disk 2, and the member comes out whole.
TEST(SpannedWalk, MemberDataCutAtAnyByte) {
  const Bytes plain = NoiseBytes(4500, 4);
  const Bytes text = Words(20000, 5);
  for (const Member& m : {Stored("s.bin", plain), Deflated("d.txt", text)}) {
    const Bytes local = Local(m);
    const size_t size = m.data.size();
    for (size_t cut : {size_t{0}, size_t{1}, size_t{700}, size_t{2047}, size_t{2048}, size_t{2049},
                       size_t{4096}, size - 1, size}) {
      SCOPED_TRACE(m.name + " cut after " + std::to_string(cut) + " of " + std::to_string(size));
      const size_t at = DataStart(m) + cut;
      const Member next = Stored("next.txt", AsBytes("after the cut\n"));
      PrepareSet({Join({kMarker, Slice(local, 0, at)}),
                  Join({Slice(local, at, local.size()), Local(next), Central(m.name)})});
      const Outcome outcome = run_harness::Walk();
      EXPECT_EQ(outcome.code, 0) << outcome.text;
      const Bytes& expected = m.method == 8 ? text : plain;
      EXPECT_EQ(run_harness::Content(kOut + m.name), std::string(expected.begin(), expected.end()));
      EXPECT_EQ(run_harness::Content(kOut + "next.txt"), "after the cut\n");
      EXPECT_EQ(host_io::prompts, Asks(2));
    }
  }
}

// Records whose start stands at a disk's end: the bytes there are dropped and the
// record is read whole from the start of the next disk.
TEST(SpannedWalk, RecordsCutByADisksEndAreReadAgainFromTheNext) {
  const Member first = Stored("first.txt", AsBytes("first\n"));
  const Member second = Stored("second.txt", AsBytes("second\n"));
  const Bytes local = Local(second);
  const Bytes signature = Slice(local, 0, 4);
  const Bytes afterSignature = Slice(local, 4, local.size());
  struct Case {
    const char* what;
    Bytes diskEnd;    // after the first member on disk 1
    Bytes diskStart;  // at the start of disk 2, before the directory
  };
  const std::vector<Case> cases = {
      {"two bytes of a signature", Slice(local, 0, 2), local},
      {"three bytes of a signature", Slice(local, 0, 3), local},
      {"a whole signature, the header on the next disk", signature, afterSignature},
      {"a signature and ten bytes of its header", Slice(local, 0, 14), afterSignature},
      {"a signature and 25 bytes of its header", Slice(local, 0, 29), afterSignature},
      // The dropped bytes need not match what follows on the next disk.
      {"a signature and stray bytes", Join({signature, Bytes(20, 0xEE)}), afterSignature},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareSet({Join({kMarker, Local(first), c.diskEnd}), Join({c.diskStart, Central(first.name)})});
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(run_harness::Content(kOut + "first.txt"), "first\n");
    EXPECT_EQ(run_harness::Content(kOut + "second.txt"), "second\n");
    EXPECT_EQ(host_io::prompts, Asks(2));
  }
}

TEST(SpannedWalk, ReadErrorsAfterTheNextDisk) {
  const Member m = Stored("m.txt", AsBytes("m\n"));
  const Bytes local = Local(m);
  struct Case {
    const char* what;
    std::vector<Bytes> volumes;
    int readError;
  };
  const std::vector<Case> cases = {
      {"a signature short again", {Join({kMarker, Slice(local, 0, 2)}), AsBytes("PK")}, 8},
      {"a local header short again", {Join({kMarker, Slice(local, 0, 10)}), Slice(local, 4, 20)}, 3},
      {"a name cut by the disk's end", {Join({kMarker, Slice(local, 0, 33)}), Slice(local, 33, local.size())}, 1},
      {"an empty next disk", {Join({kMarker, local}), Bytes()}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareSet(c.volumes);
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.readError, c.readError);
  }
}

TEST(SpannedWalk, PassesOverUnknownBytesAndEndsAtTheCentralDirectory) {
  const Member m = WithDescriptor(Stored("m.txt", AsBytes("m\n")));
  const Member n = Stored("n.txt", AsBytes("n\n"));
  // Eight stray bytes, a member with its data descriptor, a temporary spanning
  // marker, and no end record after the directory: nothing of it is an error.
  const Bytes archive = Join({kMarker, Bytes(8, 0x11), Local(m), Descriptor(m), AsBytes("PK00"), Local(n),
                              Central(m.name), AsBytes("not an end record")});
  PrepareSet({archive});
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content(kOut + "m.txt"), "m\n");
  EXPECT_EQ(run_harness::Content(kOut + "n.txt"), "n\n");
  EXPECT_TRUE(host_io::prompts.empty());

  // The same archive outside a spanned set stops at its first byte.
  run_harness::Prepare(archive);
  EXPECT_EQ(run_harness::Walk().text, "Invalid ZIP header.  Possible cause: file transfer error.");
}

// A member with a data descriptor whose data fills disk 1 to its end: the descriptor
// stands whole at the start of disk 2, where the walk passes over it, whether the
// member was extracted, declined at the overwrite question, or is a folder entry.
TEST(SpannedWalk, ADataDescriptorAtTheStartOfTheNextDisk) {
  const Member file = WithDescriptor(Deflated("m.txt", Words(5000, 12)));
  const Member folder = WithDescriptor(Folder("d/"));
  const Member next = Stored("n.txt", AsBytes("n\n"));
  struct Case {
    const char* what;
    Member member;
    bool existing;  // the file is there already and the question is answered No
  };
  const std::vector<Case> cases = {
      {"an extracted file", file, false},
      {"a declined file", file, true},
      {"a folder entry", folder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareSet({Join({kMarker, Local(c.member)}), Join({Descriptor(c.member), Local(next), Central(next.name)})});
    if (c.existing) {
      host_io::files[host_io::Key("C:\\Out")].folder = true;
      host_io::files[host_io::Key(kOut + "m.txt")].data = AsBytes("kept");
    }
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(run_harness::Content(kOut + "n.txt"), "n\n");
    EXPECT_EQ(host_io::prompts, Asks(2));
    if (c.member.name == "m.txt") {
      const Bytes words = Words(5000, 12);
      EXPECT_EQ(run_harness::Content(kOut + "m.txt"), c.existing ? "kept" : std::string(words.begin(), words.end()));
    } else {
      EXPECT_TRUE(host_io::files.at(host_io::Key(kOut + "d")).folder);
    }
  }
}

// A descriptor cut anywhere by disk 1's end, from before its first byte to after its
// last, is skipped whole: what did not stand on disk 1 is skipped at the start of disk 2.
// The member's CRC-32 reads "PK\1\2", the signature that ends a spanned walk, so a
// descriptor read as record signatures would leave the members after it out.
TEST(SpannedWalk, ADataDescriptorCutAnywhereIsSkippedWhole) {
  const Member cut = WithDescriptor(Stored("cut.txt", Join({AsBytes("spanned member\n"), {0x49, 0xC5, 0x81, 0x68}})));
  ASSERT_EQ(cut.crc, 0x02014B50u);
  const Member after = Stored("after.txt", AsBytes("after\n"));
  const Member last = WithDescriptor(Deflated("last.txt", Words(3000, 13)));
  const Bytes descriptor = Descriptor(cut);
  for (size_t onFirst = 0; onFirst <= 16; ++onFirst) {
    SCOPED_TRACE(std::to_string(onFirst) + " descriptor bytes on disk 1");
    PrepareSet({Join({kMarker, Local(cut), Slice(descriptor, 0, onFirst)}),
                Join({Slice(descriptor, onFirst, 16), Local(after), Local(last), Descriptor(last), Central(cut.name)})});
    const Outcome outcome = run_harness::Walk();
    ASSERT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(ExtractionState.FilesExtracted, 3);
    EXPECT_EQ(run_harness::Content(kOut + "cut.txt"), std::string(cut.data.begin(), cut.data.end()));
    EXPECT_EQ(run_harness::Content(kOut + "after.txt"), "after\n");
    const Bytes words = Words(3000, 13);
    EXPECT_EQ(run_harness::Content(kOut + "last.txt"), std::string(words.begin(), words.end()));
    EXPECT_EQ(host_io::prompts, Asks(2));
  }
  // Over three disks: 1 byte, 2 bytes and the rest.
  PrepareSet({Join({kMarker, Local(cut), Slice(descriptor, 0, 1)}), Slice(descriptor, 1, 3),
              Join({Slice(descriptor, 3, 16), Local(after), Central(cut.name)})});
  EXPECT_EQ(run_harness::Walk().code, 0);
  EXPECT_EQ(run_harness::Content(kOut + "after.txt"), "after\n");
  // A descriptor whose rest a disk does not hold is a read error, not a success.
  PrepareSet({Join({kMarker, Local(cut), Slice(descriptor, 0, 6)}), Slice(descriptor, 6, 12), Bytes()});
  EXPECT_EQ(run_harness::Walk().readError, 2);
}

TEST(SpannedWalk, DeclinedMembersAreSkippedAcrossDisks) {
  const Member big = Stored("big.bin", NoiseBytes(10000, 6));
  const Member after = Stored("after.txt", AsBytes("after\n"));
  const Bytes local = Local(big);
  // 3,000 of the 10,000 bytes on disk 1; then none of them.
  for (size_t onFirst : {size_t{3000}, size_t{0}}) {
    SCOPED_TRACE(std::to_string(onFirst) + " bytes on disk 1");
    const size_t at = DataStart(big) + onFirst;
    PrepareSet({Join({kMarker, Slice(local, 0, at)}), Join({Slice(local, at, local.size()), Local(after), Central("x")})});
    host_io::files[host_io::Key("C:\\Out")].folder = true;
    host_io::files[host_io::Key(kOut + "big.bin")].data = AsBytes("kept");
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(host_io::questions.size(), 1u);
    EXPECT_EQ(run_harness::Content(kOut + "big.bin"), "kept");
    EXPECT_EQ(run_harness::Content(kOut + "after.txt"), "after\n");
    EXPECT_EQ(ExtractionState.FilesExtracted, 1);
    EXPECT_EQ(host_io::prompts, Asks(2));
  }
}

TEST(SpannedWalk, AnEncryptedMemberDeciphersAcrossDisks) {
  const Bytes text = Words(15000, 8);
  const Member m = Encrypted(Deflated("secret.txt", text), "tarvel", 9);
  const Bytes local = Local(m);
  const size_t at = DataStart(m) + 12 + 1500;
  PrepareSet({Join({kMarker, Slice(local, 0, at)}), Join({Slice(local, at, local.size()), Central(m.name)})});
  static char password[] = "tarvel";
  EnteredPassword = password;
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content(kOut + "secret.txt"), std::string(text.begin(), text.end()));
  EXPECT_EQ(host_io::prompts, Asks(2));
}

// A member whose data goes on past disk 2 while disk 3 holds none of it: the byte
// source answers 0 from then on, so the decoder ends and the CRC-32 tells, instead
// of asking for a fourth disk at each further byte.
TEST(SpannedWalk, ANextDiskWithoutTheMembersDataEndsItsData) {
  const Bytes text = Words(30000, 10);
  const Member m = Deflated("d.txt", text);
  const Bytes local = Local(m);
  ASSERT_GT(m.data.size(), 3000u);
  const size_t at = DataStart(m) + 1000;
  PrepareSet({Join({kMarker, Slice(local, 0, at)}), Slice(local, at, at + 1000), Bytes()});
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.text.rfind("ZIP damaged: file C:\\Out\\d.txt: Bad CRC ", 0), 0u) << outcome.text;
  EXPECT_EQ(host_io::prompts, Asks(3));
}

TEST(SpannedWalk, CancelAtADiskPromptEndsTheRunWithoutCountingTheCutMember) {
  const Member first = Stored("first.txt", AsBytes("first\n"));
  const Member big = Stored("big.bin", NoiseBytes(5000, 11));
  const Bytes local = Local(big);
  const size_t at = DataStart(big) + 3000;
  PrepareSet({Join({kMarker, Local(first), Slice(local, 0, at)}), Slice(local, at, local.size())});
  host_io::prompt_answers = {PromptAnswer{-1, 0}};  // Cancel
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.text, "");
  EXPECT_EQ(ExtractionState.FilesExtracted, 1);
  EXPECT_EQ(host_io::prompts, Asks(2));
  // The cut member's file holds the one full buffer written before the prompt.
  EXPECT_EQ(run_harness::Content(kOut + "big.bin"), std::string(big.data.begin(), big.data.begin() + 2048));
}

}  // namespace
