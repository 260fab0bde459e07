// The fuzz targets' own checks (tests/fuzz/): the path resolution behind the check that
// nothing is made outside the target folder, and each way a run's end is judged.
#include <gtest/gtest.h>

#include <string>

#include "core/extraction_state.h"
#include "tests/fuzz/run_checks.h"
#include "tests/fuzz/windows_path.h"
#include "tests/host/host_platform.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using run_checks::Outcome;
using windows_path::IsInside;
using windows_path::IsOnTheWayTo;

TEST(WindowsPath, ResolvesAsWindowsDoes) {
  struct Case {
    const char* path;
    const char* root;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"C:\\Out\\a.txt", "C:\\", {"OUT", "A.TXT"}},
      {"c:/out/./docs//a.txt", "C:\\", {"OUT", "DOCS", "A.TXT"}},
      {"C:\\Out\\..\\..\\..\\x", "C:\\", {"X"}},          // no climbing above the root
      {"C:\\Out\\a\\.. \\b", "C:\\", {"OUT", "B"}},        // ".. " is ".."
      {"C:\\Out\\...\\b", "C:\\", {"B"}},                  // taken as a climb too
      {"C:\\Out\\name. .\\b", "C:\\", {"OUT", "NAME", "B"}},
      {"C:rel\\x", "C:", {"REL", "X"}},
      {"\\\\Server\\Share\\..\\x", "\\\\SERVER\\SHARE", {"X"}},
      {"\\top\\x", "\\", {"TOP", "X"}},
      {"a\\..\\..\\b", "", {"..", "B"}},
  };
  for (const Case& c : cases) {
    const windows_path::Resolved r = windows_path::Resolve(c.path);
    EXPECT_EQ(r.root, c.root) << c.path;
    EXPECT_EQ(r.parts, c.parts) << c.path;
  }
}

TEST(WindowsPath, ReadsDoubleByteCharactersAsOne) {
  struct Case {
    int codePage;
    const char* path;
    std::vector<std::string> parts;
  };
  // ソ is 83 5C in code page 932; 功 A5 5C in 950. A lead byte before a byte below
  // 0x40 forms no character, so that byte is read on its own.
  const Case cases[] = {
      {932, "C:\\Out\\\x83\x5C\\a.txt", {"OUT", "\x83\x5C", "A.TXT"}},
      {932, "C:\\Out\\\x83\x5C..\\a", {"OUT", "\x83\x5C", "A"}},      // trailing dots dropped
      {932, "C:\\Out\\\x83\x61\\a", {"OUT", "\x83\x61", "A"}},   // no upper case for a second byte
      {932, "C:\\Out\\\x83/..\\a", {"OUT", "A"}},
      {950, "C:\\Out\\\xA5\x5C\\..\\x", {"OUT", "X"}},
      {0, "C:\\Out\\\x83\x5C..\\a", {"OUT", "A"}},                 // single-byte: 0x5C, then ".."
  };
  for (const Case& c : cases) {
    host_io::Reset({});
    host_io::code_page = c.codePage;
    const windows_path::Resolved r = windows_path::Resolve(c.path);
    EXPECT_EQ(r.root, "C:\\") << c.path;
    EXPECT_EQ(r.parts, c.parts) << c.path << " on code page " << c.codePage;
  }
}

TEST(WindowsPath, InsideAndOnTheWay) {
  EXPECT_TRUE(IsInside("C:\\OUT\\docs\\a.txt", "C:\\Out", false));
  EXPECT_TRUE(IsInside("c:/out/", "C:\\Out", true));
  EXPECT_FALSE(IsInside("c:/out/", "C:\\Out", false));
  EXPECT_FALSE(IsInside("C:\\Out\\..\\evil.txt", "C:\\Out", false));
  EXPECT_FALSE(IsInside("C:\\Outer\\a.txt", "C:\\Out", false));
  EXPECT_FALSE(IsInside("D:\\Out\\a.txt", "C:\\Out", false));
  EXPECT_FALSE(IsInside("C:Out\\a.txt", "C:\\Out", false));
  EXPECT_TRUE(IsInside("\\\\server\\share\\Out\\a", "\\\\SERVER\\share\\Out", false));
  EXPECT_TRUE(IsOnTheWayTo("C:\\Out", "C:/Out/Deep"));
  EXPECT_TRUE(IsOnTheWayTo("C:\\", "C:/Out/Deep"));
  EXPECT_FALSE(IsOnTheWayTo("C:\\Other", "C:/Out/Deep"));
}

