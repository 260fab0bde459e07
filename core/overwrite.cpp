#include "core/overwrite.h"

#include "core/extraction_state.h"
#include "core/platform.h"
#include "core/program_words.h"
#include "core/progress.h"
#include "core/text_format.h"

namespace {
constexpr int kOverwriteMessage = 16;  // "File %s already exists.  Overwrite file?"
constexpr uint32_t kQuestionSize = 320;
}  // namespace

int ConfirmOverwrite() {
  if (OverwriteWithoutPrompting != 0) return 1;
  // Any entry of that name counts, a folder as well as a file.
  if (QueryPath(MemberPath, nullptr) == 1) return 1;
  ShowProgressBeforeQuestion(CurrentProgressPosition());
  CopyText(DisplayName, kNameBufferSize, MemberPath);
  char question[kQuestionSize];
  FormatText(question, sizeof question, MessageText(kOverwriteMessage), DisplayName);
  const int answer = AskOverwrite(question);
  if (answer == kAnswerCancel) JumpToAbortPoint(1);
  return answer == kAnswerYes ? 1 : 0;
}
