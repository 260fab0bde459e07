// Writing the current member to its output file.
#pragma once

constexpr int kMethodStored = 0;
constexpr int kMethodDeflated = 8;

// Creates the file at MemberPath (the target path), copies a stored member or
// inflates a deflated one into it, sets its times from the member's DOS date and
// time and closes it; the CRC-32 of what it wrote is left in the extraction state's
// CRC register for CheckMemberCrc. Returns only when the member was written; a file
// that cannot be created, an unsupported method with data, a read or write failure and
// an abort end the run. The archive stands at the member's data (after its encryption
// header).
void ExtractMember();

// Compares the CRC-32 of the member just written with the member's; a mismatch ends
// the run with the "Bad CRC" box. The file stays on disk as written.
void CheckMemberCrc();

// Sets the output file's times from the member's DOS date and time, clamped; a date
// that names no real day leaves the times as they are.
void StampOutputFile();
