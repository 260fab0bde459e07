// The byte source and output sink shared by the decoder and the core. In
// MemoryMode both point at memory blocks; otherwise the source reads the current
// member from the archive and the sink writes the output file.
#pragma once
#include <stdint.h>

// Delivers the next input byte into *out (zero-extended) and returns 8, or
// returns 0 and leaves *out untouched when no byte is left.
int NextInputByte(uint16_t* out);

// Refills the input buffer with the member's next piece of at most 2048 bytes
// (core/member_file_io.cpp); returns the bytes placed, 0 when the member has none
// left. A short read of the archive is a read error (code 2). In a spanned set a
// short read is the end of the volume: its bytes are the piece and the next volume is
// mounted; when the piece was empty it is read again from the next volume. A volume
// that holds none of the member's data where it begins ends the member's data: 0 from
// then on.
int FillInput();

// One step of skipping the current member's data in a spanned set: up to the end of
// the current volume, then on the next one. Returns the bytes skipped, 0 when nothing
// of the member is left or the next volume holds none of it.
uint32_t SkipMemberData();

// Empties the full output buffer; in MemoryMode it only restarts the count.
void FlushOutput();

// The file half of FlushOutput (core/member_file_io.cpp): counts the full output
// buffer, moves the progress display, runs the CRC-32 over it, writes it to the
// output file and checks the write.
void FlushOutputToFile();

// Inflates one built-in raw Deflate stream from memory into memory, writing at most
// room bytes at destination. Returns the decoder's result (0, 1 or 2); a stream whose
// output would not fit stops with 1. *produced receives the bytes written. Afterwards
// no input is left: InputCount is 0 and InputCursor null, whatever the stream left unread.
int InflateInMemory(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t room,
                    uint32_t* produced);
