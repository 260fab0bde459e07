// Data descriptors in both forms: 12 bytes (CRC-32, compressed size, uncompressed size)
// as the first writers made them, and 16 with the signature PK\7\8 in front. Whole
// walks over archives in one piece and over the disks of a spanned set, each
// descriptor cut by a disk's end at every byte: every member comes out with its own
// bytes, and no disk is asked for that the set does not need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;
using run_harness::Outcome;

const std::string kOut = "C:\\Out\\";
const Bytes kMarker = AsBytes("PK\x07\x08");

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Contents whose CRC-32 reads as a record signature: "PK\1\2", which ends a spanned walk,
// and "PK\7\8", the descriptor's own signature.
const Bytes kReadsAsDirectory = Join({AsBytes("spanned member\n"), {0x49, 0xC5, 0x81, 0x68}});
Bytes Repeated(const std::string& text, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), text.begin(), text.end());
  return out;
}
const Bytes kReadsAsDescriptor = Join({Repeated("reads as a signature\n", 8), {0x42, 0x0F, 0x07, 0x14}});
const Bytes kWords = Join({NoiseBytes(200, 5), Bytes(4000, 'w')});
char kPassword[] = "pw";

struct Form {
  const char* what;
  Bytes (*descriptor)(const Member&);
};
const Form kForms[] = {{"12-byte descriptors", UnsignedDescriptor}, {"16-byte descriptors", Descriptor}};

// One archive's members, every one followed by a descriptor of the form:
//  - stored, its CRC-32 reading "PK\1\2";
//  - stored, its CRC-32 reading "PK\7\8" (in the 12-byte form both size words hold the
//    compressed size, and the local header's CRC-32 tells the form);
//  - the same content deflated;
//  - an encrypted stored member (its compressed size counts the encryption header);
//  - a deflated member of a few kilobytes;
//  - a folder entry.
std::vector<Member> Members() {
  return {
      WithDescriptor(Stored("directory-crc.txt", kReadsAsDirectory)),
      WithDescriptor(Stored("descriptor-crc.txt", kReadsAsDescriptor)),
      WithDescriptor(Deflated("deflated-crc.txt", kReadsAsDescriptor)),
      Encrypted(WithDescriptor(Stored("secret.txt", AsBytes("enciphered member\n"))), "pw", 3),
      WithDescriptor(Deflated("words.txt", kWords)),
      WithDescriptor(Folder("folder/")),
  };
}

const std::vector<std::pair<std::string, Bytes>> kContents = {
    {"directory-crc.txt", kReadsAsDirectory}, {"descriptor-crc.txt", kReadsAsDescriptor},
    {"deflated-crc.txt", kReadsAsDescriptor}, {"secret.txt", AsBytes("enciphered member\n")},
    {"words.txt", kWords},
};

void EnterPassword() { EnteredPassword = kPassword; }

void ExpectEveryMember(const Outcome& outcome) {
  ASSERT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(ExtractionState.FilesExtracted, 5);
  for (const auto& [name, content] : kContents) EXPECT_EQ(run_harness::Content(kOut + name), Text(content)) << name;
  EXPECT_TRUE(host_io::files.at(host_io::Key(kOut + "folder")).folder);
}

// The members' records and descriptors; where each descriptor begins. With
// crcInDescriptorOnly the local headers leave the CRC-32 at 0, as a streaming writer
// does, and the run takes it from the descriptor. The stored member whose CRC-32 reads
// as the signature then has a 12-byte descriptor that reads as well as a 16-byte one
// up to its 12th byte: the next record's signature after it tells the form.
Bytes Records(const Form& form, std::vector<size_t>* descriptorStarts, bool crcInDescriptorOnly = false) {
  Bytes records;
  for (const Member& m : Members()) {
    const Bytes local = Local(crcInDescriptorOnly ? LeftForDescriptor(m, false) : m);
    records.insert(records.end(), local.begin(), local.end());
    descriptorStarts->push_back(records.size());
    const Bytes descriptor = form.descriptor(m);
    records.insert(records.end(), descriptor.begin(), descriptor.end());
  }
  return records;
}

