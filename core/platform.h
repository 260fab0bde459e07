// What the portable code (decoder, byte source and sink, record parsing, target
// paths, member extraction) needs from the platform it runs on. The stub
// implements these with the Windows API (core/windows/, ui/); the host test
// programs implement them in memory (tests/host/host_platform.cpp).
#pragma once
#include <stdint.h>

// ---- Memory ----

// A zero-filled block of memory, or null when there is none.
void* AllocateZeroed(uint32_t size);
void FreeAllocated(void* block);

// Running out of memory while a decoding table is built: shows "not enough memory"
// and jumps to the abort point. Does not return.
[[noreturn]] void FatalOutOfMemory();

// ---- The system's ANSI code page ----

// 1 when the byte begins a double-byte character in the system's ANSI code page.
int IsLeadByte(uint8_t byte);

// The UTF-16 code that Windows makes of the one character of length bytes (1 or 2) at
// text, in the system's ANSI code page; -1 when the code page has no character for
// those bytes, where Windows would put a '?' or a default character in its place.
int32_t WideCharacter(const char* text, uint32_t length);

// ---- Texts and the abort point ----

// Text `number` (0 to 52) of the loaded message table.
const char* MessageText(int number);

// A stop-icon box with the text, then the abort point with code 2.
[[noreturn]] void FatalError(const char* text);

// The abort point with the given code, without a box (1: Cancel at the overwrite
// question; 2: every abort).
[[noreturn]] void JumpToAbortPoint(int code);
// The abort point with code 2, without a box: the user gave up.
[[noreturn]] void AbortExtraction();

// The read-error box (the program's path and the code), then the abort point
// with code 2. The code tells which record or data was being read.
[[noreturn]] void ReadError(int code);

// FatalError with the built-in header-corrupt text.
[[noreturn]] void HeaderCorrupt();

// ---- The archive file (ExtractionState.ArchiveFile) ----

constexpr int kSeekFromStart = 0;
constexpr int kSeekFromCurrent = 1;
constexpr int kSeekFromEnd = 2;

// Reads up to count bytes at the current position; returns the bytes read, or -1.
int32_t ReadArchive(void* buffer, uint32_t count);
// Moves the position; returns the new position, or -1.
int32_t SeekArchive(int32_t offset, int origin);
// Closes the ArchiveFile when one is open; it is 0 afterwards.
void CloseArchive();
// Opens path for reading as the ArchiveFile, positioned at its start. Returns 1, or 0
// when it cannot be opened.
int OpenArchive(const char* path);

// ---- The output file (ExtractionState.OutputFile) ----

// Creates the file (or cuts an existing one to length 0) and opens it as the
// OutputFile. Returns 1 on success, 0 when it cannot be created.
int CreateOutputFile(const char* path);
// Writes count bytes; returns the bytes written, or -1.
int32_t WriteOutputFile(const void* data, uint32_t count);
// Sets a real DOS date and time (local time) as the file's creation, access and
// write time.
void SetOutputFileTimes(uint16_t dosDate, uint16_t dosTime);
// Closes the OutputFile; it is 0 afterwards.
void CloseOutputFile();

// ---- Folders and drives ----

// 1 when nothing matches the path, 0 when a file or folder does. For a folder,
// *out (when given) becomes 0x10 (the directory attribute); otherwise it is left
// as it was.
int QueryPath(const char* path, uint32_t* out);
// Creates the folder: 0 on success, 1 on failure.
int MakeFolder(const char* path);
// 1 when the drive named by the path's first character exists, else 0.
int DriveIsValid(const char* path);
// The volume label of the drive whose root folder is root (such as A:\ for drive A:),
// NUL-terminated in label (size bytes). Returns 1, or 0 when the drive has no readable
// volume.
int ReadVolumeLabel(const char* root, char* label, uint32_t size);

// ---- The user ----

constexpr int kAnswerNo = 0;
constexpr int kAnswerYes = 1;
constexpr int kAnswerCancel = 2;

// The overwrite question (Yes, No and Cancel); Escape and the close box count as Cancel.
int AskOverwrite(const char* question);

constexpr int kAnswerAbort = 3;
constexpr int kAnswerRetry = 4;
constexpr int kAnswerIgnore = 5;

// The prompt for a drive that holds no disk of the set: Abort, Retry and Ignore with
// the question icon. A box that cannot be shown answers Abort.
int AskAbortRetryIgnore(const char* text);
// A box with OK and Cancel and no icon: 1 when the user chose OK, else 0.
int AskOkCancel(const char* text);
// Drains the message queue; 1 when the user asked to abort and confirmed it, else 0.
int PumpAndCheckAbort();
// Milliseconds since some fixed moment; wraps around.
uint32_t TickCount();
// Puts "Unzipping <name>" in the status line while the meter is hidden.
void ShowUnzippingStatus();
// Moves the meter (when shown) and repaints the dialog: the progress of FlushOutput.
void ShowProgress(uint16_t position);
// Moves and repaints the meter before a question, only while it is shown.
void ShowProgressBeforeQuestion(uint16_t position);
