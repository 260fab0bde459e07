// Writing the current member to its output file.
#pragma once

constexpr int kMethodStored = 0;
constexpr int kMethodDeflated = 8;

// Creates the file at MemberPath (the target path), copies a stored member or
// inflates a deflated one into it, sets its times from the member's DOS date and
// time, closes it and compares the CRC-32. Returns only when the member was written
// and its CRC-32 matched; a file that cannot be created, an unsupported method with
// data, a read or write failure, an abort and a CRC-32 mismatch end the run. The
// archive stands at the member's data (after its encryption header).
void ExtractMember();

// Sets the output file's times from the member's DOS date and time, clamped; a date
// that names no real day leaves the times as they are.
void StampOutputFile();
