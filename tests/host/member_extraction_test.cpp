// Writing members: output buffers and writes, the progress display, file times, the
// overwrite question, write failures and the abort question between writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/progress.h"
#include "core/write_check.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;
using run_harness::Outcome;

Bytes Pattern(size_t size) {
  Bytes out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return out;
}

const std::string kPath = "C:\\Out\\m.bin";

TEST(ExtractMember, WritesFullBuffersThenTheRest) {
  const struct {
    size_t size;
    std::vector<int> writes;
    uint32_t counted;   // BytesDone: full buffers only
  } cases[] = {
      {0, {}, 0},
      {1, {1}, 0},
      {2048, {2048}, 2048},
      {2049, {2048, 1}, 2048},
      {5000, {2048, 2048, 904}, 4096},
      {4096, {2048, 2048}, 4096},
  };
  for (const auto& c : cases) {
    for (bool deflated : {false, true}) {
      SCOPED_TRACE(std::to_string(c.size) + (deflated ? " deflated" : " stored"));
      const Bytes content = Pattern(c.size);
      const Member m = deflated ? Deflated("m.bin", content) : Stored("m.bin", content);
      ASSERT_EQ(run_harness::Run(Join({Local(m), End()})).code, 0);
      EXPECT_EQ(host_io::flush_sizes, c.writes);
      EXPECT_EQ(ExtractionState.BytesDone, c.counted);
      EXPECT_EQ(host_io::files[host_io::Key(kPath)].data, content);
      // Only a member with data shows its Unzipping text.
      EXPECT_EQ(host_io::statuses.size(), m.data.empty() ? 0u : 1u);
    }
  }
}

TEST(ExtractMember, SetsTheClampedTimesAfterTheLastWrite) {
  const struct {
    uint16_t date, time;
    bool set;
    uint16_t setDate, setTime;
  } cases[] = {
      {kDate, kTime, true, kDate, kTime},
      {kDate, 0xFFFF, true, kDate, 0xBF7D},                       // 23:59:58
      {static_cast<uint16_t>((2020 - 1980) << 9), 0, true, static_cast<uint16_t>((40 << 9) | 0x21), 0},
      {static_cast<uint16_t>((2023 - 1980) << 9 | 2 << 5 | 30), kTime, false, 0, 0},  // 30 February
  };
  for (const auto& c : cases) {
    Member m = Stored("m.bin", Pattern(3000));
    m.date = c.date;
    m.time = c.time;
    ASSERT_EQ(run_harness::Run(Join({Local(m), End()})).code, 0);
    const host_io::Entry& entry = host_io::files[host_io::Key(kPath)];
    EXPECT_EQ(entry.timesSet, c.set) << std::hex << c.date;
    if (c.set) {
      EXPECT_EQ(entry.dosDate, c.setDate);
      EXPECT_EQ(entry.dosTime, c.setTime);
      EXPECT_EQ(host_io::log.back(), "times " + kPath);
    }
  }
}

TEST(ConfirmOverwrite, YesNoAndCancel) {
  const Member first = Stored("a.txt", AsBytes("new a"));
  const Member second = Stored("b.txt", AsBytes("new b"));
  const Bytes archive = Join({Local(first), Local(second), End()});
  const std::string question = "File C:\\Out\\a.txt already exists.  Overwrite file?";
  struct Case {
    int answer;
    int code;
    std::string a;
    int extracted;
  };
  for (const Case& c : {Case{kAnswerYes, 0, "new a", 2}, Case{kAnswerNo, 0, "old a", 1},
                        Case{kAnswerCancel, 1, "old a", 0}}) {
    run_harness::Prepare(archive);
    host_io::files[host_io::Key("C:\\Out")].folder = true;
    host_io::files[host_io::Key("C:\\Out\\a.txt")].data = AsBytes("old a");
    host_io::overwrite_answers = {c.answer};
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.text, "");   // Cancel shows no further box
    EXPECT_EQ(host_io::questions, std::vector<std::string>{question});
    EXPECT_EQ(run_harness::Content("C:\\Out\\a.txt"), c.a);
    EXPECT_EQ(ExtractionState.FilesExtracted, c.extracted);
    EXPECT_EQ(run_harness::Content("C:\\Out\\b.txt"), c.code == 0 ? "new b" : "(missing)");
  }
  // Replacing without prompting asks nothing.
  run_harness::Prepare(archive);
  host_io::files[host_io::Key("C:\\Out")].folder = true;
  host_io::files[host_io::Key("C:\\Out\\a.txt")].data = AsBytes("old a");
  OverwriteWithoutPrompting = 1;
  EXPECT_EQ(run_harness::Walk().code, 0);
  EXPECT_TRUE(host_io::questions.empty());
  EXPECT_EQ(run_harness::Content("C:\\Out\\a.txt"), "new a");
}

