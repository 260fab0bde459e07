// MS-DOS dates and times as ZIP members carry them: time bits 0-4 seconds / 2,
// 5-10 minutes, 11-15 hours; date bits 0-4 day, 5-8 month, 9-15 years since 1980.
#pragma once
#include <stdint.h>

// Seconds above 59 (field above 29) become 58, minutes above 59 become 59, hours
// above 23 become 23.
uint16_t ClampDosTime(uint16_t time);

// Day 0 becomes 1; month 0 becomes 1 and months above 12 become 12; the year is kept.
uint16_t ClampDosDate(uint16_t date);

// Whether a date names a real day (not 30 February or 31 April): only such a date
// converts to a file time.
int DosDateIsReal(uint16_t date);
