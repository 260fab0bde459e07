// Where the walk must end. The builder records where the archive's end record stands in
// the program's file; the walk reads the records in the order in which they stand and
// can be led astray by data that reads as records (a streaming writer's member whose data
// opens with what looks like an empty member's descriptor and a record). Ending anywhere
// but at the recorded end record, it has misread the archive.
#pragma once
#include <stdint.h>

// The end record's offset in the program's file for an archive in one piece, as the
// ParameterBlock names it (checked at start-up to hold an end record or a digital
// signature record); 0 when the walk's end is not checked: a spanned set, or an offset
// of 0. Set at start-up.
extern uint32_t CarriedEndRecordOffset;

// The 18 bytes after the signature of the record that ends the walk.
constexpr uint32_t kEndRecordSize = 18;

// Whether the record that ends the walk, whose signature stands at `at` in the program's
// file, is the one at `carried`: the offset lies within it, from its signature to its
// end, or, for a digital signature record (its 2-byte size, then that many bytes), right
// after it, where the end record follows. A packer that takes the last bytes of an end
// record's signature in the file may find them in the end record's own fields or
// comment, or in a digital signature's bytes.
// record holds the kEndRecordSize bytes after the signature.
bool WalkEndsAtCarriedEnd(uint32_t at, bool digitalSignature, const uint8_t* record, uint32_t carried);
