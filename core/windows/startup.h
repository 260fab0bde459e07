// The core's start-up and shutdown.
#pragma once

// Brings the core from nothing to ready: record signatures, CRC table, the
// program's own file and its header check, the decoder window and the two data
// buffers, the message table, the configuration and the end-record check.
// Returns only when every step succeeded; every failure ends in HeaderCorrupt or
// FatalError. Needs the AbortPoint, ProgramPath and the long-lived strings.
void InitSelfExtractor();

// Allocates the ExtractionState's input and output buffers (zero-filled).
void AllocIoBuffers();

// Frees the window and the buffers and closes the files still open.
void FreeBuffers();
