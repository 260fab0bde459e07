// The fuzz targets' checks of what a run makes (tests/fuzz/): the Windows naming rules
// they judge paths by, the independent reading of an archive, the expectations played
// from it, and the spanned set split by its rules. Each check is shown to catch the
// fault it is for, planted into a sound run's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/program_words.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/fuzz/reference_reader.h"
#include "tests/fuzz/run_checks.h"
#include "tests/fuzz/spanned_layout.h"
#include "tests/fuzz/windows_names.h"
#include "tests/host/host_platform.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;

TEST(WindowsNames, PathsAsWindowsMakesThem) {
  struct Case {
    int codePage;  // 0: 1252
    std::string path;
    bool broken;
  };
  const std::vector<Case> cases = {
      {0, "C:\\Out\\docs\\a.txt", false},
      {0, "C:", false},
      {0, "\\\\srv\\share\\dir\\a", false},
      {0, "\\top\\a", false},
      {0, "C:\\Out\\..a\\cons.d\\COM0\\LPT10", false},
      {0, "C:\\Out\\\\a", true},            // an empty component
      {0, "C:\\Out\\a\\", true},
      {0, "\\\\srv\\\\x", true},            // a network path without its share
      {0, "C:\\Out\\a:b", true},
      {0, "C:\\Out\\a?b", true},
      {0, "C:\\Out\\a|b", true},
      {0, "C:\\Out\\a\x01", true},
      {0, "C:\\Out\\a.", true},
      {0, "C:\\Out\\a \\b", true},
      {0, "C:\\Out\\..", true},
      {0, "C:\\Out\\Nul .txt", true},
      {0, "C:\\Out\\com\xB9", true},        // ¹ on 1252
      {0, "C:\\Out\\LPT\xB3.log", true},
      {932, "C:\\Out\\COM\xB9", false},     // ｹ on 932
      {950, "C:\\Out\\a\x81\x7F.t", true},  // no character: '?'
      {950, "C:\\Out\\\xA5\x5C\\b", false},
      {932, "C:\\Out\\\x83\x5C", false},
  };
  for (const Case& c : cases) {
    host_io::Reset({});
    host_io::code_page = c.codePage;
    EXPECT_EQ(!windows_names::BrokenRule(c.path).empty(), c.broken) << c.path << " on " << c.codePage;
  }
}

TEST(ReferenceReader, ReadsTheMembersAndWhereTheWalkEnds) {
  host_io::Reset({});
  const Member hello = Stored("hello.txt", AsBytes("hello\n"));
  Member streamed = Stored("s.txt", AsBytes("streamed\n"));
  streamed.flags = 8;
  Member leftZero = streamed;
  leftZero.crc = 0;  // the CRC-32 left for the descriptor
  const Bytes archive =
      Join({Local(hello), AsBytes("PK00"), Local(leftZero), Descriptor(streamed), Local(Folder("d/")),
            Central(hello.name), End()});
  const reference_reader::Reading r = reference_reader::Read(archive);
  EXPECT_EQ(r.end, "");
  ASSERT_EQ(r.members.size(), 3u);
  EXPECT_EQ(r.members[0].name, "hello.txt");
  EXPECT_EQ(r.markers.size(), 1u);
  EXPECT_EQ(r.members[1].crc, streamed.crc);
  EXPECT_TRUE(r.members[2].folderEntry);
  EXPECT_EQ(r.recordsEnd, archive.size() - Central(hello.name).size() - End().size());
  EXPECT_EQ(reference_reader::MemberOutput(r.members[0], "").bytes, AsBytes("hello\n"));

  struct Case {
    const char* what;
    Bytes archive;
    std::string end;
    bool nothingMade;
  };
  const Bytes local = Local(hello);
  const std::vector<Case> ends = {
      {"no end record", Local(hello), "read error 9", false},
      {"bytes that begin no record", Join({Local(hello), AsBytes("XXXX")}), "message 31", false},
      {"data past the end", Bytes(local.begin(), local.end() - 1), "read error 2", true},
      {"a descriptor past the end", Join({Local(streamed), AsBytes("PK\x07\x08")}), "read error 2", false},
      {"a 201-byte name", Local(Stored(std::string(201, 'n'), {})), "message 50", false},
  };
  for (const Case& c : ends) {
    const reference_reader::Reading e = reference_reader::Read(c.archive);
    EXPECT_EQ(e.end, c.end) << c.what;
    EXPECT_EQ(e.nothingMade, c.nothingMade) << c.what;
  }
}

