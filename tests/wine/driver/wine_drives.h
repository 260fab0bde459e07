// Disks in a drive under Wine: a drive letter pointed at a folder of the Linux file
// system as a removable drive, through Wine's mount manager, the way winecfg defines
// drives. The mount manager reads the folder's label (its .windows-label file) at
// once, so a program that asks for the label next sees the new disk.
#pragma once
#include <string>

// Points the drive at the folder (a Linux path) as a removable drive; false with the
// reason printed when the mount manager refuses.
bool InsertDisk(char letter, const std::string& folder);

// Removes the drive; false with the reason printed when the mount manager refuses.
bool RemoveDrive(char letter);

// The label that a folder gives as a disk: its .windows-label file's first line, or
// empty when it has none.
std::string FolderLabel(const std::string& folder);

// The drive's volume label as GetVolumeInformationA reports it; false when the drive
// has no readable volume.
bool DriveLabel(char letter, std::string& label);
