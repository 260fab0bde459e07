// Raw Deflate (RFC 1951) decoder. Pulls bytes through NextInputByte and pushes
// its output through the 32 KiB window into the output buffer (core/member_data.h).
#pragma once
#include <stdint.h>

constexpr uint32_t kWindowSize = 32768;
constexpr uint32_t kWindowAllocation = 32776;  // the last 8 bytes are spare

// The decoder's output window; allocated (zero-filled) and freed by the core.
extern uint8_t* InflateWindow;

// Decodes one whole stream from the byte source set up in ExtractionState.
// 0: the final block was decoded and the window flushed; 1: damaged data or
// data exhausted (or memory-mode output that did not fit); 2: an over-subscribed
// code or the reserved block type 3.
int Inflate();