TEST(ConfirmOverwrite, DeclinedMembersAreSkippedWholeWithTheirDescriptor) {
  Member encrypted = Stored("a.txt", Pattern(40));
  encrypted.flags = 1 | 8;
  const Bytes archive = Join({Local(encrypted), Descriptor(encrypted), Local(Stored("b.txt", AsBytes("b"))), End()});
  run_harness::Prepare(archive);
  host_io::files[host_io::Key("C:\\Out")].folder = true;
  host_io::files[host_io::Key("C:\\Out\\a.txt")].data = AsBytes("old");
  host_io::overwrite_answers = {kAnswerNo};
  // No password test for a member that is not written.
  EXPECT_EQ(run_harness::Walk().code, 0);
  EXPECT_EQ(run_harness::Content("C:\\Out\\a.txt"), "old");
  EXPECT_EQ(run_harness::Content("C:\\Out\\b.txt"), "b");
}

TEST(ConfirmOverwrite, AFolderOfTheNameCountsAsExisting) {
  run_harness::Prepare(Join({Local(Stored("a", AsBytes("x"))), End()}));
  host_io::files[host_io::Key("C:\\Out")].folder = true;
  host_io::files[host_io::Key("C:\\Out\\a")].folder = true;
  host_io::overwrite_answers = {kAnswerYes};
  // Yes to a folder: the file cannot be created.
  EXPECT_EQ(run_harness::Walk().text, "Can't create output file: C:\\Out\\a");
  EXPECT_EQ(host_io::questions.size(), 1u);
}

TEST(Progress, PositionFromTheTotal) {
  EXPECT_EQ(ProgressPosition(25, 50), 50);
  EXPECT_EQ(ProgressPosition(49, 50), 98);
  EXPECT_EQ(ProgressPosition(500000, 1000050), 50);   // 500000 / 10000
  EXPECT_EQ(ProgressPosition(1000050, 1000050), 100);
  EXPECT_EQ(ProgressPosition(12345, 0), 0);            // no total: the meter stays at 0
  EXPECT_EQ(ProgressPosition(6553600, 100), 0);        // cut to 16 bits: 65536
}

TEST(Progress, MovesOnlyWhenThePositionChanges) {
  // The host's total is 10,000,000 bytes: a position step is 100,000 bytes. Updates
  // are looked at every 65,536 bytes: at 65,536 the position is still 0; at 131,072
  // it is 1, at 196,608 still 1, at 262,144 it is 2.
  run_harness::Run(Join({Local(Stored("m.bin", Pattern(300000))), End()}));
  EXPECT_EQ(host_io::progress, (std::vector<int>{1, 2}));
  // Before a question the meter is brought up to the current position.
  run_harness::Prepare(Join({Local(Stored("big.bin", Pattern(300000))), Local(Stored("a.txt", AsBytes("x"))), End()}));
  host_io::files[host_io::Key("C:\\Out")].folder = true;
  host_io::files[host_io::Key("C:\\Out\\a.txt")].data = AsBytes("old");
  run_harness::Walk();
  EXPECT_EQ(host_io::progress, (std::vector<int>{1, 2, -1 - 2}));
}

TEST(CheckWrite, AShortOrFailedWriteEndsTheRun) {
  for (int shortWrite : {-1, 0, 100}) {
    run_harness::Prepare(Join({Local(Stored("m.bin", Pattern(5000))), End()}));
    host_io::short_write = shortWrite;
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.text, "Error writing to " + kPath + ".  Possible cause: disk full.");
  }
}

TEST(CheckWrite, DrainsEvery20MillisecondsAndAfterEachMembersLastWrite) {
  const Bytes archive = Join({Local(Stored("m.bin", Pattern(5000))), Local(Stored("n.bin", Pattern(4096))), End()});
  // The clock runs fast: every write drains (3 for m.bin, 2 for n.bin).
  run_harness::Prepare(archive);
  host_io::tick_step = kDrainInterval;
  ASSERT_EQ(run_harness::Walk().code, 0);
  EXPECT_EQ(host_io::pumps, 5);
  // The clock stands still right after the last drain: only each member's last write
  // drains, the partial one of m.bin and the full one of n.bin.
  run_harness::Prepare(archive);
  host_io::tick_step = 0;
  ASSERT_EQ(run_harness::Walk().code, 0);
  EXPECT_EQ(host_io::pumps, 2);
}

TEST(CheckWrite, AClickAtTheLastFullBufferOfARunStillAsks) {
  // The clock stands still after a.txt's drain. m.bin, the archive's last member, is
  // exactly two buffers: the abort question comes from the drain after its last
  // write, before the run ends.
  run_harness::Prepare(Join({Local(Stored("a.txt", AsBytes("a"))), Local(Stored("m.bin", Pattern(4096))), End()}));
  host_io::tick_step = 0;
  host_io::abort_at_pump = 2;
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.text, "");
  EXPECT_EQ(host_io::pumps, 2);
  EXPECT_EQ(host_io::files[host_io::Key(kPath)].data.size(), 4096u);
}

TEST(CheckWrite, AConfirmedAbortEndsTheRunWithoutABox) {
  run_harness::Prepare(Join({Local(Stored("m.bin", Pattern(5000))), Local(Stored("n.bin", AsBytes("n"))), End()}));
  host_io::abort_at_pump = 2;
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.text, "");
  // The abort comes after the second write; the partial file stays as written.
  EXPECT_EQ(host_io::files[host_io::Key(kPath)].data.size(), 4096u);
  EXPECT_EQ(run_harness::Content("C:\\Out\\n.bin"), "(missing)");
}

}  // namespace
