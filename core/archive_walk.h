// The walk over the archive's records, strictly in the order in which they stand,
// from the first local file header to the end record. No offset stored in the
// archive is used.
#pragma once
#include <stdint.h>

// Names longer than this are refused.
constexpr uint16_t kMaxNameLength = 200;

// Seeks to the archive's start (the header length) and walks it; a seek that does
// not get there ends the run with "I/O error on file. ...". A spanned set first
// mounts disk 1; in a set of .ZIP volumes the archive begins at offset 0 of disk 1's
// .ZIP file and no seek is made.
void WalkArchiveFromStart();

// Walks from the current position: each local file header goes to
// ProcessLocalHeader, central directory records are stepped over, and the end
// record (or the digital signature record) ends the walk; in one piece it must be the
// one the program carries (CarriedEndRecordOffset), or the run ends with "Zip file is
// damaged, ...". A temporary spanning marker is passed over; anything else ends the run
// with "Invalid ZIP header. ...".
// In a spanned set a short signature read goes on at the next volume, the first
// central directory record ends the walk, and every 4 bytes that begin no member or
// end record are passed over.
void WalkArchive();

// Reads a name field of length bytes (at most 200) into buffer and ends it with a NUL.
void ReadNameField(uint16_t length, char* buffer);
