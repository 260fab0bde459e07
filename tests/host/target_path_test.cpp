// Target paths of member names: the one rule for file and folder entries, the names
// it refuses before anything is created, and the folders created on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/member_name_rules.h"
#include "core/program_words.h"
#include "core/target_path.h"
#include "tests/host/host_platform.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using run_harness::Outcome;

// Runs BuildTargetPath and MakeFolderChain on a file entry, or MakeFolderChain alone
// on a folder entry, as the local header does, on the code page given (0: 1252).
Outcome MakePath(const std::string& name, int kind, const char* target = "C:\\Out", int codePage = 0) {
  run_harness::Prepare({}, target);
  host_io::code_page = codePage;
  std::memset(MemberPath, 0, sizeof MemberPath);
  name.copy(MemberPath, sizeof MemberPath - 1);
  Outcome outcome;
  try {
    if (kind == kFileEntry) BuildTargetPath();
    MakeFolderChain(kind);
  } catch (const host_io::RunEnded& ended) {
    outcome.code = ended.code;
    outcome.text = ended.text;
  }
  return outcome;
}

std::string CannotCreateFile(const std::string& name) { return "Can't create output file: " + name; }
std::string CannotCreateFolder(const std::string& name) {
  return "Could not create \"" + name + "\" - unzip operation cancelled.";
}

TEST(TargetPath, NamesThatLandUnderTheTargetFolder) {
  struct Case {
    const char* name;
    const char* target;
  };
  const Case cases[] = {
      {"a.txt", "C:\\Out\\a.txt"},
      {"docs/guide/a.txt", "C:\\Out\\docs\\guide\\a.txt"},
      {"/a.txt", "C:\\Out\\a.txt"},                // one leading slash is dropped
      {"\\a.txt", "C:\\Out\\a.txt"},
      {"..a.txt", "C:\\Out\\..a.txt"},
      {"a..b/c.txt", "C:\\Out\\a..b\\c.txt"},
      {".hidden", "C:\\Out\\.hidden"},
      {"a b/c d.txt", "C:\\Out\\a b\\c d.txt"},
      {" lead.txt", "C:\\Out\\ lead.txt"},
      {"COM0.txt", "C:\\Out\\COM0.txt"},           // not a device
      {"COM10", "C:\\Out\\COM10"},
      {"console.txt", "C:\\Out\\console.txt"},
      {"LPT", "C:\\Out\\LPT"},
      {"nul_x.txt", "C:\\Out\\nul_x.txt"},
      {"caf\xe9.txt", "C:\\Out\\caf\xe9.txt"},     // bytes above 0x7F pass unchanged
      // "." components name the folder they stand in and are left out
      {"./a.txt", "C:\\Out\\a.txt"},
      {"a/./b.txt", "C:\\Out\\a\\b.txt"},
      {"././a/./b.txt", "C:\\Out\\a\\b.txt"},
      {"/./a.txt", "C:\\Out\\a.txt"},
      {".\\a.txt", "C:\\Out\\a.txt"},
  };
  for (const Case& c : cases) {
    Outcome outcome = MakePath(c.name, kFileEntry);
    EXPECT_EQ(outcome.code, 0) << c.name << ": " << outcome.text;
    EXPECT_STREQ(MemberPath, c.target) << c.name;
  }
}