// Descriptors of 12 bytes (no signature) and 16, and 12 bytes whose CRC-32 reads as the
// signature: each member ends where its descriptor does, and a CRC-32 left 0 in the
// local header is taken from the descriptor in either form.
TEST(ReferenceReader, ReadsBothFormsOfTheDataDescriptor) {
  host_io::Reset({});
  Member plain = Stored("p.txt", AsBytes("plain\n"));
  plain.flags = 8;
  // A deflated member (two sizes) whose CRC-32 is taken as the signature's value.
  Member sigCrc = Deflated("d.txt", AsBytes(std::string(168, 'r')));
  sigCrc.flags = 8;
  sigCrc.crc = 0x08074B50;
  Member leftZero = plain;
  leftZero.crc = 0;
  const std::vector<Bytes> parts = {Local(leftZero), UnsignedDescriptor(plain), Local(sigCrc), UnsignedDescriptor(sigCrc),
                                    Local(leftZero), Descriptor(plain), Central("x"), End()};
  Bytes archive;
  for (const Bytes& part : parts) archive.insert(archive.end(), part.begin(), part.end());
  const reference_reader::Reading r = reference_reader::Read(archive);
  EXPECT_EQ(r.end, "");
  ASSERT_EQ(r.members.size(), 3u);
  size_t end = 0;
  for (size_t i = 0; i < 3; ++i) {
    end += parts[2 * i].size() + parts[2 * i + 1].size();
    EXPECT_EQ(r.members[i].end, end) << i;
  }
  EXPECT_EQ(r.members[0].crc, plain.crc);
  EXPECT_EQ(r.members[2].crc, plain.crc);

  // A stored member whose CRC-32 is the signature's value, left 0 in its local header:
  // its 12-byte descriptor reads as a 16-byte one up to its 12th byte, and the record
  // after it tells the form; a 16-byte descriptor whose CRC-32 is its compressed size
  // reads alike, its uncompressed size where that record would begin.
  Member tie = Stored("t.txt", AsBytes("tie\n"));
  tie.flags = 8;
  tie.crc = 0x08074B50;
  Member tieLeftZero = tie;
  tieLeftZero.crc = 0;
  Member sizeCrc = tie;
  sizeCrc.crc = static_cast<uint32_t>(tie.data.size());
  for (const Member& described : {tie, sizeCrc}) {
    const Bytes descriptor = described.crc == tie.crc ? UnsignedDescriptor(described) : Descriptor(described);
    const Bytes records = Join({Local(tieLeftZero), descriptor});
    const reference_reader::Reading t = reference_reader::Read(Join({records, Central("x"), End()}));
    EXPECT_EQ(t.end, "") << descriptor.size();
    ASSERT_EQ(t.members.size(), 1u);
    EXPECT_EQ(t.members[0].end, records.size());
    EXPECT_EQ(t.members[0].crc, described.crc);
  }
}

