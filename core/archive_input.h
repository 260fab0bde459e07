// Reading the archive's records and stepping over what is not read. Every step
// moves forward: no damaged size can lead back to a record already met.
#pragma once
#include <stdint.h>

// Reads a record of count bytes; fewer is a read error with the given code.
void ReadRecord(void* buffer, uint32_t count, int readErrorCode);

// Reads a record that may begin on the next disk of a spanned set: when fewer than
// count bytes arrive there, the next volume is mounted and the whole record is read
// again from its start (the old volume's bytes are dropped); fewer again is a read
// error with againCode. Outside a spanned set fewer is a read error with readErrorCode.
void ReadRecordAcrossVolumes(void* buffer, uint32_t count, int readErrorCode, int againCode);

// Reads count bytes that may run on over the next disks of a spanned set: what the
// current volume lacks is read from the start of the next one, after its prompt, and so
// on; each further disk must hold at least one byte of the rest. Fewer bytes (outside a
// spanned set, fewer than count) are a read error with the given code.
void ReadAcrossDisks(void* buffer, uint32_t count, int readErrorCode);

// Moves count bytes forward. Returns 0 when the archive ends sooner (the position
// is then at its end or unknown), else 1.
int SkipForward(uint32_t count);

// SkipForward; an archive that ends sooner is a read error with the given code.
void SkipOrFail(uint32_t count, int readErrorCode);

// Moves up to count bytes forward, no further than the end of the file (the current
// volume of a spanned set); returns the bytes moved. A position that cannot be
// measured or reached is a read error with the given code.
uint32_t SkipWithinFile(uint32_t count, int readErrorCode);

// 1 when at least count bytes lie between the position and the archive's end; the
// position is unchanged.
int ArchiveHolds(uint32_t count);

// Looks at the 4 bytes that the walk reads next as a record signature, without going
// past them: 1 when they open a record that may follow a member (IsRecordAfterMember),
// else 0. As the walk does, a spanned set whose current volume holds fewer than 4 more
// bytes takes them from the start of the next volume, which is mounted (after its
// prompt); the bytes that were left on the old volume are then copied to dropped and
// counted in *droppedCount, which is 0 otherwise. A record follows there only when those
// bytes are the start of its signature: by the set's rule a record that does not fit on
// a disk is begun again on the next. A position that cannot be restored is a read error
// with the given code.
int NextRecordFollows(uint8_t* dropped, uint32_t* droppedCount, int readErrorCode);
