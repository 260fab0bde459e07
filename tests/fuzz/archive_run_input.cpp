// The run over an archive that is not spanned (layout in fuzz_inputs.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/platform.h"
#include "core/program_words.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/fuzz/run_checks.h"
#include "tests/host/host_platform.h"
#include "tests/host/run_harness.h"

namespace fuzz_inputs {

// A folder on a drive, the same with a final slash, one whose parent does not exist yet
// (the run creates both), and a network share.
const char* const kTargetFolders[4] = {"C:\\Out", "C:\\Out\\", "C:/Out/Deep", "\\\\server\\share\\Out"};

std::string RunArchiveInput(const uint8_t* data, size_t size) {
  if (size < kRunPrefixSize) return "";
  run_checks::PrepareProcess();
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr) std::fprintf(stderr, "input: %zu bytes\n", size);
  const uint8_t settings = data[0];
  const std::string target = kTargetFolders[(settings >> 1) & 3];
  run_harness::Prepare(Bytes(data + kRunPrefixSize, data + size), target.c_str());
  host_io::files[host_io::Key("\\\\server\\share")].folder = true;
  OverwriteWithoutPrompting = settings & 1;
  host_io::abort_at_pump = settings >> 4;
  run_checks::ScriptOverwriteAnswers(data[1]);
  run_checks::EnterPasswordAndCodePage(data + 2);

  return run_checks::RunOnceOrTwice(size, target, (settings & 0x8) != 0);
}

}  // namespace fuzz_inputs
