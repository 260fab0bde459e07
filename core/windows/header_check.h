// Opening the program's own file and checking the CRC-32 of its header region.
#pragma once
#include <stdint.h>

// Opens ProgramPath for reading as the ArchiveFile; returns 0. A file that
// cannot be opened ends in HeaderCorrupt.
int OpenSelf();

// Reads the first headerLength bytes of the ArchiveFile into memory and checks
// them against expectedCrc (core/header_check.h); returns 0 when they pass,
// ends in HeaderCorrupt otherwise. Leaves the file position at headerLength.
int CheckHeaderCrc(uint32_t headerLength, uint32_t expectedCrc, const volatile uint8_t* marker);
