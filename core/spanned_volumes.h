// Spanned sets: one archive over several removable disks, each recognised by its
// volume label, all going into the drive that holds the program.
#pragma once
#include <stdint.h>

// 1 for a spanned set (OptionFlags 0x1000), and 1 when its disks carry .EXE volume
// files (0x8000) rather than .ZIP files; both set once at start-up.
extern int SpannedSet;
extern int ExeVolumes;

// The number of the disk in use; starts at 1.
extern uint16_t CurrentVolume;

// The disk number of the drive's volume (0 to 65535), or -1 when the drive holds no
// disk of the set. driveName is the two-character name, such as "A:"; the label is
// read from the drive's root.
int32_t VolumeNumber(const char* driveName);

// Closes the ArchiveFile, has the user put the wanted disk into the program's drive
// and opens that disk's volume file (.EXE when exe is nonzero, else .ZIP) as the
// ArchiveFile, positioned at its start. Ignore at the prompt for a drive without a
// disk of the set takes whatever disk stands in the drive as the wanted one. Abort
// or Cancel ends at the abort point with code 2 and no box; a volume file that cannot
// be opened ends in HeaderCorrupt. Returns 0.
int MountVolume(uint16_t wanted, int exe);