TEST(DescriptorForms, BothFormsInAnArchiveInOnePiece) {
  ASSERT_EQ(Crc(kReadsAsDirectory), 0x02014B50u);
  ASSERT_EQ(Crc(kReadsAsDescriptor), 0x08074B50u);
  ASSERT_NE(Members()[2].data.size(), kReadsAsDescriptor.size());  // deflated: two sizes
  for (const Form& form : kForms) {
    for (const bool crcInDescriptorOnly : {false, true}) {
      SCOPED_TRACE(std::string(form.what) + (crcInDescriptorOnly ? ", CRC-32 in the descriptors only" : ""));
      std::vector<size_t> starts;
      const Bytes archive = Join({Records(form, &starts, crcInDescriptorOnly), Central("directory-crc.txt"), End()});
      run_harness::Prepare(archive);
      EnterPassword();
      ExpectEveryMember(run_harness::Walk());
    }
  }
}

// Every descriptor cut by disk 1's end after each of its bytes, from none to all: the
// walk reads its rest at the start of disk 2, after that disk's one prompt. The same
// with the CRC-32 left 0 in the local headers: it is taken from the descriptor on either
// disk, and where disk 1 ends with a 12-byte descriptor whose CRC-32 reads as the
// signature, the record that opens disk 2 tells its form.
TEST(DescriptorForms, BothFormsCutByADisksEndAtEveryByte) {
  for (const Form& form : kForms) {
    for (const bool crcInDescriptorOnly : {false, true}) {
      std::vector<size_t> starts;
      const Bytes stream = Join({kMarker, Records(form, &starts, crcInDescriptorOnly), Central("directory-crc.txt")});
      const size_t length = form.descriptor(Members()[0]).size();
      for (size_t member = 0; member < starts.size(); ++member) {
        for (size_t onFirst = 0; onFirst <= length; ++onFirst) {
          SCOPED_TRACE(std::string(form.what) + (crcInDescriptorOnly ? ", CRC-32 in the descriptors only" : "") +
                       ", member " + std::to_string(member) + ", " + std::to_string(onFirst) + " bytes on disk 1");
          const size_t cut = kMarker.size() + starts[member] + onFirst;
          run_harness::PrepareSpannedSet({Slice(stream, 0, cut), Slice(stream, cut, stream.size())});
          EnterPassword();
          ExpectEveryMember(run_harness::Walk());
          EXPECT_EQ(host_io::prompts, std::vector<std::string>{"OC Please insert disk 2 in drive A:."});
        }
      }
    }
  }
}

// The stored member whose 12-byte descriptor reads as a 16-byte one, its local CRC-32 0:
// declined at the overwrite question (its data never read, its CRC-32 never known), its
// descriptor still ends where the next record begins, in one piece and with disk 1
// ending right after that descriptor or 2 bytes into the next signature (bytes the walk
// drops). Every other member comes out.
TEST(DescriptorForms, ADeclinedMembersTwelveByteDescriptorThatReadsAsSixteen) {
  const Member tie = WithDescriptor(Stored("descriptor-crc.txt", kReadsAsDescriptor));
  const Member after = WithDescriptor(Stored("after.txt", AsBytes("after\n")));
  const Bytes described = Join({Local(LeftForDescriptor(tie, false)), UnsignedDescriptor(tie)});
  const Bytes rest = Join({Local(after), Descriptor(after)});
  const auto declineTheFirst = [] {
    host_io::files[host_io::Key("C:\\Out")].folder = true;
    host_io::files[host_io::Key(kOut + "descriptor-crc.txt")].data = AsBytes("kept\n");
    host_io::overwrite_answers = {kAnswerNo};
  };
  const auto expect = [](const Outcome& outcome) {
    EXPECT_EQ(outcome.code, 0) << outcome.text;
    EXPECT_EQ(run_harness::Content(kOut + "descriptor-crc.txt"), "kept\n");
    EXPECT_EQ(run_harness::Content(kOut + "after.txt"), "after\n");
    EXPECT_EQ(ExtractionState.FilesExtracted, 1);
  };
  {
    SCOPED_TRACE("in one piece");
    run_harness::Prepare(Join({described, rest, Central(tie.name), End()}));
    declineTheFirst();
    expect(run_harness::Walk());
  }
  for (const size_t dropped : {0, 2}) {
    SCOPED_TRACE(std::to_string(dropped) + " bytes of the next signature on disk 1");
    run_harness::PrepareSpannedSet(
        {Join({kMarker, described, Slice(rest, 0, dropped)}), Join({rest, Central(tie.name)})});
    declineTheFirst();
    expect(run_harness::Walk());
    EXPECT_EQ(host_io::prompts.size(), 1u);
  }
}

