// Where the command run after extraction may be looked for: a full path as it
// stands, a bare name in the current folder and on the system's search path, a
// relative path only inside the current folder, and nothing that climbs out.
#include <gtest/gtest.h>

#include <string>

#include "core/command_file.h"

namespace {

TEST(ClassifyCommandFile, FromTheFormOfThePath) {
  const struct {
    const char* command;
    int kind;
  } cases[] = {
      {"C:\\Program Files\\Tool\\setup.exe", kCommandFullPath},
      {"c:/tools/setup.exe", kCommandFullPath},
      {"\\\\server\\share\\setup.exe", kCommandFullPath},
      {"//server/share/setup.exe", kCommandFullPath},
      {"setup.exe", kCommandBareName},
      {"readme.txt", kCommandBareName},
      {"notepad", kCommandBareName},
      {"my setup.exe", kCommandBareName},
      {"bin\\setup.exe", kCommandInCurrentFolder},
      {"bin/tools/setup.exe", kCommandInCurrentFolder},
      {".\\setup.exe", kCommandInCurrentFolder},
      {"./.\\bin\\setup.exe", kCommandInCurrentFolder},
      {"bin\\..\\setup.exe", kCommandRefused},   // read as a step up, whatever follows
      {"..\\setup.exe", kCommandRefused},
      {"../setup.exe", kCommandRefused},
      {".\\..\\setup.exe", kCommandRefused},
      {"bin\\...\\setup.exe", kCommandRefused},
      {"bin\\.. \\setup.exe", kCommandRefused},
      {"\\setup.exe", kCommandRefused},          // the root of the current drive
      {"/setup.exe", kCommandRefused},
      {"D:setup.exe", kCommandRefused},          // relative to drive D's own folder
      {"C:", kCommandRefused},
      {"setup.exe:stream", kCommandRefused},
      {"set*.exe", kCommandRefused},
      {"CON", kCommandRefused},
      {"bin\\nul.exe", kCommandRefused},
      {".\\", kCommandRefused},
      {".", kCommandRefused},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyCommandFile(c.command), c.kind) << c.command;
}

TEST(SkipCurrentFolderPrefix, DropsEveryLeadingDotSlash) {
  EXPECT_EQ(std::string(SkipCurrentFolderPrefix(".\\./bin\\setup.exe")), "bin\\setup.exe");
  EXPECT_EQ(std::string(SkipCurrentFolderPrefix("..\\setup.exe")), "..\\setup.exe");
  EXPECT_EQ(std::string(SkipCurrentFolderPrefix(".setup.exe")), ".setup.exe");
}

}  // namespace