TEST(TargetPath, RefusedNamesCreateNothing) {
  const char* const names[] = {
      // the rule's own refusals
      "//a.txt", "../a.txt", "..\\a.txt", "docs/../../a.txt", "a/..", "C:/a.txt", "C:a.txt",
      // alternate data streams, wildcards and characters Windows refuses
      "a:b.txt", "a.txt:stream", "a.txt::$DATA", "a*.txt", "a?.txt", "a<b.txt", "a>b.txt",
      "a|b.txt", "a\"b.txt", "a\x01" "b.txt", "a\tb.txt", "sub/\x1f.txt",
      // components that Windows would cut to something else
      "...", ".. ", " ", ".", "a/.", "./..", "./../a.txt", "a./b.txt", "a /b.txt", "a.txt.", "a.txt ",
      "x/.../y.txt",
      // DOS devices, in any case, with or without an extension
      "CON", "con.txt", "Nul.tar.gz", "sub/COM1", "LPT9.log", "prn", "aux", "conin$", "CONOUT$",
      "clock$.x", "AUX .txt", "com5/a.txt",
      // nothing to create a file from: no name, or none after the last slash (a file
      // entry whose stored name goes on with NUL bytes)
      "", "/", "./", "a/", "a/./", "\\",
      // a separator that stands first once the "." components are left out, and two
      // separators in a row, of which no folder can be made
      ".//a.txt", "./\\a.txt", "././/a.txt", "/.//a.txt", "a//b.txt", "a/.//b.txt", "a\\/b.txt",
  };
  for (const char* name : names) {
    Outcome outcome = MakePath(name, kFileEntry);
    EXPECT_EQ(outcome.code, 2) << name;
    EXPECT_EQ(outcome.text, CannotCreateFile(name)) << name;
    EXPECT_TRUE(host_io::log.empty()) << name << " created " << host_io::log.front();
  }
  // Under a drive's root, a name that comes to nothing would name the root itself.
  for (const char* target : {"\\", "/", "C:", "C:\\"})
    for (const char* name : {"/", "./", "\\"})
      EXPECT_EQ(MakePath(name, kFileEntry, target).text, CannotCreateFile(name)) << target << " + " << name;
}

TEST(TargetPath, RefusedFolderEntriesNameTheMemberAsRead) {
  const char* const names[] = {"../evil/", "//x/", "a/../../", "CON/", "a:b/", "x*/", "dots./", "./../"};
  for (const char* name : names) {
    Outcome outcome = MakePath(name, kFolderEntry);
    EXPECT_EQ(outcome.text, CannotCreateFolder(name)) << name;
    EXPECT_TRUE(host_io::log.empty()) << name;
  }
}

// Names with "." components under every kind of target folder: a name refused ends the
// run before anything is made, and a name accepted lands inside the target folder.
TEST(TargetPath, DotComponentsUnderEveryKindOfTargetFolder) {
  struct Target {
    const char* folder;
    const char* folderPart;  // the folder with the separator that the names follow
  };
  const Target targets[] = {{"\\", "\\"},         {"/", "\\"},
                            {"C:", "C:\\"},         {"C:\\", "C:\\"},
                            {"C:\\Out", "C:\\Out\\"}, {"C:\\Out\\", "C:\\Out\\"},
                            {"\\\\srv\\share\\dir", "\\\\srv\\share\\dir\\"}};
  struct Case {
    std::string name;
    const char* lands;  // the file's path under the folder; nullptr: refused
  };
  const Case cases[] = {
      {".//x", nullptr}, {"./\\x", nullptr}, {"././/x", nullptr}, {"./a//b", nullptr},
      {"./", ""},        {"a/./b", "a\\b"},  {"./x", "x"},          {"./a/./b", "a\\b"},
  };
  for (const Target& t : targets) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.folder) + " + " + c.name);
      const bool folderEntry = c.name.back() == '/';
      const zip_records::Member member =
          folderEntry ? zip_records::Folder(c.name) : zip_records::Stored(c.name, zip_records::AsBytes("x"));
      run_harness::Prepare(zip_records::Archive({member}), t.folder);
      host_io::files[host_io::Key("\\\\srv\\share")].folder = true;
      const Outcome outcome = run_harness::Walk();
      if (c.lands == nullptr) {
        EXPECT_EQ(outcome.text, CannotCreateFile(c.name));
        EXPECT_TRUE(host_io::log.empty()) << host_io::log.front();
        continue;
      }
      EXPECT_EQ(outcome.code, 0) << outcome.text;
      const std::string folderPart = t.folderPart;
      if (!folderEntry) {
        EXPECT_EQ(run_harness::Content(folderPart + c.lands), "x");
      }
      for (const std::string& entry : host_io::log) {
        const std::string path = entry.substr(entry.find(' ') + 1) + "\\";
        EXPECT_TRUE(path.rfind(folderPart, 0) == 0 || folderPart.rfind(path, 0) == 0) << entry;
      }
    }
  }
}

