// libFuzzer target: the whole extraction run over a spanned set of two to four disks.
// The input's layout and the checks are in fuzz_inputs.h; a failed check aborts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = fuzz_inputs::RunSpannedInput(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "spanned_run_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
