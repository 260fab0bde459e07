// Whole runs over archives whose names were written on a double-byte system (code
// page 932, no UTF-8 flag): folder entries are told from files by their last
// character, and every file lands where its name says, under the target folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;
using run_harness::Outcome;

// Code page 932: ソ 83 5C, フ 83 74, ト 83 67, レ 83 8C, ポ 83 7C, ー 81 5B.
const std::string kSo = "\x83\x5C";
const std::string kSoftware = kSo + "\x83\x74\x83\x67";
const std::string kReport = "\x83\x8C\x83\x7C\x81\x5B\x83\x67";

TEST(DoubleByteNames, ExtractUnderTheirOwnFolders) {
  const Bytes archive = Archive({
      Folder(kSoftware + "/"),
      Stored(kSoftware + "/" + kReport + ".txt", AsBytes("report\n")),
      Deflated(kSo, AsBytes(std::string(500, 's'))),   // a file whose last byte is 0x5C
      Stored(kSoftware + "/" + kSo, AsBytes("so\n")),
  });
  run_harness::Prepare(archive);
  host_io::code_page = 932;
  const Outcome outcome = run_harness::Walk();
  ASSERT_EQ(outcome.code, 0) << outcome.text;
  const std::string out = "C:\\Out\\";
  EXPECT_TRUE(host_io::files.at(host_io::Key(out + kSoftware)).folder);
  EXPECT_EQ(run_harness::Content(out + kSoftware + "\\" + kReport + ".txt"), "report\n");
  EXPECT_EQ(run_harness::Content(out + kSo), std::string(500, 's'));
  EXPECT_FALSE(host_io::files.at(host_io::Key(out + kSo)).folder);
  EXPECT_EQ(run_harness::Content(out + kSoftware + "\\" + kSo), "so\n");
  EXPECT_EQ(ExtractionState.FilesExtracted, 3);
  EXPECT_EQ(host_io::log, (std::vector<std::string>{
                              "mkdir C:\\Out",
                              "mkdir " + out + kSoftware,
                              "create " + out + kSoftware + "\\" + kReport + ".txt",
                              "times " + out + kSoftware + "\\" + kReport + ".txt",
                              "create " + out + kSo,
                              "times " + out + kSo,
                              "create " + out + kSoftware + "\\" + kSo,
                              "times " + out + kSoftware + "\\" + kSo,
                          }));
}

TEST(DoubleByteNames, BrokenCharactersAndNulBytesInsideAName) {
  struct Case {
    const char* what;
    std::string name;  // as stored, NUL bytes included
    std::string text;  // the box
  };
  const std::vector<Case> cases = {
      {"a lead byte at the name's end", "ab\x83", "Can't create output file: ab\x83"},
      {"a lead byte before a NUL inside the name", std::string("ab\x83\0cd", 6),
       "Can't create output file: ab\x83"},
      {"a lead byte, a NUL and a slash: a folder entry", std::string("\x83\0/", 3),
       "Could not create \"\x83\" - unzip operation cancelled."},
      {"a lead byte before the final slash: a file", "x\x83/", "Can't create output file: x\x83/"},
      {"a climbing name behind a double-byte character", kSo + "/../../evil.txt",
       "Can't create output file: " + kSo + "/../../evil.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_harness::Prepare(Join({Local(Stored(c.name, AsBytes("x"))), End()}));
    host_io::code_page = 932;
    const Outcome outcome = run_harness::Walk();
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_TRUE(host_io::log.empty()) << host_io::log.front();
  }
}

}  // namespace
