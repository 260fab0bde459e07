// Splitting a ZIP archive into the volumes of a spanned set, in the form the stub
// reads: only member data runs on from one disk to the next. A record signature or a
// local header that does not fit whole at a disk's end starts again at the next disk;
// the bytes of it that fit stay at the old disk's end, where the stub drops them. A
// member's name, extra field and encryption header lie on the disk of its local
// header, its data descriptor whole on one disk, and a folder entry's data with its
// header.
#pragma once
#include <vector>

#include "tools/sfxpack/bytes.h"

struct SpannedArchive {
  std::vector<Bytes> volumes;      // the archive's bytes on each disk, in disk order
  uint32_t totalUncompressedSize;  // sum over the central directory
};

// Splits zip (an ordinary archive that begins at its own offset 0) into volumes of at
// most volumeSize bytes. Disk 1's volume begins with the spanning marker. The central
// directory's records are kept whole and point at each member's disk and offset, the
// offsets on disk 1 counted from firstVolumeStart (where disk 1's volume begins in its
// file); the end record names the last disk. Throws std::runtime_error for an archive
// it cannot read and for a volume size too small for a record that must lie on one disk.
//
// descriptorCut says where a data descriptor goes that does not fit after its member's
// last data byte: with kDescriptorWithLastByte that byte moves to the next disk with the
// descriptor; with 0 to 15 the data ends the disk followed by that many of the
// descriptor's bytes, and its other bytes begin the next disk (0: the descriptor starts
// the next disk, as other spanning tools write it), also for a member without data
// (an empty member from a streaming writer): there the disk ends after its name, extra
// field or encryption header. With kDescriptorWithLastByte such a member's descriptor
// stays with its local header.
constexpr int kDescriptorWithLastByte = -1;
SpannedArchive SplitArchive(const Bytes& zip, uint32_t volumeSize, uint32_t firstVolumeStart = 0,
                            int descriptorCut = kDescriptorWithLastByte);
