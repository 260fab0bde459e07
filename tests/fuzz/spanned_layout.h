// The same records in one piece and as the volumes of a spanned set, for the spanned
// fuzz target's comparison of the two runs: the set is split only where its rules let a
// disk end, so the run over the volumes must end as the run over the one piece does.
#pragma once
#include <cstddef>
#include <vector>

#include "tests/fuzz/reference_reader.h"

namespace spanned_layout {

using reference_reader::Bytes;

struct Set {
  Bytes onePiece;              // the records, then an end record
  std::vector<Bytes> volumes;  // the spanning marker and the same bytes over the disks
};

// The members and markers that the reading of `archive` finds whole before any other
// record, in one piece and over the disks, and a file that ends the run because it
// leaves its sizes to its data descriptor, with its data and descriptor. Each disk ends
// at the first byte at or after a wanted cut (a position in the stream of the volumes'
// bytes, the marker's included) where the rules let it end: a record signature, a local header with its name, extra
// field and encryption header (a folder entry's data too) and the end record each lie
// whole on one disk, where the bytes of them that a disk's end cuts short of a first
// read (4 or 26 bytes) stay behind to be dropped; member data and data descriptors run
// on anywhere. No disk is empty.
Set Split(const Bytes& archive, const reference_reader::Reading& reading, std::vector<size_t> cuts);

}  // namespace spanned_layout
