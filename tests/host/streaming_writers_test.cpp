// Archives from writers that stream their output and so cannot go back to fill in a
// local header: Python's zipfile on a pipe leaves the CRC-32 and both sizes 0 there,
// Info-ZIP's zip -0 and bsdtar leave the CRC-32 0; each writes the real values into the
// data descriptor after the data. Every member comes out exact, or the run ends before
// anything is made for it; the same in one piece and over two disks, the disk's end
// inside a member's data, at its descriptor or inside the descriptor.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/walk_end.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;
using run_harness::Outcome;

const std::string kOut = "C:\\Out\\";
const Bytes kMarker = AsBytes("PK\x07\x08");
const std::string kUnsupportedMethod = "Unsupported compression method";
char kPassword[] = "pw";

// What the writer leaves 0 in the local header.
enum class Left { kCrcAndSizes, kCrc };

// One member's records as the writer streams them: the local record, then the descriptor.
struct Record {
  Bytes bytes;
  size_t headerEnd = 0;  // after the name and extra field
  size_t dataStart = 0;  // past an encryption header, which lies whole on one disk
  size_t descriptorStart = 0;
  // A member whose sizes are left for the descriptor and that may be empty: where the walk
  // looks for a record past what it reads as the descriptor right after the name (0: it
  // does not look).
  size_t lookAt = 0;
};

Record Streamed(const Member& real, Left left, Bytes (*descriptor)(const Member&) = Descriptor) {
  const Bytes local = Local(LeftForDescriptor(real, left == Left::kCrcAndSizes));
  Record r;
  r.descriptorStart = local.size();
  r.headerEnd = local.size() - real.data.size();
  r.dataStart = r.headerEnd + ((real.flags & 1) != 0 ? 12 : 0);
  r.bytes = Join({local, descriptor(real)});
  const bool folder = real.name.back() == '/';
  if (left == Left::kCrcAndSizes && (folder || (real.method == 0 && (real.flags & 1) == 0))) {
    const bool signedForm = Slice(r.bytes, r.headerEnd, r.headerEnd + 4) == kMarker;
    r.lookAt = r.headerEnd + (signedForm ? 16 : 12);
  }
  return r;
}

Record Plain(const Member& m) {
  Record r;
  r.bytes = Local(m);
  r.descriptorStart = r.dataStart = r.headerEnd = r.bytes.size();
  return r;
}

Member Secret(const std::string& name, const std::string& text) {
  return Encrypted(WithDescriptor(Stored(name, AsBytes(text))), "pw", 7);
}

// A stored member whose data reads as an empty member's descriptor: 16 bytes in the
// signed form, 12 zero bytes in the unsigned one.
Member ReadsAsEmpty(const std::string& name, bool signedForm) {
  Bytes data = signedForm ? kMarker : Bytes();
  data.resize(data.size() + 12, 0);
  const Bytes tail = AsBytes("then the file's own bytes\n");
  data.insert(data.end(), tail.begin(), tail.end());
  return Stored(name, data);
}

std::string BadCrc(const std::string& name, uint32_t computed, uint32_t stored) {
  char text[200];
  std::snprintf(text, sizeof text,
                "ZIP damaged: file %s%s: Bad CRC %08x (should be %08x).  Possible cause: file transfer error.",
                kOut.c_str(), name.c_str(), computed, stored);
  return text;
}

// A stored member whose data opens as an empty member's 12-byte descriptor with a
// record's signature after 2 more bytes: by what it reads, the walk cannot take it for an
// empty member, and over disks it must not either when a disk ends between those bytes.
Member ZerosThenStrayBytesAndARecord(const std::string& name) {
  return Stored(name, Join({Bytes(12, 0), AsBytes("ABPK\x01\x02"), AsBytes("some text\n")}));
}

Member WithData(Member m, const std::string& data) {
  m.data = AsBytes(data);
  return m;
}

Member MarkedDeflated(Member m) {
  m.method = 8;
  return m;
}

struct Case {
  const char* what;
  std::vector<Record> records;
  std::string box;  // "" for a run that ends with 0
  std::map<std::string, std::string> made;
  int count;
};

