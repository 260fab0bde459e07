// The file halves of the byte source and the output sink. Reading members from the
// archive and writing output files come with the extraction run; until then the stub
// inflates only from memory, where neither of these is reached.
#include "core/extraction_state.h"
#include "core/platform.h"

int FillInput() {
  ExtractionState.InputCount = 0;
  return 0;
}

void WriteOutputBuffer() {
  ExtractionState.OutputCursor = ExtractionState.OutputBuffer;
  ExtractionState.OutputCount = 0;
}
