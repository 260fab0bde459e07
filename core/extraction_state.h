// The global records through which the core and the Deflate decoder move data:
// the extraction state, the current member and the two password words.
// Everything here exists once, from start-up to the end of the program.
#pragma once
#include <stdint.h>

// Files are handled through the _lopen family, whose handles are plain ints;
// 0 means that no file is open.
typedef int FileHandle;

struct ExtractionStateRecord {
  FileHandle ArchiveFile;
  uint8_t* InputBuffer;         // 2048 bytes, allocated at start-up
  const uint8_t* InputCursor;   // next byte NextInputByte hands out
  int32_t InputCount;           // bytes still available from InputCursor on
  FileHandle OutputFile;
  uint8_t* OutputBuffer;        // 2048 bytes, allocated at start-up
  uint8_t* OutputCursor;        // next free byte of OutputBuffer or of the memory destination
  int32_t OutputCount;          // bytes in the output buffer, 0 to 2048
  uint32_t CrcRegister;
  uint32_t BytesDone;           // output bytes of the run that went through full buffers
  uint32_t BytesAtLastUpdate;   // BytesDone at the last progress update
  uint16_t PositionAtLastUpdate; // the meter position of the last repaint
  int32_t FilesExtracted;
  int MemoryMode;               // 1 while a built-in stream is inflated from memory into memory
  int ExtractionRunning;        // 1 while RunExtraction runs
  // Memory mode only: the end of the caller's destination. The sink never writes at or
  // beyond it; a stream that does not fit sets MemoryOverflow and the decoder stops.
  uint8_t* MemoryLimit;
  int MemoryOverflow;
  // Spanned sets: 1 once a refill found none of the member's data at the start of a
  // volume; the byte source then answers 0 until the next member.
  int MemberDataMissing;
};

extern ExtractionStateRecord ExtractionState;

// The 26 bytes after a local file header signature, little-endian, as they stand.
#pragma pack(push, 1)
struct MemberHeaderRecord {
  uint16_t VersionNeeded;
  uint16_t Flags;
  uint16_t Method;
  uint16_t DosTime;
  uint16_t DosDate;
  uint32_t Crc32;
  uint32_t CompressedSize;      // counted down as the member's bytes left
  uint32_t UncompressedSize;
  uint16_t NameLength;
  uint16_t ExtraLength;
};
#pragma pack(pop)
static_assert(sizeof(MemberHeaderRecord) == 26, "the member header is 26 bytes");

constexpr int kIoBufferSize = 2048;      // input and output buffers
constexpr int kIoBufferAllocation = 2068;
constexpr int kNameBufferSize = 264;

extern MemberHeaderRecord MemberHeader;
extern char MemberPath[kNameBufferSize];
extern char DisplayName[kNameBufferSize];
extern int DescriptorFollows;

extern uint32_t PasswordNeeded;
extern char* EnteredPassword;   // 1 to 254 characters, or null
