// The walk of the configuration block into the eight ConfigurationStrings.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/configuration.h"
#include "decoder/inflate.h"
#include "tests/host/host_platform.h"
#include "tests/support/raw_deflate.h"

namespace {

// Destinations with canaries behind each buffer's room.
struct Buffers {
  // The canary for targetFolder starts only after its room, at index 264. The other buffers get
  // '#' from index 1 on, so any byte written past a copied string's NUL shows up.
  char targetFolder[264 + 8];
  char command[257 + 8];
  char commandArguments[257 + 8];
  char caption[65 + 8];
  char aboutText[516 + 8];
  char infoText[512 + 8];
  // The value 1 is a marker that no allocation returns. It lets a test tell a slot left untouched
  // from one set to null or to allocated text.
  char* prePrompt = reinterpret_cast<char*>(1);  // "untouched" marker

  Buffers() {
    for (char* b : {targetFolder, command, commandArguments, caption, aboutText, infoText}) {
      b[0] = '\0';
    }
    FillCanary(targetFolder, 264, sizeof targetFolder);
    FillCanary(command, 1, sizeof command);
    FillCanary(commandArguments, 1, sizeof commandArguments);
    FillCanary(caption, 1, sizeof caption);
    FillCanary(aboutText, 1, sizeof aboutText);
    FillCanary(infoText, 1, sizeof infoText);
  }
  // The destructor frees only when the walk replaced the marker. A null pointer passed to free
  // does nothing.
  ~Buffers() {
    if (prePrompt != reinterpret_cast<char*>(1)) std::free(prePrompt);
  }
  static void FillCanary(char* b, size_t from, size_t size) {
    for (size_t i = from; i < size; ++i) b[i] = '#';
  }
  ConfigurationDestinations To(int useCaption) {
    return {targetFolder, command, commandArguments, &prePrompt, caption, aboutText, infoText,
            useCaption};
  }
  // Only the first byte of each buffer is checked. Tests use this to show that a refused block
  // copied nothing.
  bool AllEmpty() const {
    return !targetFolder[0] && !command[0] && !commandArguments[0] && !caption[0] &&
           !aboutText[0] && !infoText[0];
  }
};

// Eight strings back to back, each with its NUL.
std::string Block(const std::vector<std::string>& strings) {
  // For example, {"a", "bc"} gives "a\0bc\0", five bytes.
  std::string text;
  for (const std::string& s : strings) {
    text += s;
    text.push_back('\0');
  }
  return text;
}

// String 3 is never copied to any destination, and the padding tests below rely on that.
std::vector<std::string> Sample() {
  return {"C:\\Target", "setup.exe", "/quiet", "anything at all", "Read the licence?",
          "My Caption", "About this package", "Info text"};
}

// The decoder's window, which start-up allocates in the stub.
void EnsureWindow() {
  // The window is static so it outlives every test. It is installed only while InflateWindow is
  // null, so a window already set stays.
  static uint8_t window[kWindowAllocation];
  if (InflateWindow == nullptr) InflateWindow = window;
}

ConfigurationResult Take(const std::string& text, Buffers& b, int useCaption) {
  // The value -1 lets every allocation succeed. It is set again because the out-of-memory test
  // changes this switch.
  host_io::fail_allocation_after = -1;
  return TakeConfigurationStrings(text.data(), static_cast<uint32_t>(text.size()), b.To(useCaption));
}

std::vector<uint8_t> DeflateForWalk(const std::string& text) {
  // The window is installed first because UnpackConfiguration inflates through InflateWindow.
  EnsureWindow();
  return RawDeflate(std::string_view(text));
}

TEST(ConfigurationWalk, CopiesEachStringToItsBuffer) {
  Buffers b;
  // The strings land in block order: folder, command, arguments, then pre-prompt, caption, about
  // and info text, with string 3 skipped.
  ASSERT_EQ(Take(Block(Sample()), b, 1), kConfigurationTaken);
  EXPECT_STREQ(b.targetFolder, "C:\\Target");
  EXPECT_STREQ(b.command, "setup.exe");
  EXPECT_STREQ(b.commandArguments, "/quiet");
  ASSERT_NE(b.prePrompt, nullptr);
  EXPECT_STREQ(b.prePrompt, "Read the licence?");
  EXPECT_STREQ(b.caption, "My Caption");
  EXPECT_STREQ(b.aboutText, "About this package");
  EXPECT_STREQ(b.infoText, "Info text");
}

// With useCaption 0 the caption stays empty, even when string 5 is longer than its room. An empty
// pre-prompt leaves the slot null rather than pointing at an empty allocation.
TEST(ConfigurationWalk, CaptionOnlyWithItsOptionAndEmptyPrePromptIsNone) {
  std::vector<std::string> strings = Sample();
  strings[4] = "";
  strings[5] = std::string(100, 'c');  // too long for the caption, but not kept
  Buffers b;
  ASSERT_EQ(Take(Block(strings), b, 0), kConfigurationTaken);
  EXPECT_STREQ(b.caption, "");
  EXPECT_EQ(b.prePrompt, nullptr);
  EXPECT_STREQ(b.infoText, "Info text");
}

// The largest accepted lengths are 260 for the folder, 256 for the command and arguments, 513 for
// the pre-prompt, 64 for the caption, 515 for the about text and 511 for the info text, each plus
// its NUL. String 3 may be any length, and bytes after the eighth NUL are ignored.
TEST(ConfigurationWalk, AcceptsStringsThatFillTheirRoomAndIgnoresTrailingBytes) {
  std::vector<std::string> strings = {std::string(260, 'f'), std::string(256, 'c'),
                                      std::string(256, 'a'), std::string(3000, 'x'),
                                      std::string(513, 'p'), std::string(64, 't'),
                                      std::string(515, 'b'), std::string(511, 'i')};
  Buffers b;
  ASSERT_EQ(Take(Block(strings) + "trailing", b, 1), kConfigurationTaken);
  EXPECT_EQ(std::string(b.targetFolder), strings[0]);
  EXPECT_EQ(std::string(b.command), strings[1]);
  EXPECT_EQ(std::string(b.commandArguments), strings[2]);
  EXPECT_EQ(std::string(b.prePrompt), strings[4]);
  EXPECT_EQ(std::string(b.caption), strings[5]);
  EXPECT_EQ(std::string(b.aboutText), strings[6]);
  EXPECT_EQ(std::string(b.infoText), strings[7]);
  EXPECT_EQ(b.command[257], '#');
  EXPECT_EQ(b.infoText[512], '#');
}

// Each case is one character past a limit, or a block without eight NUL-ended strings. Each gives
// kConfigurationCorrupt with every buffer still empty and the marker kept, so nothing is written
// before the refusal.
TEST(ConfigurationWalk, RefusesShortBlocksAndOverlongStringsWithoutWriting) {
  struct Case {
    const char* what;
    int string;            // index to lengthen, or -1
    size_t length;
    size_t dropStrings;    // strings removed from the end
    bool cutLastNul;
  } cases[] = {
      {"empty block", -1, 0, 8, false},
      {"seven strings", -1, 0, 1, false},
      {"last string without its NUL", -1, 0, 0, true},
      {"folder of 261 characters", 0, 261, 0, false},
      {"command of 257 characters", 1, 257, 0, false},
      {"arguments of 257 characters", 2, 257, 0, false},
      {"pre-prompt of 514 characters", 4, 514, 0, false},
      {"caption of 65 characters", 5, 65, 0, false},
      {"about text of 516 characters", 6, 516, 0, false},
      {"info text of 512 characters", 7, 512, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> strings = Sample();
    if (c.string >= 0) strings[c.string] = std::string(c.length, 'z');
    // A dropStrings of 8 empties the vector, so Block returns an empty text.
    strings.resize(strings.size() - c.dropStrings);
    std::string text = Block(strings);
    if (c.cutLastNul) text.pop_back();
    Buffers b;
    EXPECT_EQ(Take(text, b, 1), kConfigurationCorrupt) << c.what;
    EXPECT_TRUE(b.AllEmpty()) << c.what;
    EXPECT_EQ(b.prePrompt, reinterpret_cast<char*>(1)) << c.what;
  }
}

TEST(ConfigurationWalk, PrePromptWithoutMemoryIsReported) {
  Buffers b;
  std::string text = Block(Sample());
  // A value of 0 makes the next allocation fail. The walk then reports kConfigurationOutOfMemory
  // and leaves the pre-prompt slot holding its marker.
  host_io::fail_allocation_after = 0;
  EXPECT_EQ(TakeConfigurationStrings(text.data(), static_cast<uint32_t>(text.size()), b.To(1)),
            kConfigurationOutOfMemory);
  host_io::fail_allocation_after = -1;
  EXPECT_EQ(b.prePrompt, reinterpret_cast<char*>(1));
}

TEST(UnpackConfiguration, InflatesAndTakesTheStrings) {
  std::vector<uint8_t> block = DeflateForWalk(Block(Sample()));
  Buffers b;
  host_io::fail_allocation_after = -1;
  ASSERT_EQ(UnpackConfiguration(block.data(), static_cast<uint32_t>(block.size()), b.To(1)),
            kConfigurationTaken);
  EXPECT_STREQ(b.targetFolder, "C:\\Target");
  EXPECT_STREQ(b.infoText, "Info text");
}

TEST(UnpackConfiguration, TakesExactly4100InflatedBytesAndRefusesMore) {
  // String 3 is read past, so it pads the block to any size.
  for (size_t total : {size_t{4100}, size_t{4101}, size_t{9000}}) {
    std::vector<std::string> strings = Sample();
    strings[3] = "";
    // String 3 is emptied first so that Block measures the other seven strings plus eight NULs. If
    // that comes to S bytes, string 3 gets total minus S 'x' characters.
    strings[3] = std::string(total - Block(strings).size(), 'x');
    ASSERT_EQ(Block(strings).size(), total);
    std::vector<uint8_t> block = DeflateForWalk(Block(strings));
    Buffers b;
    host_io::fail_allocation_after = -1;
    ConfigurationResult result =
        UnpackConfiguration(block.data(), static_cast<uint32_t>(block.size()), b.To(1));
    // 4100 inflated bytes are accepted, while 4101 or 9000 are refused and copy nothing.
    EXPECT_EQ(result, total <= 4100 ? kConfigurationTaken : kConfigurationCorrupt) << total;
    EXPECT_EQ(b.AllEmpty(), total > 4100) << total;
  }
}

TEST(UnpackConfiguration, RefusesBlocksLongerThanTheWorkBuffer) {
  // The 1257 zero bytes are refused on their length, leaving every destination empty.
  std::vector<uint8_t> block(1257, 0);
  Buffers b;
  EXPECT_EQ(UnpackConfiguration(block.data(), 1257, b.To(1)), kConfigurationCorrupt);
  EXPECT_TRUE(b.AllEmpty());
}

TEST(UnpackConfiguration, RefusesDamagedStreams) {
  std::vector<uint8_t> block = DeflateForWalk(Block(Sample()));
  block.resize(block.size() / 2);   // the strings end early: fewer than eight
  Buffers b;
  EXPECT_EQ(UnpackConfiguration(block.data(), static_cast<uint32_t>(block.size()), b.To(1)),
            kConfigurationCorrupt);
}

}  // namespace