// Files whose sizes a streaming writer left for the data descriptor: an empty one is
// read, its descriptor in either form right after its name; one with data, deflated or
// encrypted ends the walk before anything is made, and where its data and descriptor
// end is found for the split of a spanned set. A folder entry likewise, whatever its
// method.
TEST(ReferenceReader, ReadsFilesWithoutTheirSizesOnlyWhenEmpty) {
  host_io::Reset({});
  auto streamed = [](const Member& m) { return Local(LeftForDescriptor(m, true)); };
  const Member empty = Stored("e.txt", {});
  const Member data = Stored("a.txt", AsBytes("data\n"));
  const Member deflated = Deflated("z.txt", AsBytes("data\n"));
  const Member secret = Encrypted(WithDescriptor(Stored("s.txt", AsBytes("data\n"))), "pw", 1);
  const Bytes zeros(12, 0);
  const Bytes after = Join({Local(Stored("b.txt", AsBytes("b\n"))), Central("x"), End()});
  struct Case {
    const char* what;
    Bytes archive;
    std::string end;
    size_t members;
    size_t streamedEnd;  // of the last member
  };
  const Bytes dataRecord = Join({streamed(data), Descriptor(data)});
  const Member folderData = Stored("f/", AsBytes("data"));
  Member deflatedFolder = Folder("g/");
  deflatedFolder.method = 8;
  const std::vector<Case> cases = {
      {"empty, 16-byte descriptor", Join({streamed(empty), Descriptor(empty), after}), "", 2, 0},
      {"empty, 12-byte descriptor", Join({streamed(empty), UnsignedDescriptor(empty), after}), "", 2, 0},
      {"data", Join({dataRecord, after}), "message 29", 1, dataRecord.size()},
      {"data, 12-byte descriptor", Join({streamed(data), UnsignedDescriptor(data), after}), "message 29", 1,
       streamed(data).size() + 12},
      {"deflated", Join({streamed(deflated), Descriptor(deflated), after}), "message 29", 1,
       streamed(deflated).size() + 16},
      {"encrypted", Join({streamed(secret), Descriptor(secret), after}), "message 29", 1, streamed(secret).size() + 16},
      {"12 zero bytes and no record after them", Join({streamed(empty), zeros, zeros, after}), "message 29", 1, 0},
      {"a descriptor cut short", Join({streamed(empty), Slice(Descriptor(empty), 0, 14)}), "read error 2", 1, 0},
      {"a folder entry marked deflated", Join({streamed(deflatedFolder), Descriptor(deflatedFolder), after}), "", 2, 0},
      {"a folder entry with data", Join({streamed(folderData), Descriptor(folderData), after}), "message 29", 1,
       streamed(folderData).size() + 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const reference_reader::Reading r = reference_reader::Read(c.archive);
    EXPECT_EQ(r.end, c.end);
    ASSERT_EQ(r.members.size(), c.members);
    EXPECT_EQ(r.members.back().streamedEnd, c.streamedEnd);
    EXPECT_EQ(r.endsAtMember && r.nothingMade, !c.end.empty());
  }
}

// Python's zipfile on a pipe: an empty a.txt, b.bin whose data opens with 12 zero bytes
// and what follows them, and c.txt; then a central directory record and the end record.
Bytes AfterTwelveZeros(const Bytes& follow) {
  const Bytes data = Join({Bytes(12, 0), follow});
  return Join({PipedMembers({Stored("a.txt", {}), Stored("b.bin", data), Stored("c.txt", AsBytes("c\n"))}),
               Central("a.txt"), End()});
}

// Data that opens with 12 zero bytes reads as an empty member's descriptor, and the walk
// reads on in it: where it ends elsewhere than at the end record that the program
// carries, the reading ends it with message 39 after the members before. The offsets are
// those a packer finds, the last end record's signature, unless a case says otherwise.
TEST(ReferenceReader, EndsTheWalkAtTheCarriedEndRecord) {
  host_io::Reset({});
  const Member hello = Stored("hello.txt", AsBytes("hello\n"));
  const Bytes records = Join({Local(hello), Central(hello.name)});
  const Bytes fakeEnd = AfterTwelveZeros(Join({End(), AsBytes("the rest\n")}));
  const Bytes inner = AfterTwelveZeros(Archive({Stored("inner.txt", AsBytes("in\n"))}));
  const Bytes signature = DigitalSignature(40);
  const std::string comment = "PK\x05\x06 in the comment";
  const Bytes fieldsHoldSignature = End("", kSignatureAsOffset);
  struct Case {
    const char* what;
    Bytes archive;
    int64_t carried;  // -1: the packer's
    std::string end;
    size_t members;
  };
  const std::vector<Case> cases = {
      {"12 zero bytes and an end record", fakeEnd, -1, "message 39", 2},
      {"12 zero bytes and a whole archive", inner, -1, "message 39", 3},
      {"12 zero bytes and an end record, offset 0", fakeEnd, 0, "", 2},
      {"the offset at the end record", Join({records, End()}), -1, "", 1},
      {"a digital signature record before the end record", Join({records, signature, End()}), -1, "", 1},
      {"the offset at the digital signature record", Join({records, signature, End()}),
       static_cast<int64_t>(records.size()), "", 1},
      {"a digital signature record whose length leads elsewhere", Join({records, signature, Bytes(2, 0), End()}), -1,
       "message 39", 1},
      {"the comment holds the end record's signature", Join({records, End(comment)}), -1, "", 1},
      {"the end record's fields hold its signature", Join({records, fieldsHoldSignature}), -1, "", 1},
      {"the offset inside the digital signature record", Join({records, signature, End()}),
       static_cast<int64_t>(records.size() + 20), "", 1},
      {"the offset 3 bytes before the comment's end", Join({records, End(comment)}),
       static_cast<int64_t>(records.size() + 22 + comment.size() - 3), "message 39", 1},
      {"the offset right after the end record", Join({records, End(), End()}), -1, "message 39", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t carried =
        c.carried < 0 ? fuzz_inputs::PackersEndRecordOffset(c.archive) : static_cast<size_t>(c.carried);
    const reference_reader::Reading r = reference_reader::Read(c.archive, carried);
    EXPECT_EQ(r.end, c.end);
    EXPECT_FALSE(r.endsAtMember);
    EXPECT_EQ(r.members.size(), c.members);
  }
  EXPECT_EQ(fuzz_inputs::PackersEndRecordOffset(Join({records, End(comment)})), records.size() + 22);
  EXPECT_EQ(fuzz_inputs::PackersEndRecordOffset(records), 0u);
}

TEST(ReferenceReader, DeciphersAndInflatesEachMember) {
  host_io::Reset({});
  const Bytes text = AsBytes(std::string(3000, 'x') + "end");
  const Member m = Encrypted(Deflated("t.txt", text), "pw", 4);
  const reference_reader::Reading r = reference_reader::Read(Join({Local(m), End()}));
  ASSERT_EQ(r.members.size(), 1u);
  EXPECT_EQ(reference_reader::MemberOutput(r.members[0], "pw").bytes, text);
  EXPECT_EQ(reference_reader::MemberOutput(r.members[0], "").error, "no password");
  EXPECT_EQ(reference_reader::MemberOutput(r.members[0], "pX").error, "wrong password");
}

// A run of `archive` into C:\Out as the archive target runs it, with its expectation.
struct JudgedRun {
  run_checks::Outcome outcome;
  run_checks::Context context;
  expected_run::Expectation expected;
};
JudgedRun RunJudged(const Bytes& archive) {
  static Bytes kept;
  kept = archive;
  run_checks::PrepareProcess();
  run_harness::Prepare(kept);
  CarriedEndRecordOffset = fuzz_inputs::PackersEndRecordOffset(kept);
  JudgedRun run;
  run.context = run_checks::Prepare("C:\\Out", &kept, CarriedEndRecordOffset);
  expected_run::Setup setup;
  setup.targetFolder = "C:\\Out";
  run.expected = expected_run::Expect(run.context.reading, setup, run_checks::FileSystemNow(), run.context.answers);
  run.outcome = run_checks::Run(100000);
  return run;
}

std::string Problems(const JudgedRun& run) {
  return run_checks::Problems(run.outcome, run.context, &run.expected);
}

const Member kText = Deflated("docs/a.txt", AsBytes(std::string(5000, 'a') + "end"));
const Member kOther = Stored("b.txt", AsBytes("b\n"));

TEST(RunChecks, ASuccessfulRunHoldsWhatTheArchiveHolds) {
  const Bytes archive = Archive({kText, kOther});
  ASSERT_EQ(Problems(RunJudged(archive)), "");
  // 30 February: the file keeps no time of the member's; 0xFFFF: 23:59:58 on the 31st
  // of December.
  Member noDay = kOther, clamped = Stored("c.txt", AsBytes("c"));
  noDay.date = static_cast<uint16_t>((2001 - 1980) << 9 | 2 << 5 | 30);
  clamped.date = clamped.time = 0xFFFF;
  EXPECT_EQ(Problems(RunJudged(Archive({noDay, clamped}))), "");
  // Each fault planted into the record of that sound run is found.
  struct Plant {
    const char* what;
    void (*plant)();
  };
  const Plant plants[] = {
      {"a byte changed", [] { host_io::files[host_io::Key("C:\\Out\\docs\\a.txt")].data[100] ^= 1; }},
      {"a file cut short", [] { host_io::files[host_io::Key("C:\\Out\\b.txt")].data.pop_back(); }},
      {"a member left out", [] { host_io::files.erase(host_io::Key("C:\\Out\\b.txt")); }},
      {"a file the archive does not hold", [] { host_io::files[host_io::Key("C:\\Out\\c.txt")]; }},
      {"another time", [] { host_io::files[host_io::Key("C:\\Out\\b.txt")].dosTime ^= 1; }},
      {"another count", [] { ++ExtractionState.FilesExtracted; }},
  };
  for (const Plant& p : plants) {
    JudgedRun run = RunJudged(archive);
    ASSERT_EQ(run.outcome.code, 0);
    p.plant();
    EXPECT_NE(Problems(run), "") << p.what;
  }
  // A success where the archive says the run fails: a CRC-32 that the bytes do not have.
  Member bad = kOther;
  bad.crc ^= 1;
  JudgedRun run = RunJudged(Archive({kText, bad}));
  ASSERT_NE(run.outcome.code, 0);
  run.outcome = run_checks::Outcome();
  EXPECT_NE(Problems(run), "");
}

TEST(RunChecks, NothingIsMadeForAMemberThatEndsTheRun) {
  // The second member's name is refused; the third is never reached.
  const Bytes archive = Archive({kOther, Stored("sub/a?.txt", AsBytes("x")), Stored("c/c.txt", AsBytes("c"))});
  JudgedRun run = RunJudged(archive);
  ASSERT_EQ(run.outcome.code, 2);
  ASSERT_EQ(Problems(run), "");
  for (const char* path : {"C:\\Out\\sub", "C:\\Out\\c"}) {
    JudgedRun planted = RunJudged(archive);
    host_io::path_requests.push_back({"mkdir", path});
    EXPECT_NE(Problems(planted), "") << path;
  }
}

// A walk led by a member's data to an end record other than the carried one must end
// with the damaged-archive box, after making what the members before it make; that box
// stands nowhere else.
TEST(RunChecks, TheWalkEndsAtTheCarriedEndRecord) {
  JudgedRun run = RunJudged(AfterTwelveZeros(Join({End(), AsBytes("the rest\n")})));
  ASSERT_EQ(run.outcome.code, 2);
  ASSERT_EQ(Problems(run), "");
  EXPECT_EQ(run.expected.box, expected_run::kDamagedArchiveBox);
  run.outcome = run_checks::Outcome();
  EXPECT_NE(Problems(run), "") << "a success";
  run.outcome.code = 2;
  run.outcome.text = "Invalid ZIP header.  Possible cause: file transfer error.";
  EXPECT_NE(Problems(run), "") << "another box";
  JudgedRun sound = RunJudged(Archive({kOther}));
  ASSERT_EQ(Problems(sound), "");
  sound.outcome.code = 2;
  sound.outcome.text = expected_run::kDamagedArchiveBox;
  EXPECT_NE(Problems(sound), "") << "the box after a sound walk";
}

// A folder entry that leaves its sizes to its data descriptor and has data is refused
// before the folder is made.
TEST(RunChecks, NothingIsMadeForAFolderEntryWithDataAndNoSizes) {
  const Member folder = Stored("d/", AsBytes("data"));
  const Bytes archive = Join({Local(LeftForDescriptor(folder, true)), Descriptor(folder), Local(kOther), End()});
  JudgedRun run = RunJudged(archive);
  ASSERT_EQ(run.outcome.code, 2);
  ASSERT_EQ(Problems(run), "");
  host_io::path_requests.push_back({"mkdir", "C:\\Out\\d"});
  EXPECT_NE(Problems(run), "");
}

TEST(RunChecks, PathsThatWindowsWouldNotMakeAreFound) {
  for (const char* path : {"C:\\Out\\a?.t", "C:\\Out\\\\x", "C:\\Out\\COM1.txt", "C:\\Out\\x.", "C:\\Out\\a:s"}) {
    for (const char* what : {"query", "mkdir", "create", "times"}) {
      JudgedRun run = RunJudged(Archive({kOther}));
      ASSERT_EQ(Problems(run), "");
      host_io::path_requests.push_back({what, path});
      EXPECT_NE(Problems(run), "") << what << " " << path;
    }
  }
}

// A refill of the byte source past the end of a member's data counts as a platform
// call, so a loop over it is stopped by the call limit.
TEST(RunChecks, ReadsPastTheEndOfTheDataCount) {
  host_io::Reset({});
  MemberHeader.CompressedSize = 0;
  host_io::platform_calls = 0;
  uint16_t byte = 0;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(NextInputByte(&byte), 0);
  EXPECT_EQ(host_io::platform_calls, 10u);
  host_io::call_limit = 15;
  EXPECT_THROW(
      for (int i = 0; i < 10; ++i) NextInputByte(&byte), host_io::TooManyCalls);
  host_io::call_limit = 0;
}

// The set split by its rules at every byte: the run over its volumes ends as the run over
// the archive in one piece, also where a disk's end cuts a data descriptor.
TEST(SpannedLayout, EveryCutEndsAsTheArchiveInOnePiece) {
  Member described = Stored("cut.txt", Join({AsBytes("spanned member\n"), {0x49, 0xC5, 0x81, 0x68}}));
  described.flags = 8;
  const Bytes archive = Join({Local(kText), Local(Folder("d/")), Local(described), Descriptor(described),
                              Local(Encrypted(kOther, "pw", 3)), Local(kOther), Central(kOther.name), End()});
  const std::string password = "pw";
  for (size_t cut = 0; cut <= archive.size(); ++cut) {
    Bytes input(fuzz_inputs::kSpannedPrefixSize, 0);
    input[0] = 0x80;  // split by the rules
    input[1] = 0xFF;  // Yes to every question
    const size_t cuts[3] = {cut, cut + 31, cut + 2 * cut / 3 + 5};
    for (int i = 0; i < 3; ++i) {
      input[2 + 2 * i] = static_cast<uint8_t>(cuts[i]);
      input[3 + 2 * i] = static_cast<uint8_t>(cuts[i] >> 8);
    }
    input[16] = static_cast<uint8_t>(password.size());
    password.copy(reinterpret_cast<char*>(input.data() + 17), password.size());
    input.insert(input.end(), archive.begin(), archive.end());
    EXPECT_EQ(fuzz_inputs::RunSpannedInput(input.data(), input.size()), "") << "cut at " << cut;
  }
  // Streaming writers' members: an empty one, CRC-32s left 0 for the descriptors (one
  // reading "PK\1\2", one the signature's value in a 12-byte descriptor), and a file with
  // data whose sizes are left 0 as well, which ends the run; the split puts it onto the
  // disks with its data and descriptor. Its data opens as an empty member's descriptor
  // and 2 bytes before a record's signature: a disk that ends after those 2 bytes must
  // not join them to the signature at the next disk's start.
  auto leftZero = [](const Member& m, bool sizesToo) { return Local(LeftForDescriptor(m, sizesToo)); };
  std::string repeated;
  for (int i = 0; i < 8; ++i) repeated += "reads as a signature\n";
  const Member tie = Stored("tie.txt", Join({AsBytes(repeated), {0x42, 0x0F, 0x07, 0x14}}));
  ASSERT_EQ(tie.crc, 0x08074B50u);
  const Member empty = Stored("e.txt", {});
  const Member data = Stored("a.txt", Join({Bytes(12, 0), AsBytes("ABPK\x01\x02 the sizes are in the descriptor\n")}));
  const Bytes streamedRecords =
      Join({leftZero(empty, true), Descriptor(empty), leftZero(described, false), Descriptor(described),
            leftZero(tie, false), UnsignedDescriptor(tie), leftZero(data, true), Descriptor(data)});
  const Bytes streamedArchive = Join({streamedRecords, Local(kOther), Central(kOther.name), End()});
  host_io::Reset({});
  const spanned_layout::Set streamedSet =
      spanned_layout::Split(streamedArchive, reference_reader::Read(streamedArchive), {});
  EXPECT_EQ(streamedSet.onePiece.size(), streamedRecords.size() + 22);
  for (size_t cut = 0; cut <= streamedArchive.size(); ++cut) {
    Bytes input(fuzz_inputs::kSpannedPrefixSize, 0);
    input[0] = 0x80;
    input[2] = static_cast<uint8_t>(cut);
    input[3] = static_cast<uint8_t>(cut >> 8);
    input.insert(input.end(), streamedArchive.begin(), streamedArchive.end());
    EXPECT_EQ(fuzz_inputs::RunSpannedInput(input.data(), input.size()), "") << "streamed, cut at " << cut;
  }

  // No disk of a split is empty.
  host_io::Reset({});
  const spanned_layout::Set set = spanned_layout::Split(archive, reference_reader::Read(archive), {40, 120, 200});
  ASSERT_GE(set.volumes.size(), 3u);
  for (const Bytes& volume : set.volumes) EXPECT_FALSE(volume.empty());
}

}  // namespace
