/*
 * Prepares the self-extractor before the main dialog: InitSelfExtractor builds the signature and
 * CRC tables, opens and checks the program's own file, allocates the decoder window and I/O
 * buffers, loads the message table and configuration and, for an archive in one piece, checks the
 * end record and keeps its offset for each run's walk. FreeBuffers undoes the allocations and
 * closes both file handles, nulling each one, so a second call does nothing.
 */
#include "core/windows/startup.h"

#include <windows.h>

#include "core/configuration.h"
#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/memory_helpers.h"
#include "core/parameter_block.h"
#include "core/record_signatures.h"
#include "core/spanned_volumes.h"
#include "core/walk_end.h"
#include "core/windows/fatal_error.h"
#include "core/windows/header_check.h"
#include "core/windows/message_table.h"
#include "decoder/inflate.h"

namespace {

// The archive's end record must stand at the offset the ParameterBlock names.
void CheckEndRecord() {
  uint32_t offset = ParameterBlock.EndRecordOffset;
  HFILE file = static_cast<HFILE>(ExtractionState.ArchiveFile);
  char signature[4];
  // Either an end record's or a digital signature record's 4-byte signature passes; a seek that
  // lands elsewhere or a short read fails the same way.
  if (static_cast<uint32_t>(_llseek(file, static_cast<LONG>(offset), FILE_BEGIN)) != offset ||
      _lread(file, signature, 4) != 4 ||
      (BytesDiffer(signature, EndRecordSignature, 4) &&
       BytesDiffer(signature, DigitalSignatureSignature, 4)))
    FatalError(MessageText(39));
}

}  // namespace

void AllocIoBuffers() {
  // LPTR memory comes zeroed; a failed allocation leaves a null pointer, which InitSelfExtractor
  // turns into HeaderCorrupt.
  ExtractionState.InputBuffer = static_cast<uint8_t*>(LocalAlloc(LPTR, kIoBufferAllocation));
  ExtractionState.OutputBuffer = static_cast<uint8_t*>(LocalAlloc(LPTR, kIoBufferAllocation));
}

void InitSelfExtractor() {
  FormRecordSignatures();
  BuildCrcTable();
  OpenSelf();
  // A stored CRC of 0 skips the header check.
  if (ParameterBlock.HeaderCrc32 != 0)
    CheckHeaderCrc(ParameterBlock.HeaderLength, ParameterBlock.HeaderCrc32, ParameterBlock.Marker);
  SpannedSet = (ParameterBlock.OptionFlags & kOptionSpanned) != 0;
  ExeVolumes = (ParameterBlock.OptionFlags & kOptionExeVolumes) != 0;

  InflateWindow = static_cast<uint8_t*>(LocalAlloc(LPTR, kWindowAllocation));
  AllocIoBuffers();
  if (InflateWindow == nullptr || ExtractionState.InputBuffer == nullptr ||
      ExtractionState.OutputBuffer == nullptr)
    HeaderCorrupt();

  // After the buffers, because the table is inflated with the decoder's window, and before any
  // message box that uses its texts.
  LoadMessageTable();
  // Disk 1 must be in the drive; its prompts need the message table.
  if (SpannedSet) MountVolume(1, 1);
  LoadConfiguration();

  // A spanned set makes no end-record check; nor does an end-record offset of 0.
  if (SpannedSet) return;
  if (ParameterBlock.EndRecordOffset == 0) return;
  CheckEndRecord();
  // Each run's walk must end there.
  CarriedEndRecordOffset = ParameterBlock.EndRecordOffset;
}

void FreeBuffers() {
  if (InflateWindow != nullptr) LocalFree(InflateWindow);
  if (ExtractionState.InputBuffer != nullptr) LocalFree(ExtractionState.InputBuffer);
  if (ExtractionState.OutputBuffer != nullptr) LocalFree(ExtractionState.OutputBuffer);
  InflateWindow = nullptr;
  ExtractionState.InputBuffer = nullptr;
  ExtractionState.OutputBuffer = nullptr;
  if (ExtractionState.ArchiveFile != 0) {
    _lclose(static_cast<HFILE>(ExtractionState.ArchiveFile));
    ExtractionState.ArchiveFile = 0;
  }
  if (ExtractionState.OutputFile != 0) {
    _lclose(static_cast<HFILE>(ExtractionState.OutputFile));
    ExtractionState.OutputFile = 0;
  }
}