// Names that Windows would not make as they stand: bytes that the code page has no
// character for would become '?', a wildcard to FindFirstFileA, or a default
// character; the superscripts 1 to 3 make COM and LPT devices. Such names are refused
// before anything is made; where the code page reads the same bytes as other
// characters, they land as they are.
TEST(TargetPath, NamesWindowsWouldNotMakeAsTheyStand) {
  struct Case {
    int codePage;  // 0: 1252
    std::string name;
    bool refused;
  };
  const std::vector<Case> cases = {
      // pairs without a character: a second byte outside the code page's ranges, or a
      // row the code page leaves empty; in a folder's name the folders before it wait
      {950, "a\x81\x7F.t", true},
      {950, "\x81\x7F/b.t", true},
      {950, "d/\x81\x7F/b.t", true},
      {932, "a\x81\x7F.t", true},
      {932, "a\x85\x40.t", true},
      {950, "a\xA5\x40.t", false},
      {932, "a\x83\x40.t", false},
      {0, "a\x81\x7F.t", false},  // 1252 has a character for every byte
      // the superscripts as device digits, with an extension or trailing blanks
      {0, "COM\xB9", true},
      {0, "lpt\xB2.txt", true},
      {0, "sub/Com\xB3 .log", true},
      {0, "LPT\xB9/a.txt", true},
      {0, "COM\xB9\xB9", false},
      {0, "COM\xBC", false},       // ¼ is no digit
      {932, "COM\xB9", false},     // half-width katakana KE on 932
      {950, "COM\xB9\x40", false},  // a Big5 character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code page " + std::to_string(c.codePage) + ": " + c.name);
    const Outcome outcome = MakePath(c.name, kFileEntry, "C:\\Out", c.codePage);
    if (c.refused) {
      EXPECT_EQ(outcome.text, CannotCreateFile(c.name));
      EXPECT_TRUE(host_io::log.empty()) << host_io::log.front();
    } else {
      EXPECT_EQ(outcome.code, 0) << outcome.text;
    }
  }
  // A folder entry whose name holds such a pair ends with the folder's message.
  run_harness::Prepare({});
  host_io::code_page = 950;
  std::strcpy(MemberPath, "x/\x81\x7F/");
  EXPECT_THROW(MakeFolderChain(kFolderEntry), host_io::RunEnded);
  EXPECT_TRUE(host_io::log.empty());
}

TEST(TargetPath, AtMost259Characters) {
  // A folder of 58 characters, its slash and a 200-byte name: 259 characters.
  const std::string folder58 = "C:\\" + std::string(55, 'f');
  const std::string folder59 = folder58 + "g";
  const std::string name(200, 'n');
  EXPECT_EQ(MakePath(name, kFileEntry, folder58.c_str()).code, 0);
  EXPECT_EQ(std::string(MemberPath).size(), 259u);
  EXPECT_EQ(MakePath(name, kFileEntry, folder59.c_str()).text, CannotCreateFile(name));
  // A folder entry's final slash counts as well.
  const std::string folderName(199, 'd');
  EXPECT_EQ(MakePath(folderName + "/", kFolderEntry, folder58.c_str()).code, 0);
  EXPECT_EQ(MakePath(folderName + "/", kFolderEntry, folder59.c_str()).text,
            CannotCreateFolder(folderName + "/"));
  // "." components do not count: they are not part of the path.
  EXPECT_EQ(MakePath("./" + name, kFileEntry, folder58.c_str()).code, 0);
  EXPECT_EQ(std::string(MemberPath), folder58 + "\\" + name);
  EXPECT_EQ(MakePath("./" + name, kFileEntry, folder59.c_str()).text, CannotCreateFile("./" + name));
  // A target folder that ends in a slash gets no second one.
  EXPECT_EQ(MakePath(name, kFileEntry, (folder58 + "\\").c_str()).code, 0);
  EXPECT_EQ(MakePath(name, kFileEntry, (folder58 + "/").c_str()).code, 0);
  EXPECT_EQ(std::string(MemberPath), folder58 + "\\" + name);
}