std::vector<Case> Cases() {
  const Member data = Stored("a.txt", AsBytes("stored by a streaming writer\n"));
  const Member empty = Stored("e.txt", {});
  const Member after = Stored("b.txt", AsBytes("after\n"));
  Member damaged = Stored("d.txt", AsBytes("its data changed after the CRC-32\n"));
  const uint32_t damagedCrc = damaged.crc;
  damaged.data[3] ^= 0x20;
  return {
      {"data, its CRC-32 and sizes left 0",
       {Streamed(data, Left::kCrcAndSizes), Plain(after)}, kUnsupportedMethod, {}, 0},
      {"data, its CRC-32 and sizes left 0, after an empty member",
       {Streamed(empty, Left::kCrcAndSizes), Streamed(data, Left::kCrcAndSizes), Plain(after)},
       kUnsupportedMethod, {{"e.txt", ""}}, 1},
      {"empty members in both descriptor forms and a folder entry",
       {Streamed(empty, Left::kCrcAndSizes), Streamed(Stored("e2.txt", {}), Left::kCrcAndSizes, UnsignedDescriptor),
        Streamed(Folder("f/"), Left::kCrcAndSizes), Plain(after)},
       "", {{"e.txt", ""}, {"e2.txt", ""}, {"f", "<folder>"}, {"b.txt", "after\n"}}, 3},
      {"encrypted, its CRC-32 and sizes left 0",
       {Streamed(Secret("s.txt", "secret\n"), Left::kCrcAndSizes), Plain(after)}, kUnsupportedMethod, {}, 0},
      {"deflated, its CRC-32 and sizes left 0",
       {Streamed(Deflated("z.txt", AsBytes("deflated\n")), Left::kCrcAndSizes), Plain(after)},
       kUnsupportedMethod, {}, 0},
      {"data that reads as an empty member's 16-byte descriptor",
       {Streamed(ReadsAsEmpty("z.bin", true), Left::kCrcAndSizes), Plain(after)}, kUnsupportedMethod, {}, 0},
      {"data that reads as an empty member's 12-byte descriptor",
       {Streamed(ReadsAsEmpty("z.bin", false), Left::kCrcAndSizes, UnsignedDescriptor), Plain(after)},
       kUnsupportedMethod, {}, 0},
      {"sizes set, CRC-32 left 0: stored, deflated and encrypted, both descriptor forms",
       {Streamed(data, Left::kCrc), Streamed(Deflated("c.txt", AsBytes("deflated\n")), Left::kCrc, UnsignedDescriptor),
        Streamed(Secret("s.txt", "secret\n"), Left::kCrc), Plain(after)},
       "", {{"a.txt", "stored by a streaming writer\n"}, {"c.txt", "deflated\n"}, {"s.txt", "secret\n"},
            {"b.txt", "after\n"}}, 4},
      {"data that opens with 12 zero bytes, 2 more and a record's signature",
       {Streamed(empty, Left::kCrcAndSizes), Streamed(ZerosThenStrayBytesAndARecord("data.bin"), Left::kCrcAndSizes),
        Plain(after)},
       kUnsupportedMethod, {{"e.txt", ""}}, 1},
      {"a folder entry with 4 bytes of data, its sizes left 0",
       {Streamed(WithData(Folder("d/"), "data"), Left::kCrcAndSizes), Plain(after)}, kUnsupportedMethod, {}, 0},
      {"a folder entry with 4 bytes of data, its sizes left 0, unsigned descriptor",
       {Streamed(WithData(Folder("d/"), "data"), Left::kCrcAndSizes, UnsignedDescriptor), Plain(after)},
       kUnsupportedMethod, {}, 0},
      {"an empty folder entry marked deflated, its sizes left 0",
       {Streamed(MarkedDeflated(Folder("g/")), Left::kCrcAndSizes), Plain(after)}, "",
       {{"g", "<folder>"}, {"b.txt", "after\n"}}, 1},
      {"sizes set, CRC-32 left 0, the data damaged",
       {Streamed(WithDescriptor(damaged), Left::kCrc), Plain(after)},
       BadCrc("d.txt", Crc(damaged.data), damagedCrc),
       {{"d.txt", std::string(damaged.data.begin(), damaged.data.end())}}, 1},
  };
}

