// The disks of a spanned set: the label rule, the volume path rule, and the prompts
// by which MountVolume gets the wanted disk into drive A:.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/program_words.h"
#include "core/spanned_volumes.h"
#include "core/volume_label.h"
#include "core/volume_path.h"
#include "tests/host/run_harness.h"

namespace {

using host_io::Disk;
using host_io::PromptAnswer;

TEST(LabelVolumeNumber, LabelTable) {
  struct Case {
    const char* label;
    int32_t number;
  };
  const Case cases[] = {
      {"PKBACK# 001", 1},
      {"PKBACK# 12", 12},
      {"PKBACK# DISK 2", 2},
      {"PKBACK# 3A", 3},
      {"PKBACK#.7", 7},
      {"PKBACK# 000", 0},
      {"PKBACK#  0042", 42},
      {"PKBACK# 1 2", 1},
      {"PKBACK#X.Y 9", 9},
      {"PKBACK# 65535", 65535},
      // No disk of the set.
      {"PKBACK#3", -1},           // no space or period
      {"pkback# 001", -1},        // the prefix in lower case
      {"PKBACK 001", -1},         // the prefix without '#'
      {"PKBACK", -1},             // shorter than the prefix
      {"", -1},
      {"PKBACK# ", -1},           // no digit after the separator
      {"PKBACK# DISK", -1},
      {"PKBACK# 65536", -1},      // beyond 16 bits
      {"PKBACK# 12345678901234567890", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(LabelVolumeNumber(c.label), c.number) << "[" << c.label << "]";
}

TEST(FormVolumePath, ReplacesOrAppendsTheExtension) {
  struct Case {
    const char* program;
    int exe;
    const char* path;
  };
  const Case cases[] = {
      {"A:\\SETUP.EXE", 1, "A:\\SETUP.EXE"},
      {"A:\\SETUP.EXE", 0, "A:\\SETUP.ZIP"},
      {"A:\\sub\\setup.exe", 0, "A:\\sub\\setup.ZIP"},
      {"A:\\setup.tar.gz", 1, "A:\\setup.tar.EXE"},
      {"A:\\x", 0, "A:\\x.ZIP"},
      // A '.' in a folder name is not the file's extension.
      {"A:\\my.dir\\setup", 1, "A:\\my.dir\\setup.EXE"},
      {"A:\\a.b\\c.x", 0, "A:\\a.b\\c.ZIP"},
      {"\\\\server\\share.d\\setup", 0, "\\\\server\\share.d\\setup.ZIP"},
  };
  for (const Case& c : cases) {
    char out[kVolumePathSize];
    EXPECT_EQ(FormVolumePath(out, sizeof out, c.program, c.exe), 1) << c.program;
    EXPECT_STREQ(out, c.path) << c.program;
  }
}

TEST(FormVolumePath, APathThatWouldNotFitIsRefused) {
  // 259 characters without an extension: 263 with it, which fits 264 bytes with the NUL.
  const std::string folder = "A:\\" + std::string(250, 'f') + "\\";
  const std::string fits = folder + std::string(259 - folder.size(), 'n');
  char out[kVolumePathSize];
  ASSERT_EQ(fits.size(), 259u);
  EXPECT_EQ(FormVolumePath(out, sizeof out, fits.c_str(), 1), 1);
  EXPECT_EQ(std::string(out), fits + ".EXE");
  const std::string tooLong = fits + "n";
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(FormVolumePath(out, sizeof out, tooLong.c_str(), 1), 0);
  EXPECT_STREQ(out, "");
  // The same length with a short extension only replaces it.
  const std::string dotted = fits.substr(0, 257) + ".x";
  EXPECT_EQ(FormVolumePath(out, sizeof out, dotted.c_str(), 0), 1);
  EXPECT_EQ(std::string(out), fits.substr(0, 257) + ".ZIP");
}

Disk MakeDisk(const std::string& label, const std::vector<std::string>& files, bool labelled = true) {
  Disk disk;
  disk.labelled = labelled;
  disk.label = label;
  for (const std::string& file : files) disk.files[host_io::Key(file)] = {'v', 'o', 'l'};
  return disk;
}

// A spanned set of .ZIP volumes on drive A: whose program stands at `program`.
void PrepareDrive(const char* program = "A:\\SETUP.EXE") {
  run_harness::Prepare({});
  std::strcpy(ProgramPath, program);
  SpannedSet = 1;
}

struct Mounted {
  int code = 0;          // 0: mounted; else the abort point's code
  std::string text;      // the failure's box
};

Mounted Mount(uint16_t wanted, int exe) {
  Mounted mounted;
  try {
    EXPECT_EQ(MountVolume(wanted, exe), 0);
  } catch (const host_io::RunEnded& ended) {
    mounted.code = ended.code;
    mounted.text = ended.text;
  }
  return mounted;
}

const char kNoDiskText[] =
    "ARI The disk in the drive appears to be\nmissing or has an incorrect label.\nInsert disk number 2.";

TEST(MountVolume, TheWantedDiskIsOpenedWithoutAPrompt) {
  PrepareDrive();
  host_io::disks = {MakeDisk("PKBACK# 001", {"A:\\SETUP.EXE"}), MakeDisk("PKBACK# 002", {"A:\\SETUP.ZIP"})};
  host_io::inserted = 1;
  const Mounted mounted = Mount(2, 0);
  EXPECT_EQ(mounted.code, 0) << mounted.text;
  EXPECT_TRUE(host_io::prompts.empty());
  EXPECT_EQ(host_io::volume_log, (std::vector<std::string>{"close", "label A:\\", "open A:\\SETUP.ZIP"}));
  EXPECT_EQ(CurrentVolume, 2);
  EXPECT_EQ(ExtractionState.ArchiveFile, 101);
}

TEST(MountVolume, AnotherDiskOfTheSetAsksForTheWantedOne) {
  PrepareDrive();
  host_io::disks = {MakeDisk("PKBACK# 001", {"A:\\SETUP.EXE"}), MakeDisk("PKBACK# 002", {"A:\\SETUP.EXE"}),
                    MakeDisk("PKBACK# 003", {"A:\\SETUP.EXE"})};
  host_io::inserted = 0;
  // OK with the same disk asks again; then disk 3 is put in by mistake, then disk 2.
  host_io::prompt_answers = {PromptAnswer{-1, 1}, PromptAnswer{2, 1}, PromptAnswer{1, 1}};
  const Mounted mounted = Mount(2, 1);
  EXPECT_EQ(mounted.code, 0) << mounted.text;
  const std::string ask = "OC Please insert disk 2 in drive A:.";
  EXPECT_EQ(host_io::prompts, (std::vector<std::string>{ask, ask, ask}));
  EXPECT_EQ(CurrentVolume, 2);
  EXPECT_EQ(ExtractionState.ArchiveFile, 101);
  EXPECT_EQ(host_io::volume_log.back(), "open A:\\SETUP.EXE");
}

TEST(MountVolume, ADriveWithoutADiskOfTheSetOffersAbortRetryAndIgnore) {
  PrepareDrive();
  host_io::disks = {MakeDisk("", {}, false), MakeDisk("OTHER DISK", {}), MakeDisk("PKBACK# 002", {"A:\\SETUP.ZIP"})};
  host_io::inserted = 0;
  // Retry with a foreign disk, then Retry with disk 2.
  host_io::prompt_answers = {PromptAnswer{1, kAnswerRetry}, PromptAnswer{2, kAnswerRetry}};
  Mounted mounted = Mount(2, 0);
  EXPECT_EQ(mounted.code, 0) << mounted.text;
  EXPECT_EQ(host_io::prompts, (std::vector<std::string>{kNoDiskText, kNoDiskText}));
  EXPECT_EQ(ExtractionState.ArchiveFile, 102);

  // Ignore takes the unlabelled disk as the wanted one and opens its volume file.
  PrepareDrive();
  host_io::disks = {MakeDisk("", {"A:\\SETUP.ZIP"}, false)};
  host_io::inserted = 0;
  host_io::prompt_answers = {PromptAnswer{-1, kAnswerIgnore}};
  mounted = Mount(2, 0);
  EXPECT_EQ(mounted.code, 0) << mounted.text;
  EXPECT_EQ(host_io::prompts, (std::vector<std::string>{kNoDiskText}));
  EXPECT_EQ(CurrentVolume, 2);
  EXPECT_EQ(ExtractionState.ArchiveFile, 100);

  // Ignore with a disk that has no such file: the header counts as corrupt.
  PrepareDrive();
  host_io::disks = {MakeDisk("", {"A:\\OTHER.ZIP"}, false)};
  host_io::inserted = 0;
  host_io::prompt_answers = {PromptAnswer{-1, kAnswerIgnore}};
  mounted = Mount(2, 0);
  EXPECT_EQ(mounted.code, 2);
  EXPECT_EQ(mounted.text, "header corrupt");
}

TEST(MountVolume, AbortAndCancelEndWithoutABox) {
  for (bool labelled : {false, true}) {
    SCOPED_TRACE(labelled ? "Cancel at message 1" : "Abort at message 4");
    PrepareDrive();
    host_io::disks = {MakeDisk("PKBACK# 001", {"A:\\SETUP.ZIP"}, labelled)};
    host_io::inserted = 0;
    host_io::prompt_answers = {PromptAnswer{-1, labelled ? 0 : kAnswerAbort}};
    const Mounted mounted = Mount(2, 0);
    EXPECT_EQ(mounted.code, 2);
    EXPECT_EQ(mounted.text, "");
    EXPECT_EQ(host_io::prompts.size(), 1u);
    // The volume that was open stays closed; nothing else was opened.
    EXPECT_EQ(ExtractionState.ArchiveFile, 0);
    for (const std::string& entry : host_io::volume_log) EXPECT_NE(entry.rfind("open", 0), 0u) << entry;
  }
}

TEST(MountVolume, TheLabelComesFromTheRootOfTheProgramsDrive) {
  // A program in a subfolder: the label is still read from A:\, the volume file
  // lies in the same subfolder of each disk.
  PrepareDrive("A:\\sub.d\\setup");
  host_io::disks = {MakeDisk("PKBACK# 001", {"A:\\sub.d\\setup.ZIP"})};
  host_io::inserted = 0;
  const Mounted mounted = Mount(1, 0);
  EXPECT_EQ(mounted.code, 0) << mounted.text;
  EXPECT_EQ(host_io::volume_log,
            (std::vector<std::string>{"close", "label A:\\", "open A:\\sub.d\\setup.ZIP"}));

  // A network path names no drive: every disk counts as none, only Ignore leads on.
  PrepareDrive("\\\\server\\share\\setup.exe");
  host_io::disks = {MakeDisk("PKBACK# 001", {})};
  host_io::inserted = 0;
  host_io::prompt_answers = {PromptAnswer{-1, kAnswerRetry}, PromptAnswer{-1, kAnswerAbort}};
  EXPECT_EQ(Mount(1, 0).code, 2);
  EXPECT_EQ(host_io::prompts.size(), 2u);
  EXPECT_EQ(host_io::prompts[0].rfind("ARI ", 0), 0u);
}

TEST(MountVolume, DiskNumbersUseAllSixteenBits) {
  PrepareDrive();
  host_io::disks = {MakeDisk("PKBACK# 65535", {"A:\\SETUP.ZIP"})};
  host_io::inserted = 0;
  EXPECT_EQ(Mount(65535, 0).code, 0);
  EXPECT_TRUE(host_io::prompts.empty());
  EXPECT_EQ(CurrentVolume, 65535);
}

}  // namespace
