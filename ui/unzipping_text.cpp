#include "ui/unzipping_text.h"

#include "core/extraction_state.h"
#include "core/path_file_name.h"
#include "core/text_format.h"
#include "core/windows/message_table.h"

namespace {
constexpr int kUnzippingMessage = 34;  // "Unzipping %s"
}

void FormatUnzippingText(char* out, uint32_t size) {
  // DisplayName is read only up to its buffer's end, also when it lacks its NUL.
  char name[kNameBufferSize];
  CopyText(name, sizeof name, DisplayName);
  FormatText(out, size, MessageText(kUnzippingMessage), PathFileName(name));
}
