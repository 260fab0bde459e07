// The loaded message table: texts 0 to 52 and, as entry 53, the main dialog
// template. Loaded once at start-up and read-only afterwards.
#pragma once
#include <stdint.h>

#include "core/built_in_resources.h"
#include "core/platform.h"   // MessageText

// Inflates the stored table into its block, checks it, converts the texts from
// the OEM to the ANSI code page and keeps the block until FreeMessageTable.
// Returns 1 once the table is loaded; every failure ends in the header-corrupt
// box (HeaderCorrupt) and does not return. Needs the decoder's window.
int LoadMessageTable();

// The main dialog template (entry 53); kMainDialogCopySize bytes from here lie
// inside the table's block.
const uint8_t* MainDialogTemplate();

// Frees the loaded table when there is one.
void FreeMessageTable();
