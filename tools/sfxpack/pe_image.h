// Adding the payload section to a PE32 executable.
#pragma once
#include "tools/sfxpack/bytes.h"

struct NewSection {
  uint32_t fileOffset;  // where the section's raw data begins
  uint32_t rawSize;     // the payload size rounded up to the file alignment
};

// Adds a last section header of payloadSize bytes (initialised, readable data)
// and updates NumberOfSections, SizeOfImage and SizeOfInitializedData. Pads the
// image with zeros up to the new section's raw data, where the caller appends
// the payload and then zeros up to fileOffset + rawSize.
NewSection AddLastSection(Bytes& image, uint32_t payloadSize, const char* name);

// The PE header's offset (the value at offset 60).
uint32_t PeHeaderOffset(const Bytes& image);

// The image's file alignment, from its optional header.
uint32_t FileAlignment(const Bytes& image);
