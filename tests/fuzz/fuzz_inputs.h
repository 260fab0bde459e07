// The inputs of the fuzz targets over the program's file and its archive: their
// layouts, and the functions that run one input and check what it did. The fuzz
// targets and the host tests' replay of kept inputs both call these functions, so
// the checks live in one place. Each returns "" when the input passed every check,
// else a description of what went wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_inputs {

using Bytes = std::vector<uint8_t>;

// ---- the run over an archive that is not spanned ----
// byte 0  settings: bit 0 overwrite without prompting; bits 1-2 the target folder's
//         index, bits 0-1 (kTargetFolders); bit 3 after a run that ends with 0, a second
//         run (the dialog stays open and Unzip is pressed again); bits 4-7 the pump that
//         confirms the abort question (0: none)
// byte 1  the first four overwrite answers, two bits each from bit 0: 0 or 3 Yes, 1 No,
//         2 Cancel; later questions are answered No
// byte 2  bits 0-3 the password's length (taken modulo 13; 0: no password entered);
//         bits 4-5 the system's ANSI code page: 1 Japanese (932), 2 Traditional Chinese
//         (950), else a single-byte one (1252); bit 6 the target folder's index, bit 2;
//         bit 7 a folder named in the code page instead (TargetFolderOf)
// 3..14   the password's bytes
// 15..    the archive
// The program carries the end record's offset that a packer finds for the archive
// (PackersEndRecordOffset), and so does the reading the run is judged by.
constexpr size_t kRunPasswordRoom = 12;
constexpr size_t kRunPrefixSize = 3 + kRunPasswordRoom;
extern const char* const kTargetFolders[8];

// The target folder of an index (0 to 7) or, with doubleByte, a folder named in the
// system's code page; PrepareTargetFolder makes it the run's and makes the network
// share that one of them names.
std::string TargetFolderOf(uint8_t index, bool doubleByte);
void PrepareTargetFolder(const std::string& target);

// The end record's offset as a packer that searches the archive backwards for its
// signature records it: the last "PK\5\6" (where the end record's fields or comment hold
// one, that one), 0 when there is none.
uint32_t PackersEndRecordOffset(const Bytes& archive);

std::string RunArchiveInput(const uint8_t* data, size_t size);

// ---- the run over a spanned set ----
// byte 0  settings: bit 0 .EXE volumes (else .ZIP); bits 1-2 the number of disks, 2 plus
//         the value modulo 3; bit 3 overwrite without prompting; bit 4 the last disk is in
//         the drive at the start (else disk 1); bit 5 the stranger disk is labelled as
//         disk 9 of the set (else it has no label); bit 6 a second run after one that
//         ends with 0; bit 7 the set is split by its rules and the run compared with
//         the run over the archive in one piece (below)
// byte 1  overwrite answers, as for the run above
// 2..7    three split points, u16 each (little-endian), each taken modulo the archive's
//         length + 1; the disks hold the archive's bytes between them, in order
// 8..15   the answers to the disk prompts, one byte each, in turn (then Abort, Cancel):
//         bits 0-1 the disk put in first: 0 the one asked for, 1 the one after it (a wrong
//         one), 2 the stranger disk, 3 none changed; bits 2-3 the button: at Abort, Retry
//         and Ignore 1 Ignore, 2 Abort, else Retry; at OK and Cancel 2 Cancel, else OK.
//         Byte 8's bits 4-6 are the target folder's index, bit 7 a folder named in the
//         code page (as for the run above)
// byte 16 the password's length and the code page, as byte 2 above; 17..28 the password
// 29..    the archive, all disks' bytes back to back
// Split by the rules (bit 7), the archive is read in one piece: its members and markers
// while they are whole, then an end record, make the one piece; the same bytes after the
// spanning marker make the volumes, each disk ending at the first byte at or after a
// split point where the set's rules let a disk end (spanned_layout.h). Every prompt is
// answered with the disk it asks for. The run over the volumes must end as the run over
// the one piece does: with the same code and box, and after 0 with the same files. A
// spanned set carries no end record's offset, so neither run checks the walk's end.
constexpr size_t kSpannedAnswerCount = 8;
constexpr size_t kSpannedPrefixSize = 17 + kRunPasswordRoom;

std::string RunSpannedInput(const uint8_t* data, size_t size);

// ---- start-up: the program's own file ----
// byte 0  bit 0: mend the header CRC-32 (write the right one into the parameter block)
// 1..     the program's file. As in the program, the parameter block and the stored
//         message table are read from the loaded image, which is the file itself: the
//         block at kImageBlockAt, the table (the build's size) at kImageTableAt.
constexpr uint32_t kImageBlockAt = 0x410;
constexpr uint32_t kImageTableAt = 0x450;

std::string RunStartupInput(const uint8_t* data, size_t size);

// ---- makers of inputs, for the seeds ----
// codePage is 0, 932 or 950.
Bytes RunInput(uint8_t settings, uint8_t answers, const std::string& password, const Bytes& archive,
               int codePage = 0);
// The volumes' bytes back to back, with the split points at their borders (two to four
// volumes).
Bytes SpannedInput(uint8_t settings, uint8_t answers, const std::vector<Bytes>& volumes,
                   const Bytes& promptAnswers, const std::string& password, int codePage = 0);
// An archive in one piece to be split by the set's rules at the three split points.
Bytes SplitByRulesInput(uint8_t settings, uint8_t answers, const Bytes& archive, const uint16_t (&splits)[3],
                        const std::string& password, int codePage = 0);

}  // namespace fuzz_inputs
