// The command line: argument string, "-info", and the AUTO / NOAUTO switches.
#include <gtest/gtest.h>

#include <string>

#include "core/command_line.h"
#include "core/program_words.h"

namespace {

struct ArgumentCase {
  const char* line;
  const char* arguments;
};

// The cases show the program name being cut at the first blank or, when quoted, at its closing
// quote. Only the one blank after an unquoted name is dropped, so "setup.exe  two spaces" keeps "
// two spaces". A quote that never closes leaves nothing.
TEST(ArgumentString, CutsTheProgramName) {
  const ArgumentCase cases[] = {
      {"", ""},
      {"setup.exe", ""},
      {"\"C:\\My Files\\setup.exe\"", ""},
      {"setup.exe /auto C:\\x", "/auto C:\\x"},
      {"setup.exe  two spaces", " two spaces"},
      // A quoted name keeps the blank after its closing quote.
      {"\"C:\\My Files\\setup.exe\" /auto", " /auto"},
      {"\"C:\\a.exe\"/auto", "/auto"},
      {"\"never closed /auto", ""},
  };
  for (const ArgumentCase& c : cases) {
    // ArgumentString takes a char pointer, so each literal is first copied into a writable string.
    std::string line = c.line;
    EXPECT_STREQ(ArgumentString(line.data()), c.arguments) << "line: " << c.line;
  }
  // A null command line gives an empty string instead of a failure.
  EXPECT_STREQ(ArgumentString(nullptr), "");
}

// The match is a case-sensitive search for "-info" anywhere in the arguments. So "x-informed"
// counts, while "-INFO", "/info" and "-inf" do not.
TEST(HasInfoSwitch, FindsExactWordAnywhere) {
  const struct {
    const char* arguments;
    int expected;
  } cases[] = {
      {"-info", 1},
      {" /auto C:\\x-info\\y", 1},
      {"x-informed", 1},
      {"-INFO", 0},
      {"/info", 0},
      {"-inf", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HasInfoSwitch(c.arguments), c.expected) << c.arguments;
}

// One row holds the Unattended value before and after ApplySwitches and the TargetFolder expected
// afterwards.
struct SwitchCase {
  const char* arguments;
  int unattendedBefore;
  int unattendedAfter;
  const char* folderAfter;   // the configured folder before is "C:\\Configured"
};

// Only the first switch led by '/' or '-' is looked at. Its word matches AUTO or NOAUTO
// case-insensitively as a prefix. After AUTO, the rest past the blanks becomes the folder; a
// quoted folder ends at its closing quote or at the end.
TEST(ApplySwitches, CommandLineTable) {
  const SwitchCase cases[] = {
      {"", 0, 0, "C:\\Configured"},
      {"no switch here", 1, 1, "C:\\Configured"},
      {"/auto", 0, 1, "C:\\Configured"},
      {"-AuTo", 0, 1, "C:\\Configured"},
      {" /auto   ", 0, 1, "C:\\Configured"},
      {"/noauto", 1, 0, "C:\\Configured"},
      {"-NoAuto /auto C:\\x", 1, 0, "C:\\Configured"},
      {"/noautomatic", 1, 0, "C:\\Configured"},   // matched as a prefix
      {"/auto   C:\\My Files\\x y", 0, 1, "C:\\My Files\\x y"},
      {"/auto \"C:\\My Files\" more words", 0, 1, "C:\\My Files"},
      {"/auto \"C:\\open end", 0, 1, "C:\\open end"},
      {"/auto \"", 0, 1, ""},
      // Letters right after AUTO: still AUTO; the stretch before the first space
      // lost bit 0x20 ('c' to 'C', ':' 0x3A to 0x1A).
      {"/autoc:\\dir more", 0, 1, "C\x1A\\DIR more"},
      {"/aut", 0, 0, "C:\\Configured"},
      {"-a", 1, 1, "C:\\Configured"},
      {"/xyz /auto C:\\x", 0, 0, "C:\\Configured"},
      {"C:\\a-b\\c /auto D:\\x", 0, 0, "C:\\Configured"},   // the first '-' counts
  };
  for (const SwitchCase& c : cases) {
    std::string arguments = c.arguments;
    // Unattended and TargetFolder are shared globals, so each case sets both again before the
    // call.
    Unattended = c.unattendedBefore;
    std::string configured = "C:\\Configured";
    std::copy(configured.begin(), configured.end(), TargetFolder);
    TargetFolder[configured.size()] = '\0';
    ApplySwitches(arguments.data(), "AUTO", "NOAUTO");
    EXPECT_EQ(Unattended, c.unattendedAfter) << "arguments: " << c.arguments;
    EXPECT_STREQ(TargetFolder, c.folderAfter) << "arguments: " << c.arguments;
  }
}

// ApplySwitches upper-cases the switch word in the caller's buffer, while the folder copied after
// it keeps its case.
TEST(ApplySwitches, UpperCasesOnlyTheSwitchWord) {
  std::string arguments = "/auto d:\\lower";
  TargetFolder[0] = '\0';
  ApplySwitches(arguments.data(), "AUTO", "NOAUTO");
  EXPECT_EQ(arguments, "/AUTO d:\\lower");
  EXPECT_STREQ(TargetFolder, "d:\\lower");
}

// With a 300-character folder, TargetFolder gets the first 260 characters and a NUL at index 260.
// The canary at index 261 shows nothing is written past that.
TEST(ApplySwitches, LongFolderIsCutAt260Characters) {
  std::string folder(300, 'f');
  folder[0] = 'C';
  folder[1] = ':';
  std::string arguments = "/auto " + folder;
  // Canaries past the 260 characters and the NUL must stay.
  for (int i = 0; i < kTargetFolderSize; ++i) TargetFolder[i] = '#';
  ApplySwitches(arguments.data(), "AUTO", "NOAUTO");
  EXPECT_EQ(std::string(TargetFolder), folder.substr(0, 260));
  EXPECT_EQ(TargetFolder[261], '#');
}

}  // namespace
