// The portable rules behind the main dialog, the default folder and the archive
// manager's command line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/archive_manager_line.h"
#include "core/dbcs_slash.h"
#include "core/dialog_texts.h"
#include "core/path_file_name.h"
#include "tests/host/host_platform.h"

namespace {

// --- HasDbcsSlash -----------------------------------------------------------

// A Shift-JIS-like code page: lead bytes 0x81-0x9F and 0xE0-0xFC take the next byte
// with them, unless that byte is the NUL.
const char* ShiftJisNext(const char* c) {
  const uint8_t lead = static_cast<uint8_t>(*c);
  if (lead == 0) return c;
  const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  if (isLead && c[1] != '\0') return c + 2;
  return c + 1;
}

const char* SingleByteNext(const char* c) {
  return *c == '\0' ? c : c + 1;
}

TEST(HasDbcsSlash, OnlyMultibyteCharactersWithASlashByteCount) {
  struct Case {
    const char* path;
    NextCharacterFunction next;
    int expected;
  };
  const Case cases[] = {
      {nullptr, ShiftJisNext, 0},
      {"", ShiftJisNext, 0},
      {"C:\\a/b", ShiftJisNext, 0},                 // single-byte separators only
      {"C:\\\x95\x5C\\x", ShiftJisNext, 1},         // 0x95 0x5C: trail byte is a backslash
      {"C:\\\x95\x2F", ShiftJisNext, 1},            // trail byte is a slash
      {"C:\\\x95\x41\\x", ShiftJisNext, 0},         // double-byte character without a slash
      {"C:\\x\x95", ShiftJisNext, 0},               // lead byte right before the NUL
      {"C:\\\x95\x5C\\x", SingleByteNext, 0},       // code page without double-byte characters
      {"\x81\x5C", ShiftJisNext, 1},                // at the very start
  };
  for (const Case& c : cases)
    EXPECT_EQ(HasDbcsSlashUsing(c.path, c.next), c.expected) << (c.path ? c.path : "(none)");
}

// --- PathFileName -------------------------------------------------------------

TEST(PathFileName, LastComponentAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\dl\\setup.exe", "setup.exe"},
      {"C:\\dl/sub\\a.txt", "a.txt"},
      {"docs/", ""},
      {"\\a.txt", "\\a.txt"},   // a leading separator is not taken as one
      {"a.txt", "a.txt"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(PathFileName(c.path), c.expected) << c.path;
  const char* path = "x\\y";
  EXPECT_EQ(PathFileName(path), path + 2);
}

TEST(PathFileName, StepsByCharacterOnADoubleByteCodePage) {
  struct Case {
    int codePage;
    const char* path;
    const char* expected;
  };
  // Code page 932: ソ is 83 5C, ポ 83 7C.
  const Case cases[] = {
      {932, "C:\\Out\\\x83\x5C", "\x83\x5C"},
      {932, "C:\\Out\\\x83\x5C\x83\x7C.txt", "\x83\x5C\x83\x7C.txt"},
      {932, "C:\\\x83\x5C\\a.txt", "a.txt"},
      {932, "\x83\x5C", "\x83\x5C"},
      {932, "C:\\x\x83", "x\x83"},                 // a lead byte before the NUL
      {0, "C:\\Out\\\x83\x5C", ""},             // a single-byte code page: 0x5C is '\\'
  };
  for (const Case& c : cases) {
    host_io::Reset({});
    host_io::code_page = c.codePage;
    EXPECT_STREQ(PathFileName(c.path), c.expected) << c.path << " on code page " << c.codePage;
  }
}

// --- Main dialog texts --------------------------------------------------------

TEST(DialogTexts, IntroNameUpTo24Characters) {
  const char* standIn = "this self-extractor file";
  const std::string name24 = std::string(20, 'a') + ".exe";
  const std::string name25 = std::string(21, 'a') + ".exe";
  EXPECT_STREQ(IntroName(name24.c_str(), standIn), name24.c_str());
  EXPECT_STREQ(IntroName(name25.c_str(), standIn), standIn);
  EXPECT_STREQ(IntroName("", standIn), "");
}

TEST(DialogTexts, CommandLabelTakesCommandsOfUpTo10Characters) {
  const char* label = "When &done unzipping open: ";
  struct Case {
    const char* command;
    int fits;
    const char* text;
  };
  const Case cases[] = {
      {"", 1, "When &done unzipping open: "},
      {"readme.txt", 1, "When &done unzipping open: readme.txt"},
      {"readme.text", 0, "When &done unzipping open: "},
  };
  for (const Case& c : cases) {
    char out[300];
    EXPECT_EQ(CommandFitsLabel(c.command), c.fits) << c.command;
    ComposeCommandLabel(out, sizeof out, label, c.command);
    EXPECT_STREQ(out, c.text) << c.command;
  }
  char small[12];
  ComposeCommandLabel(small, sizeof small, label, "a.txt");
  EXPECT_STREQ(small, "When &done ");
}

// --- Archive manager command line --------------------------------------------

TEST(ArchiveManagerLine, ProgramPartThenOwnPathInQuotes) {
  struct Case {
    const char* registered;
    int openZipFile;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\Tarvel\\tarvel.exe \"%1\"", 0, "C:\\Tarvel\\tarvel.exe \"C:\\dl\\my setup.exe\""},
      {"C:\\Tarvel\\tarvel.exe", 0, "C:\\Tarvel\\tarvel.exe \"C:\\dl\\my setup.exe\""},
      {"\"C:\\Program Files\\Tarvel\\tarvel.exe\" \"%1\"", 0,
       "\"C:\\Program Files\\Tarvel\\tarvel.exe\" \"C:\\dl\\my setup.exe\""},
      {"\"C:\\No End\\tarvel.exe", 0, "\"C:\\No End\\tarvel.exe \"C:\\dl\\my setup.exe\""},
      {"C:\\Tarvel\\tarvel.exe \"%1\"", 1, "C:\\Tarvel\\tarvel.exe \"C:\\dl\\my setup.zip\""},
      {"", 0, " \"C:\\dl\\my setup.exe\""},
  };
  for (const Case& c : cases) {
    char out[264];
    EXPECT_EQ(BuildArchiveManagerLine(out, sizeof out, c.registered, "C:\\dl\\my setup.exe",
                                      c.openZipFile),
              1)
        << c.registered;
    EXPECT_STREQ(out, c.expected) << c.registered;
  }
}

TEST(ArchiveManagerLine, ALineThatDoesNotFitIsRefusedWhole) {
  // 260-character program part and 260-character own path: 524 bytes with the NUL.
  const std::string program(260, 'p');
  const std::string path(260, 'q');
  std::string out(600, '#');
  EXPECT_EQ(BuildArchiveManagerLine(out.data(), 523, program.c_str(), path.c_str(), 0), 0);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(out[1], '#');
  EXPECT_EQ(BuildArchiveManagerLine(out.data(), 524, program.c_str(), path.c_str(), 0), 1);
  EXPECT_EQ(std::strlen(out.c_str()), 523u);
  EXPECT_EQ(out[524], '#');
}

}  // namespace
