// The resources that the build compresses into the program (resources/, made by
// tools/mkres). The definitions are generated at build time.
#pragma once
#include <stdint.h>

// The stored message table: the offset table (54 little-endian u32: texts 0 to 52,
// then the main dialog template) directly followed by one raw Deflate stream
// that inflates to the texts and the template.
extern const uint8_t MessageTableStored[];
extern const uint32_t MessageTableStoredSize;

// The password dialog template as one raw Deflate stream.
extern const uint8_t PasswordTemplateDeflated[];
extern const uint32_t PasswordTemplateDeflatedSize;
