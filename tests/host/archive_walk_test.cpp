// The walk over crafted record sequences: what each arrangement of records extracts
// and how it ends. Damaged sizes and names end cleanly, never loop and never reach
// outside the target folder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/extraction_state.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;
using run_harness::Outcome;

// Box texts the cases expect, compared in full unless a case sets prefix.
const std::string kInvalidHeader = "Invalid ZIP header.  Possible cause: file transfer error.";
const std::string kUnsupportedMethod = "Unsupported compression method";
const std::string kNameTooLong =
    "Zip file contains filenames longer than are allowed by\nWindows. Tarvel Self-Extractor "
    "cannot process this\nZip file.";

// Each With helper changes a copy, so shared members such as kHello stay untouched.
Member WithFlags(Member m, uint16_t flags) {
  m.flags = flags;
  return m;
}
Member WithMethod(Member m, uint16_t method) {
  m.method = method;
  return m;
}
Member WithCompressedField(Member m, uint32_t value) {
  m.compressedField = value;
  return m;
}
Member WithUncompressed(Member m, uint32_t value) {
  m.uncompressed = value;
  return m;
}
Member WithData(Member m, Bytes data) {
  m.data = std::move(data);
  return m;
}
// resize also pads with zeros if size is larger, but the cases only ever shorten.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

const Member kHello = Stored("hello.txt", AsBytes("hello, world\n"));
// 3003 bytes of a long run, stored with Deflate.
const Member kDocs = Deflated("docs/readme.txt", AsBytes(std::string(3000, 'r') + "end"));

struct WalkCase {
  const char* what;
  Bytes archive;
  // 0 for a finished walk; the failing cases here expect 2.
  int code;                 // how the run ends
  std::string text;         // the box's text, or its start when `prefix` is set
  // Expected read error number, 0 when there is none.
  int readError;
  std::vector<std::pair<std::string, std::string>> files;  // what must stand afterwards
  int extracted;            // FilesExtracted
  // Set only where the full text cannot be known beforehand.
  bool prefix = false;
};

