// Bounded text copies and message formatting.
#include <gtest/gtest.h>

#include <string>

#include "core/text_format.h"

namespace {

TEST(CopyText, CutsToTheBufferAndSaysSo) {
  char buffer[8];
  // Fill with '#' so a later check can show that nothing past the copied text and its NUL was
  // written.
  for (char& b : buffer) b = '#';
  EXPECT_EQ(CopyText(buffer, 6, "abcde"), 1);
  EXPECT_STREQ(buffer, "abcde");
  // "abcdef" needs 7 bytes with its NUL, so it is cut to 5 characters and the 0 reports the cut.
  EXPECT_EQ(CopyText(buffer, 6, "abcdef"), 0);
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(buffer[6], '#');
  // A size of 1 leaves room only for the terminating NUL.
  EXPECT_EQ(CopyText(buffer, 1, "x"), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(FormatText, FormatsTheMessageDirectives) {
  char buffer[200];
  FormatText(buffer, sizeof buffer, "ZIP damaged: file %s: Bad CRC %08lx (should be %08lx).", "a.txt",
             0x1234abcdu, 0xBEEFu);
  EXPECT_STREQ(buffer, "ZIP damaged: file a.txt: Bad CRC 1234abcd (should be 0000beef).");
  FormatText(buffer, sizeof buffer, "Please insert disk %d in drive %s.", 3, "A:");
  EXPECT_STREQ(buffer, "Please insert disk 3 in drive A:.");
  // "%%" gives one percent sign, and the unknown "%q" is copied through as it stands.
  FormatText(buffer, sizeof buffer, "%d|%d|%u|100%%|%q", -42, 0, 4000000000u);
  EXPECT_STREQ(buffer, "-42|0|4000000000|100%|%q");
}

TEST(FormatText, StaysInsideTheBufferWhateverTheArgumentLength) {
  std::string longName(2000, 'n');
  char buffer[600];
  for (char& b : buffer) b = '#';
  uint32_t length = FormatText(buffer, 500, "Error writing to %s.  Possible cause: disk full.",
                               longName.c_str());
  // With a size of 500, at most 499 characters fit before the NUL, and that count is returned.
  EXPECT_EQ(length, 499u);
  EXPECT_EQ(buffer[499], '\0');
  EXPECT_EQ(buffer[500], '#');
  // "Error writing to " is 17 characters, so 482 characters of the name fit.
  EXPECT_EQ(std::string(buffer), "Error writing to " + longName.substr(0, 499 - 17));
}

}  // namespace
