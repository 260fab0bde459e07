// The text "Unzipping " followed by the name of the member being handled, which the
// Meter paints and the status line shows while the meter is hidden.
#pragma once
#include <stdint.h>

// Room that always holds the whole text: "Unzipping ", a name component of at most
// 263 characters (the display name's buffer) and the NUL.
constexpr uint32_t kUnzippingTextSize = 292;

// Writes message 34 filled with the last component of DisplayName into out.
void FormatUnzippingText(char* out, uint32_t size);
