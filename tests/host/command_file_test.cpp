// Where the command run after extraction is looked for: a path that names its own
// place as it stands, a bare name in the current folder and on the system's search
// path, any other relative path from the current folder only.
#include <gtest/gtest.h>

#include <string>

#include "core/command_file.h"
#include "tests/host/host_platform.h"

namespace {

TEST(ClassifyCommandFile, FromTheFormOfThePath) {
  const struct {
    const char* command;
    int kind;
    int codePage;
  } cases[] = {
      {"C:\\Program Files\\Tool\\setup.exe", kCommandFullPath, 0},
      {"c:/tools/setup.exe", kCommandFullPath, 0},
      {"\\\\server\\share\\setup.exe", kCommandFullPath, 0},
      {"//server/share/setup.exe", kCommandFullPath, 0},
      {"\\setup\\install.exe", kCommandFullPath, 0},   // the root of the current drive
      {"/setup.exe", kCommandFullPath, 0},
      {"D:setup.exe", kCommandFullPath, 0},            // relative to drive D's own folder
      {"C:", kCommandFullPath, 0},
      {"setup.exe", kCommandBareName, 0},
      {"readme.txt", kCommandBareName, 0},
      {"notepad", kCommandBareName, 0},
      {"my setup.exe", kCommandBareName, 0},
      {"bin\\setup.exe", kCommandRelativePath, 0},
      {"bin/tools/setup.exe", kCommandRelativePath, 0},
      {".\\setup.exe", kCommandRelativePath, 0},
      {"..\\setup.exe", kCommandRelativePath, 0},
      {"../setup.exe", kCommandRelativePath, 0},
      {"bin\\..\\..\\setup.exe", kCommandRelativePath, 0},
      {"setup.exe:stream", kCommandRelativePath, 0},
      // "ソフト.exe" in code page 932: the second byte of ソ is 0x5C.
      {"\x83\x5C\x83\x74\x83\x67.exe", kCommandBareName, 932},
      {"\x83\x5C\x83\x74\x83\x67.exe", kCommandRelativePath, 0},
      {"\x83\x5C\\setup.exe", kCommandRelativePath, 932},
  };
  for (const auto& c : cases) {
    host_io::Reset({});
    host_io::code_page = c.codePage;
    EXPECT_EQ(ClassifyCommandFile(c.command), c.kind) << c.command << " on code page " << c.codePage;
  }
}

TEST(RelativeCommandPath, StartsFromTheCurrentFolder) {
  host_io::Reset({});
  const struct {
    const char* command;
    const char* path;
  } cases[] = {
      {"bin\\setup.exe", ".\\bin\\setup.exe"},
      {"bin/setup.exe", ".\\bin/setup.exe"},
      {".\\setup.exe", ".\\setup.exe"},
      {"./setup.exe", "./setup.exe"},
      {"..\\setup.exe", "..\\setup.exe"},
      {"...\\setup.exe", ".\\...\\setup.exe"},
      {".hidden\\setup.exe", ".\\.hidden\\setup.exe"},
  };
  for (const auto& c : cases) {
    char path[64];
    ASSERT_EQ(RelativeCommandPath(c.command, path, sizeof path), 1) << c.command;
    EXPECT_STREQ(path, c.path) << c.command;
  }
  char small[8];
  EXPECT_EQ(RelativeCommandPath("bin\\setup.exe", small, sizeof small), 0);
}

}  // namespace