Bytes RecordBytes(const Case& c, std::vector<size_t>* starts) {
  Bytes out;
  for (const Record& r : c.records) {
    starts->push_back(out.size());
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  }
  return out;
}

void ExpectOutcome(const Case& c, const Outcome& outcome) {
  EXPECT_EQ(outcome.code, c.box.empty() ? 0 : 2);
  EXPECT_EQ(outcome.text, c.box);
  // Every file made, also the member's times.
  EXPECT_EQ(run_harness::MadeBelow(kOut), run_harness::KeyedBelow(kOut, c.made));
  EXPECT_EQ(run_harness::FilesNotStamped(kOut, kDate, kTime), std::vector<std::string>{});
  EXPECT_EQ(ExtractionState.FilesExtracted, c.count);
}

// In one piece the walk must also end at the end record that the program carries.
TEST(StreamingWriters, InOnePiece) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::vector<size_t> starts;
    const Bytes records = Join({RecordBytes(c, &starts), Central("a.txt")});
    run_harness::Prepare(Join({records, End()}));
    CarriedEndRecordOffset = static_cast<uint32_t>(records.size());
    EnteredPassword = kPassword;
    ExpectOutcome(c, run_harness::Walk());
  }
}

// Disk 1 ends at `cut` in the stream of the volumes' bytes. A record signature that the
// cut splits is begun again on disk 2, as the set's writer does; its bytes on disk 1 stay
// behind.
std::vector<Bytes> TwoDisks(const Bytes& stream, size_t cut, const std::vector<size_t>& recordStarts) {
  size_t resume = cut;
  for (size_t start : recordStarts)
    if (cut > start && cut < start + 4) resume = start;
  return {Slice(stream, 0, cut), Slice(stream, resume, stream.size())};
}

// Each member's records cut by disk 1's end inside its data, where its descriptor begins
// and 6 bytes into the descriptor; a member whose sizes are left for the descriptor also
// at every byte from its name's end to 4 bytes past where the walk looks for the next
// record. The run over the two disks ends as in one piece.
TEST(StreamingWriters, OverTwoDisks) {
  for (const Case& c : Cases()) {
    std::vector<size_t> starts;
    const Bytes stream = Join({kMarker, RecordBytes(c, &starts), Central("a.txt")});
    std::vector<size_t> recordStarts;
    for (size_t start : starts) recordStarts.push_back(kMarker.size() + start);
    recordStarts.push_back(stream.size() - Central("a.txt").size());
    for (size_t i = 0; i < c.records.size(); ++i) {
      const Record& r = c.records[i];
      const size_t at = kMarker.size() + starts[i];
      std::vector<std::pair<std::string, size_t>> cuts = {{"its descriptor opening disk 2", r.descriptorStart},
                                                          {"6 bytes into its descriptor", r.descriptorStart + 6}};
      if (r.descriptorStart > r.dataStart) cuts.push_back({"inside its data", (r.dataStart + r.descriptorStart) / 2});
      if (r.descriptorStart == r.bytes.size()) continue;  // no descriptor
      if (r.lookAt != 0)
        for (size_t offset = r.headerEnd; offset <= r.lookAt + 4; ++offset)
          cuts.push_back({std::to_string(offset - r.headerEnd) + " bytes after its name", offset});
      for (const auto& [where, offset] : cuts) {
        SCOPED_TRACE(std::string(c.what) + ": member " + std::to_string(i) + ", disk 1 ends " + where);
        const size_t cut = at + offset;
        run_harness::PrepareSpannedSet(TwoDisks(stream, cut, recordStarts));
        EnteredPassword = kPassword;
        ExpectOutcome(c, run_harness::Walk());
        EXPECT_LE(host_io::prompts.size(), 1u);
      }
    }
  }
}

}  // namespace