std::vector<WalkCase> Cases() {
  const std::string helloPath = "C:\\Out\\hello.txt";
  const std::string helloText = "hello, world\n";
  const std::string docsPath = "C:\\Out\\docs\\readme.txt";
  const std::string docsText = std::string(3000, 'r') + "end";
  // Flag 8 with a compressed field of 0 leaves the sizes only in the descriptor, which this walk
  // answers with kUnsupportedMethod.
  Member streamed = WithFlags(WithCompressedField(Deflated("s.txt", AsBytes("streamed")), 0), 8);
  Member shortStream = kDocs;
  // Seven bytes sit inside the member's compressed data after the Deflate stream ends, and the
  // next member must still be found.
  shortStream.data.insert(shortStream.data.end(), 7, 0xAA);   // bytes after the stream's end
  Bytes badExtra = Local(Stored("x.txt", AsBytes("x")));
  // In a ZIP local header, bytes 28 and 29 hold the extra field length.
  badExtra[28] = 0xFF;  // extra length 0xFFFF, far past the archive's end
  badExtra[29] = 0xFF;
  // 30 header bytes plus the 5 bytes of "x.txt": the archive ends exactly where the extra field
  // should begin.
  badExtra.resize(30 + 5);
  Member badCrc = kHello;
  badCrc.crc = 0x01020304;
  Member topBitCrc = kHello;
  // Flipping only the top bit checks that both values print as full unsigned 8-digit hex.
  topBitCrc.crc ^= 0x80000000u;
  // Eight lowercase hex digits plus the terminator.
  auto hex = [](uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return std::string(text);
  };

  return {
      {"an end record first", End(), 0, "", 0, {}, 0},
      {"members, directory, an end record with a comment, bytes after it",
       Join({Local(kHello), Local(kDocs), Central(kHello.name, "c1"), Central(kDocs.name),
             End("archive comment"), AsBytes("trailing bytes that are never read")}),
       0, "", 0, {{helloPath, helloText}, {docsPath, docsText}}, 2},
      {"a digital signature record ends the walk too",
       Join({Local(kHello), AsBytes("PK\x05\x05"), Bytes(18, 0)}), 0, "", 0, {{helloPath, helloText}}, 1},
      {"a temporary spanning marker is passed over",
       Join({AsBytes("PK00"), Local(kHello), End()}), 0, "", 0, {{helloPath, helloText}}, 1},
      {"a data descriptor where a record begins", Join({Local(kHello), Descriptor(kHello), End()}), 2,
       kInvalidHeader, 0, {{helloPath, helloText}}, 1},
      {"an unknown signature", Join({AsBytes("XXXX"), End()}), 2, kInvalidHeader, 0, {}, 0},
      {"descriptors after a file and a folder entry are stepped over",
       Join({Local(WithFlags(Folder("d/"), 8)), Descriptor(Folder("d/")),
             Local(WithFlags(kHello, 8)), Descriptor(kHello), End()}),
       0, "", 0, {{helloPath, helloText}}, 1},
      {"a folder entry whose name ends in a backslash",
       Join({Local(Folder("d\\")), Local(kHello), End()}), 0, "", 0,
       {{"C:\\Out\\d", ""}, {helloPath, helloText}}, 1},
      {"a folder entry's data is skipped",
       Join({Local(WithData(Folder("d/"), {0x03, 0x00})), Local(kHello), End()}), 0, "", 0,
       {{helloPath, helloText}}, 1},
      {"a folder entry with an uncompressed size has its data skipped too",
       Join({Local(WithUncompressed(WithData(Folder("d/"), AsBytes("12345")), 5)), Local(kHello), End()}),
       0, "", 0, {{helloPath, helloText}}, 1},
      {"a Deflate stream that ends before its compressed size",
       Join({Local(shortStream), Local(kHello), End()}), 0, "", 0,
       {{docsPath, docsText}, {helloPath, helloText}}, 2},
      {"a file whose size runs far past the end",
       Join({Local(WithCompressedField(kHello, 0xFFFFFFF0u)), End()}), 2, "read error <2>", 2, {}, 0},
      {"a folder entry whose size runs far past the end",
       Join({Local(WithCompressedField(Folder("d/"), 0xFFFFFFF0u)), End()}), 2, "read error <2>", 2, {}, 0},
      {"a file whose data is cut by the end", Cut(Local(kDocs), Local(kDocs).size() - 3), 2,
       "read error <2>", 2, {}, 0},
      {"an uncompressed size that means nothing",
       Join({Local(WithUncompressed(kHello, 0xFFFFFFF0u)), End()}), 0, "", 0, {{helloPath, helloText}}, 1},
      {"an extra field past the end", badExtra, 2, "read error <4>", 4, {}, 0},
      {"an empty archive", {}, 2, "read error <9>", 9, {}, 0},
      {"a signature cut short", AsBytes("PK"), 2, "read error <9>", 9, {}, 0},
      {"a local header cut short", Cut(Local(kHello), 14), 2, "read error <4>", 4, {}, 0},
      {"a name cut short", Cut(Local(kHello), 33), 2, "read error <1>", 1, {}, 0},
      {"a directory record cut short", Join({Local(kHello), Cut(Central("x"), 20)}), 2,
       "read error <6>", 6, {{helloPath, helloText}}, 1},
      {"an end record cut short", Cut(End(), 12), 2, "read error <7>", 7, {}, 0},
      {"an end record whose comment runs past the end", Cut(End("a long comment"), 25), 0, "", 0, {}, 0},
      {"a 200-byte name", Join({Local(Stored(std::string(200, 'n'), AsBytes("x"))), End()}), 0, "", 0,
       {{"C:\\Out\\" + std::string(200, 'n'), "x"}}, 1},
      {"a 201-byte name", Join({Local(Stored(std::string(201, 'n'), AsBytes("x"))), End()}), 2,
       kNameTooLong, 0, {}, 0},
      {"a 200-byte name in the directory, after the members",
       Join({Local(kHello), Central(std::string(200, 'n')), End()}), 0, "", 0, {{helloPath, helloText}}, 1},
      {"a 201-byte name in the directory, after the members",
       Join({Local(kHello), Central(std::string(201, 'n')), End()}), 2, kNameTooLong, 0,
       {{helloPath, helloText}}, 1},
      {"a deflated member whose sizes are only in its descriptor",
       Join({Local(streamed), Descriptor(Deflated("s.txt", AsBytes("streamed"))), End()}), 2,
       kUnsupportedMethod, 0, {}, 0},
      {"an empty stored member with a descriptor",
       Join({Local(WithFlags(Stored("e.txt", {}), 8)), Descriptor(Stored("e.txt", {})), End()}), 0, "", 0,
       {{"C:\\Out\\e.txt", ""}}, 1},
      {"an unknown method with data", Join({Local(WithMethod(kHello, 9)), End()}), 2, kUnsupportedMethod,
       0, {{helloPath, ""}}, 0},
      {"an unknown method without data", Join({Local(WithMethod(Stored("n.txt", {}), 9)), End()}), 0, "",
       0, {{"C:\\Out\\n.txt", ""}}, 1},
      {"a CRC-32 mismatch", Join({Local(badCrc), End()}), 2,
       "ZIP damaged: file C:\\Out\\hello.txt: Bad CRC " + [] {
         // The CRC-32 actually computed over the hello text, printed as the box shows it, against
         // the stored 01020304.
         char hex[9];
         std::snprintf(hex, sizeof hex, "%08x", Crc(AsBytes("hello, world\n")));
         return std::string(hex);
       }() + " (should be 01020304).  Possible cause: file transfer error.",
       0, {{helloPath, helloText}}, 1},
      {"a CRC-32 that differs in its top bit only", Join({Local(topBitCrc), End()}), 2,
       "ZIP damaged: file C:\\Out\\hello.txt: Bad CRC " + hex(kHello.crc) + " (should be " +
           hex(kHello.crc ^ 0x80000000u) + ").  Possible cause: file transfer error.",
       0, {{helloPath, helloText}}, 1},
      {"random bytes as Deflate data",
       Join({Local(WithMethod(WithData(kHello, NoiseBytes(5000, 7)), 8)), End()}), 2,
       "ZIP damaged: file C:\\Out\\hello.txt: Bad CRC ", 0, {}, 1, true},
      {"an encrypted member without a password",
       Join({Local(WithFlags(WithData(kHello, NoiseBytes(25, 3)), 1)), End()}), 2,
       "No password specified", 0, {}, 0},
  };
}