// A 12-byte descriptor cut over three disks (1 byte, 2 bytes, the rest), and one whose
// rest a disk does not hold: a read error, not a success.
TEST(DescriptorForms, AnUnsignedDescriptorOverThreeDisksOrCutShort) {
  const Member m = WithDescriptor(Stored("directory-crc.txt", kReadsAsDirectory));
  const Member after = Stored("after.txt", AsBytes("after\n"));
  const Bytes descriptor = UnsignedDescriptor(m);
  run_harness::PrepareSpannedSet({Join({kMarker, Local(m), Slice(descriptor, 0, 1)}), Slice(descriptor, 1, 3),
                                  Join({Slice(descriptor, 3, 12), Local(after), Central(after.name)})});
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content(kOut + "after.txt"), "after\n");
  EXPECT_EQ(host_io::prompts.size(), 2u);

  run_harness::PrepareSpannedSet({Join({kMarker, Local(m), Slice(descriptor, 0, 6)}), Slice(descriptor, 6, 10), Bytes()});
  EXPECT_EQ(run_harness::Walk().readError, 2);
  run_harness::Prepare(Join({Local(m), Slice(descriptor, 0, 11)}));
  EXPECT_EQ(run_harness::Walk().readError, 2);
}

// The form as the bytes after the data make it, with a signature in front: a 16-byte
// descriptor whose sizes do not match the local header stays 16 bytes, as before; a
// 12-byte one is told by its compressed size at +4.
TEST(DescriptorForms, ASignatureInFrontIsJudgedByWhereTheSizeStands) {
  const Member m = WithDescriptor(Deflated("m.txt", AsBytes("a deflated member, described\n")));
  const Member after = Stored("after.txt", AsBytes("after\n"));
  Bytes otherSizes = Descriptor(m);
  otherSizes[8] ^= 1;  // its compressed size no longer the local header's
  // 12 bytes whose CRC-32 reads as the signature but whose size word at +4 is wrong: 16
  // bytes are taken, which leaves the next member's signature short by 4 bytes.
  Bytes neither = Join({kMarker, {1, 2, 3, 4}, {5, 6, 7, 8}});
  struct Case {
    const char* what;
    Bytes descriptor;
    int code;
  };
  const std::vector<Case> cases = {
      {"16 bytes, another compressed size", otherSizes, 0},
      {"the signature and no size where either form has it", neither, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = run_harness::Run(Join({Local(m), c.descriptor, Local(after), Central(m.name), End()}));
    EXPECT_EQ(outcome.code, c.code) << outcome.text;
    EXPECT_EQ(run_harness::Content(kOut + "m.txt"), "a deflated member, described\n");
    EXPECT_EQ(run_harness::Content(kOut + "after.txt"), c.code == 0 ? "after\n" : "(missing)");
  }
}

}  // namespace