// Names written on a double-byte system, checked as that system's code page reads
// them: a second byte 0x5C or 0x7C belongs to its character, never a separator or a
// refused '|'. The same bytes on a single-byte code page keep their old meaning.
TEST(TargetPath, DoubleByteNamesStepByCharacter) {
  // Code page 932: ソ 83 5C, フ 83 74, ト 83 67, レ 83 8C, ポ 83 7C, ー 81 5B, 表 95 5C.
  const std::string so = "\x83\x5C", software = so + "\x83\x74\x83\x67", report = "\x83\x8C\x83\x7C\x81\x5B\x83\x67";
  // Code page 950: 功 A5 5C, 四 A5 7C.
  const std::string gong = "\xA5\x5C", si = "\xA5\x7C";
  struct Case {
    int codePage;
    std::string name;
    int kind;
    std::string result;  // the target path, or "" when refused
    std::vector<std::string> made;
  };
  const std::vector<Case> cases = {
      {932, software + "/a.txt", kFileEntry, "C:\\Out\\" + software + "\\a.txt",
       {"mkdir C:\\Out", "mkdir C:\\Out\\" + software}},
      {932, report + ".txt", kFileEntry, "C:\\Out\\" + report + ".txt", {"mkdir C:\\Out"}},
      {932, so, kFileEntry, "C:\\Out\\" + so, {"mkdir C:\\Out"}},
      {932, "./" + so + ".txt", kFileEntry, "C:\\Out\\" + so + ".txt", {"mkdir C:\\Out"}},
      {932, "\x95\x5C/" + so + "/", kFolderEntry, "",
       {"mkdir C:\\Out", "mkdir C:\\Out\\\x95\x5C", "mkdir C:\\Out\\\x95\x5C\\" + so}},
      {950, gong + "/" + si + ".txt", kFileEntry, "C:\\Out\\" + gong + "\\" + si + ".txt",
       {"mkdir C:\\Out", "mkdir C:\\Out\\" + gong}},
      // Climbing names, devices, streams and broken characters are still refused.
      {932, so + "/../../a.txt", kFileEntry, "", {}},
      {932, "../" + so + ".txt", kFileEntry, "", {}},
      {932, so + "/..", kFileEntry, "", {}},
      {932, so + "/CON", kFileEntry, "", {}},
      {932, so + ":stream", kFileEntry, "", {}},
      {932, so + "|x", kFileEntry, "", {}},
      {932, report + ".", kFileEntry, "", {}},
      {932, "\x83", kFileEntry, "", {}},              // a lead byte at the very end
      {932, "a\x83", kFileEntry, "", {}},
      {932, "\x83/b.txt", kFileEntry, "", {}},        // a lead byte before a slash
      {932, "\x83..", kFileEntry, "", {}},
      {932, "\x83/../", kFolderEntry, "", {}},
      {950, "a\xA5", kFileEntry, "", {}},
      // On a single-byte code page the same bytes are what they were.
      {0, report + ".txt", kFileEntry, "", {}},
      {0, software + "/a.txt", kFileEntry, "C:\\Out\\\x83\\\x83\x74\x83\x67\\a.txt",
       {"mkdir C:\\Out", "mkdir C:\\Out\\\x83", "mkdir C:\\Out\\\x83\\\x83\x74\x83\x67"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code page " + std::to_string(c.codePage) + ": " + c.name);
    const Outcome outcome = MakePath(c.name, c.kind, "C:\\Out", c.codePage);
    const bool refused = c.kind == kFileEntry ? c.result.empty() : c.made.empty();
    if (refused) {
      EXPECT_EQ(outcome.text, c.kind == kFileEntry ? CannotCreateFile(c.name) : CannotCreateFolder(c.name));
    } else {
      EXPECT_EQ(outcome.code, 0) << outcome.text;
      if (c.kind == kFileEntry) {
        EXPECT_EQ(std::string(MemberPath), c.result);
      }
    }
    EXPECT_EQ(host_io::log, c.made);
  }
}

TEST(MakeFolderChain, CreatesEachMissingFolderInOrder) {
  struct Case {
    const char* target;
    const char* name;
    int kind;
    std::vector<std::string> made;
  };
  const std::vector<Case> cases = {
      {"C:\\Out", "docs/guide/a.txt", kFileEntry,
       {"mkdir C:\\Out", "mkdir C:\\Out\\docs", "mkdir C:\\Out\\docs\\guide"}},
      {"C:\\Out", "/docs/", kFolderEntry, {"mkdir C:\\Out", "mkdir C:\\Out\\docs"}},
      {"C:\\Out", "/", kFolderEntry, {"mkdir C:\\Out"}},   // a lone slash: the target folder
      {"C:\\Out\\", "a.txt", kFileEntry, {"mkdir C:\\Out"}},
      {"C:\\", "a/b.txt", kFileEntry, {"mkdir C:\\a"}},     // the drive is never created
      {"C:/Out/", "x/", kFolderEntry, {"mkdir C:\\Out", "mkdir C:\\Out\\x"}},
      // "./" names the target folder itself, as bsdtar writes it first
      {"C:\\Out", "./", kFolderEntry, {"mkdir C:\\Out"}},
      {"C:\\Out", "./sub/", kFolderEntry, {"mkdir C:\\Out", "mkdir C:\\Out\\sub"}},
      {"C:\\Out", "a/./b/", kFolderEntry, {"mkdir C:\\Out", "mkdir C:\\Out\\a", "mkdir C:\\Out\\a\\b"}},
  };
  for (const Case& c : cases) {
    Outcome outcome = MakePath(c.name, c.kind, c.target);
    EXPECT_EQ(outcome.code, 0) << c.name << ": " << outcome.text;
    EXPECT_EQ(host_io::log, c.made) << c.target << " + " << c.name;
  }
}

TEST(MakeFolderChain, NetworkPathsPassOverServerAndShare) {
  run_harness::Prepare({}, "\\\\server\\share\\Out");
  host_io::files[host_io::Key("\\\\server\\share")].folder = true;
  std::strcpy(MemberPath, "docs/a.txt");
  BuildTargetPath();
  MakeFolderChain(kFileEntry);
  EXPECT_EQ(host_io::log, (std::vector<std::string>{"mkdir \\\\server\\share\\Out",
                                                      "mkdir \\\\server\\share\\Out\\docs"}));
}

TEST(MakeFolderChain, ExistingFoldersAreLeftAlone) {
  Outcome first = MakePath("docs/", kFolderEntry);
  ASSERT_EQ(first.code, 0);
  // The same folder entry again creates nothing and shows nothing.
  host_io::log.clear();
  std::strcpy(MemberPath, "docs/");
  EXPECT_EQ(MakeFolderChain(kFolderEntry), 1);
  EXPECT_TRUE(host_io::log.empty());
}

TEST(MakeFolderChain, FailuresEndTheRun) {
  // A drive that does not exist: its letter alone.
  EXPECT_EQ(MakePath("a.txt", kFileEntry, "Q:\\Out").text,
            "Drive Q is not a valid drive, unzip operation cancelled.");
  // A folder whose parent is a file.
  run_harness::Prepare({});
  host_io::files[host_io::Key("C:\\Out")].folder = true;
  host_io::files[host_io::Key("C:\\Out\\docs")] = host_io::Entry();
  std::strcpy(MemberPath, "docs/deeper/a.txt");
  BuildTargetPath();
  try {
    MakeFolderChain(kFileEntry);
    FAIL() << "a folder under a file was made";
  } catch (const host_io::RunEnded& ended) {
    EXPECT_EQ(ended.text, CannotCreateFolder("C:\\Out\\docs\\deeper"));
  }
}

}  // namespace
