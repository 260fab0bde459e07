// Every input that a fuzz target over the program's file and its archive ever failed
// on is kept in tests/fuzz/regressions/<target>/ and replayed here through the target's
// own run and checks (tests/fuzz/fuzz_inputs.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_inputs.h"

namespace {

using Runner = std::string (*)(const uint8_t*, size_t);

int ReplayFolder(const std::string& name, Runner run) {
  int replayed = 0;
  const std::filesystem::path folder = std::filesystem::path(FUZZ_REGRESSIONS_DIR) / name;
  if (!std::filesystem::exists(folder)) return 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_LE(input.size(), 4096u) << entry.path() << ": regression inputs stay small";
    EXPECT_EQ(run(input.data(), input.size()), "") << entry.path();
    ++replayed;
  }
  return replayed;
}

TEST(FuzzRegressions, EveryKeptInputPassesItsTargetsChecks) {
  const struct {
    const char* folder;
    Runner run;
  } targets[] = {
      {"archive_run", fuzz_inputs::RunArchiveInput},
      {"spanned_run", fuzz_inputs::RunSpannedInput},
      {"startup", fuzz_inputs::RunStartupInput},
  };
  int replayed = 0;
  for (const auto& target : targets) replayed += ReplayFolder(target.folder, target.run);
  EXPECT_GT(replayed, 0) << "no kept inputs under " << FUZZ_REGRESSIONS_DIR;
}

}  // namespace
