// Trailing-slash rules and the last-component replacement.
#include <gtest/gtest.h>

#include <string>

#include "core/path_rules.h"

namespace {

// Each case pairs a path given to the call with the exact string the buffer must hold afterwards.
struct PathCase {
  const char* before;
  const char* after;
};

TEST(TrimTrailingSlash, RemovesOneFinalBackslashOnly) {
  // The cases expect one final backslash to be removed ("ab\" becomes "ab"), but "a\", the drive
  // root "C:\", a doubled final backslash and a final '/' all stay unchanged, as does the empty
  // path.
  const PathCase cases[] = {
      {"C:\\Data\\", "C:\\Data"}, {"C:\\", "C:\\"},         {"a\\", "a\\"},
      {"ab\\", "ab"},             {"C:\\Data\\\\", "C:\\Data\\\\"},
      {"C:\\Data/", "C:\\Data/"}, {"C:\\Data", "C:\\Data"}, {"", ""},
  };
  for (const PathCase& c : cases) {
    char path[32] = {};
    // std::string::copy writes no terminator; the zero-filled buffer supplies it, and copying at
    // most 31 bytes keeps the last byte zero.
    std::string(c.before).copy(path, sizeof path - 1);
    TrimTrailingSlash(path);
    EXPECT_STREQ(path, c.after) << "before: " << c.before;
  }
}

TEST(AppendSlash, AddsBackslashUnlessOneEndsThePath) {
  // A final '/' counts as an ending slash here, so nothing is added to it, and an empty path
  // becomes a lone backslash.
  const PathCase cases[] = {
      {"C:\\Data", "C:\\Data\\"}, {"C:\\Data/", "C:\\Data/"}, {"C:\\Data\\", "C:\\Data\\"},
      {"", "\\"},                 {"x", "x\\"},
  };
  for (const PathCase& c : cases) {
    char path[32] = {};
    std::string(c.before).copy(path, sizeof path - 1);
    AppendSlash(path);
    EXPECT_STREQ(path, c.after) << "before: " << c.before;
  }
}

// Each row gives the buffer size the call is told, whether it must report a replacement (1) or not
// (0), and the path that must result; on 0 the path stays as it was.
TEST(ReplaceLastComponent, ReplacesWhenItFits) {
  const struct {
    const char* before;
    const char* name;
    unsigned size;
    int replaced;
    const char* after;
  } cases[] = {
      {"C:\\PROGRA~1\\SETUP~1.EXE", "Setup Program.exe", 64, 1, "C:\\PROGRA~1\\Setup Program.exe"},
      {"C:/dir/OLD.EXE", "new.exe", 64, 1, "C:/dir/new.exe"},
      {"\\NAME.EXE", "Long.exe", 64, 1, "Long.exe"},   // index 0 is never a separator
      {"NAME.EXE", "Long.exe", 64, 1, "Long.exe"},
      // "C:\a\" (5) + "exact.exe" (9) + NUL = 15 bytes.
      {"C:\\a\\X.EXE", "exact.exe", 15, 1, "C:\\a\\exact.exe"},
      {"C:\\a\\X.EXE", "toolong.exe", 15, 0, "C:\\a\\X.EXE"},
  };
  for (const auto& c : cases) {
    char path[80];
    // The '#' fill makes any byte written past the stated size visible to the last check of the
    // loop.
    for (char& b : path) b = '#';
    std::string(c.before).copy(path, sizeof path);
    // The buffer is not zeroed, so the terminator after the copied text has to be placed by hand.
    path[std::string(c.before).size()] = '\0';
    EXPECT_EQ(ReplaceLastComponent(path, c.size, c.name), c.replaced) << c.before;
    EXPECT_STREQ(path, c.after) << c.before;
    // path[c.size] is the first byte outside the size the call was given, for example path[15] in
    // the two 15-byte cases.
    EXPECT_EQ(path[c.size], '#') << "wrote past the buffer: " << c.before;
  }
}

}  // namespace