TEST(WalkArchive, CraftedRecordSequences) {
  for (const WalkCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Each case runs in a fresh run_harness::Run, and ExtractionState is read afterwards.
    Outcome outcome = run_harness::Run(c.archive);
    EXPECT_EQ(outcome.code, c.code);
    // The noise case's computed CRC cannot be predicted, so only the text up to "Bad CRC " is
    // compared.
    if (c.prefix)
      EXPECT_EQ(outcome.text.substr(0, c.text.size()), c.text);
    else
      EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(outcome.readError, c.readError);
    EXPECT_EQ(ExtractionState.FilesExtracted, c.extracted);
    for (const auto& [path, content] : c.files) EXPECT_EQ(run_harness::Content(path), content) << path;
    // A case that expects no files and no extraction must leave no "create " entry in the log at
    // all; rfind with position 0 tests for that prefix.
    if (c.files.empty() && c.extracted == 0) {
      for (const std::string& entry : host_io::log)
        EXPECT_EQ(entry.rfind("create ", 0), std::string::npos) << entry;
    }
    // After a failure the run's abort point closes the file; a finished walk leaves none open.
    if (c.code == 0) {
      EXPECT_EQ(ExtractionState.OutputFile, 0) << "an output file was left open";
    }
  }
}

// A member whose data runs past the archive's end ends the run before anything is made
// for it, a folder entry as well as a file.
TEST(WalkArchive, DataPastTheEndMakesNothing) {
  // A file with data, an empty folder entry, and a folder entry with data.
  for (const Member& m : {kHello, Folder("d/"), WithData(Folder("e/"), AsBytes("12345"))}) {
    SCOPED_TRACE(m.name);
    // Members without data claim 10 compressed bytes that never follow; members with data keep
    // their own size and lose their last 2 bytes.
    const Bytes local = Local(m.data.empty() ? WithCompressedField(m, 10) : m);
    Outcome outcome = run_harness::Run(Cut(local, local.size() - (m.data.empty() ? 0 : 2)));
    EXPECT_EQ(outcome.readError, 2);
    // An empty log shows that nothing was created or opened for the member.
    EXPECT_TRUE(host_io::log.empty()) << host_io::log.front();
  }
}

TEST(WalkArchive, TwoRunsMeetTheSameMembers) {
  const Bytes archive = Join({Local(kHello), Local(kDocs), Central(kHello.name), End()});
  run_harness::Prepare(archive);
  // The second walk meets files already made by the first, and overwriting without prompting keeps
  // it from stopping at a prompt.
  OverwriteWithoutPrompting = 1;
  ASSERT_EQ(run_harness::Walk().code, 0);
  // Resetting the count makes the expected 2 belong to the second walk alone.
  ExtractionState.FilesExtracted = 0;
  ASSERT_EQ(run_harness::Walk().code, 0);
  EXPECT_EQ(ExtractionState.FilesExtracted, 2);
}

}  // namespace
