// The header check on a copy of the file's header region: no file or memory
// calls here, so the stub and the host tests share it.
#pragma once
#include <stdint.h>

// The offset of the PE section table: the PE header's offset, read from offset
// 60 of the file's first bytes, plus 248. The caller makes sure 64 bytes exist.
uint32_t SectionTableOffset(const uint8_t* fileStart);

// Checks a copy of the first headerLength bytes of the file against the stored
// header CRC-32. bytesRead is what the read into the copy returned (0xFFFFFFFF
// for a read error). Finds the first occurrence of the 8 marker bytes, zeroes
// the CRC field after it (in the copy) and runs the CRC register from offset 0,
// or from the section table when optionFlags carry kOptionCrcFromSectionTable;
// the complemented CRC-32 stays in the register. Reads and writes only inside
// the copy.
// Returns 0 when the copy passes and 1 when the header counts as corrupt: a
// short read, a header length below 8, no marker, a parameter block that does
// not end inside the header region, a section table outside it (with the
// option), or a CRC-32 other than expectedCrc.
int VerifyHeaderCopy(uint8_t* copy, uint32_t bytesRead, uint32_t headerLength, uint32_t expectedCrc,
                     const volatile uint8_t* marker, uint32_t optionFlags);
