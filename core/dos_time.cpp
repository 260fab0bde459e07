/*
 * Pulls DOS time and date fields out into range bit field by bit field and tests whether a date is
 * a real calendar day; the year field is never altered.
 */
#include "core/dos_time.h"

namespace {

uint16_t Field(uint16_t value, int shift, uint16_t mask) {
  return static_cast<uint16_t>((value >> shift) & mask);
}

uint16_t WithField(uint16_t value, int shift, uint16_t mask, uint16_t field) {
  // Clears the field's bits before ORing the new value in; every caller passes a value that fits
  // mask, so nothing spills into the next field.
  return static_cast<uint16_t>((value & ~(mask << shift)) | (field << shift));
}

bool IsLeapYear(uint32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

uint16_t ClampDosTime(uint16_t time) {
  if (Field(time, 0, 0x1F) > 29) time = WithField(time, 0, 0x1F, 29);
  if (Field(time, 5, 0x3F) > 59) time = WithField(time, 5, 0x3F, 59);
  if (Field(time, 11, 0x1F) > 23) time = WithField(time, 11, 0x1F, 23);
  return time;
}

uint16_t ClampDosDate(uint16_t date) {
  if (Field(date, 0, 0x1F) == 0) date = WithField(date, 0, 0x1F, 1);
  const uint16_t month = Field(date, 5, 0x0F);
  if (month == 0) date = WithField(date, 5, 0x0F, 1);
  if (month > 12) date = WithField(date, 5, 0x0F, 12);
  return date;
}

int DosDateIsReal(uint16_t date) {
  static const uint8_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const uint32_t day = Field(date, 0, 0x1F);
  const uint32_t month = Field(date, 5, 0x0F);
  const uint32_t year = 1980 + Field(date, 9, 0x7F);
  if (day == 0 || month == 0 || month > 12) return 0;
  uint32_t days = kDaysInMonth[month - 1];
  // Example: 29 February 2000 is real because 2000 divides by 400, while 29 February 2100,
  // reachable since the year runs to 1980 + 127, is not.
  if (month == 2 && IsLeapYear(year)) ++days;
  return day <= days ? 1 : 0;
}
