// DOS dates and times of members: the clamps before conversion, and the dates that
// name no real day.
#include <gtest/gtest.h>

#include "core/dos_time.h"

namespace {

// Hours sit in bits 11 to 15, minutes in 5 to 10 and two-second steps in 0 to 4: Time(10, 20, 15)
// is 20480 + 640 + 15 = 21135, which is 10:20:30.
constexpr uint16_t Time(int hours, int minutes, int halfSeconds) {
  return static_cast<uint16_t>(hours << 11 | minutes << 5 | halfSeconds);
}
// Years since 1980 sit in bits 9 to 15, the month in 5 to 8 and the day in 0 to 4: Date(2000, 1,
// 1) is 10240 + 32 + 1 = 10273.
constexpr uint16_t Date(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

// Each field is lowered to its own largest value on its own; 0xFFFF holds 31 hours, 63 minutes and
// 31 steps.
TEST(DosTime, ClampsEachFieldToItsRange) {
  const struct {
    uint16_t in, out;
  } cases[] = {
      {0xFFFF, Time(23, 59, 29)},                 // 23:59:58
      {Time(10, 20, 15), Time(10, 20, 15)},
      {Time(24, 0, 0), Time(23, 0, 0)},
      {Time(25, 61, 30), Time(23, 59, 29)},
      {Time(0, 60, 0), Time(0, 59, 0)},
      {Time(0, 0, 30), Time(0, 0, 29)},
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampDosTime(c.in), c.out) << std::hex << c.in;
}

// A month or day of 0 is raised to 1 and a month past 12 is lowered to 12, but the day is not
// matched against its month.
TEST(DosDate, ClampsDayAndMonth) {
  const struct {
    uint16_t in, out;
  } cases[] = {
      {Date(2000, 0, 0), Date(2000, 1, 1)},
      {Date(2000, 13, 5), Date(2000, 12, 5)},
      {Date(2000, 15, 31), Date(2000, 12, 31)},
      {Date(2107, 6, 15), Date(2107, 6, 15)},
      {0, Date(1980, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampDosDate(c.in), c.out) << std::hex << c.in;
}

// The leap rule skips 2100 and keeps 2000, and months or days out of range are refused rather than
// clamped.
TEST(DosDate, OnlyRealDaysConvert) {
  const struct {
    uint16_t date;
    int real;
  } cases[] = {
      {Date(2024, 2, 29), 1}, {Date(2023, 2, 29), 0}, {Date(2000, 2, 29), 1},
      {Date(2100, 2, 29), 0}, {Date(2023, 2, 30), 0}, {Date(2023, 4, 31), 0},
      {Date(2023, 4, 30), 1}, {Date(2023, 12, 31), 1}, {Date(1980, 1, 1), 1},
      {Date(2023, 6, 0), 0},  {Date(2023, 0, 10), 0}, {Date(2023, 13, 1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DosDateIsReal(c.date), c.real) << std::hex << c.date;
}

}  // namespace