// The checks of the platform's record alone, for a run into `target`.
std::string Problems(const Outcome& outcome, const char* target = "C:\\Out") {
  return run_checks::Problems(outcome, run_checks::Prepare(target, nullptr, 0), nullptr);
}

// A run of an archive of one member named `name`, extracted to `target`.
Outcome RunOne(const std::string& name, const char* target = "C:\\Out") {
  using namespace zip_records;
  run_checks::PrepareProcess();
  run_harness::Prepare(Join({Local(Stored(name, AsBytes("x"))), End()}), target);
  return run_checks::Run(1000);
}

TEST(RunChecks, ASoundRunPasses) {
  const Outcome outcome = RunOne("docs/a.txt");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(Problems(outcome), "");
}

TEST(RunChecks, AnythingMadeOutsideTheTargetFolderFails) {
  for (const char* what : {"create", "times", "mkdir"}) {
    const Outcome outcome = RunOne("a.txt");
    host_io::path_requests.push_back({what, "C:\\Out\\sub\\..\\..\\evil"});
    EXPECT_NE(Problems(outcome), "") << what;
  }
  // Folders on the way to the target folder may be made; files may not be made there.
  const Outcome outcome = RunOne("a.txt", "C:\\Out\\Deep");
  ASSERT_EQ(outcome.code, 0);
  host_io::path_requests.push_back({"mkdir", "C:\\"});
  EXPECT_EQ(Problems(outcome, "C:\\Out\\Deep"), "");
  host_io::path_requests.push_back({"create", "C:\\Out\\a.txt"});
  EXPECT_NE(Problems(outcome, "C:\\Out\\Deep"), "");
  // Nor may anything be looked up there.
  const Outcome looked = RunOne("a.txt");
  host_io::path_requests.push_back({"query", "D:\\elsewhere"});
  EXPECT_NE(Problems(looked), "");
}

TEST(RunChecks, EndsThatThePartsDoNotDefineFail) {
  Outcome outcome = RunOne("a.txt");
  ASSERT_EQ(Problems(outcome), "");
  // Success after a read that came up short.
  host_io::short_reads_on_volume = 1;
  EXPECT_NE(Problems(outcome), "");
  host_io::short_reads_on_volume = 0;
  // Code 1 without Cancel at the overwrite question; code 2 without a box or an abort.
  outcome.code = 1;
  EXPECT_NE(Problems(outcome), "");
  host_io::user_gave_up = 1;
  EXPECT_EQ(Problems(outcome), "");
  outcome.code = 2;
  EXPECT_NE(Problems(outcome), "");
  host_io::user_gave_up = 2;
  EXPECT_EQ(Problems(outcome), "");
  outcome.text = "read error <5>";
  outcome.readError = 5;
  EXPECT_NE(Problems(outcome), "");
  outcome.code = 3;
  EXPECT_NE(Problems(outcome), "");
}

TEST(RunChecks, ARunPastItsCallLimitIsStopped) {
  using namespace zip_records;
  run_checks::PrepareProcess();
  run_harness::Prepare(Join({Local(Stored("a/b/c/d.txt", AsBytes("x"))), End()}));
  const Outcome outcome = run_checks::Run(5);
  EXPECT_TRUE(outcome.looping);
  EXPECT_NE(Problems(outcome), "");
  EXPECT_EQ(ExtractionState.OutputFile, 0);
}

}  // namespace
