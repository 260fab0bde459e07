// The run over an archive that is not spanned (layout in fuzz_inputs.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "core/platform.h"
#include "core/program_words.h"
#include "core/walk_end.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/fuzz/run_checks.h"
#include "tests/host/host_platform.h"
#include "tests/host/run_harness.h"

namespace fuzz_inputs {

// A folder on a drive, the same with a final slash, one whose parent does not exist yet
// (the run creates both), a network folder, the current drive's root written either
// way, a drive alone and a drive's root.
const char* const kTargetFolders[8] = {"C:\\Out", "C:\\Out\\", "C:/Out/Deep", "\\\\srv\\share\\dir",
                                       "\\",      "/",         "C:",          "C:\\"};

std::string TargetFolderOf(uint8_t index, bool doubleByte) {
  if (!doubleByte) return kTargetFolders[index & 7];
  // A folder named in the system's code page, below one more: フォルダ\テスト on 932,
  // 資料\測試 on 950, Données\à on a single-byte one. The Unzip command refuses a folder
  // whose double-byte characters carry a slash byte, so none of these does.
  switch (host_io::code_page) {
    case 932: return "C:\\\x83\x74\x83\x48\x83\x8B\x83\x5F\\\x83\x65\x83\x58\x83\x67";
    case 950: return "C:\\\xB8\xEA\xAE\xC6\\\xB4\xFA\xB8\xD5";
    default: return "C:\\Donn\xE9""es\\\xE0";
  }
}

void PrepareTargetFolder(const std::string& target) {
  std::strcpy(::TargetFolder, target.c_str());
  host_io::files[host_io::Key("\\\\srv\\share")].folder = true;
}

uint32_t PackersEndRecordOffset(const Bytes& archive) {
  static constexpr uint8_t kEndSignature[] = {'P', 'K', 5, 6};
  const auto last = std::find_end(archive.begin(), archive.end(), std::begin(kEndSignature), std::end(kEndSignature));
  return last == archive.end() ? 0 : static_cast<uint32_t>(last - archive.begin());
}

std::string RunArchiveInput(const uint8_t* data, size_t size) {
  if (size < kRunPrefixSize) return "";
  run_checks::PrepareProcess();
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr) std::fprintf(stderr, "input: %zu bytes\n", size);
  const uint8_t settings = data[0];
  const Bytes archive(data + kRunPrefixSize, data + size);
  run_harness::Prepare(archive);
  CarriedEndRecordOffset = PackersEndRecordOffset(archive);
  OverwriteWithoutPrompting = settings & 1;
  host_io::abort_at_pump = settings >> 4;
  run_checks::ScriptOverwriteAnswers(data[1]);
  run_checks::EnterPasswordAndCodePage(data + 2);
  const std::string target = TargetFolderOf(static_cast<uint8_t>(((settings >> 1) & 3) | ((data[2] >> 4) & 4)),
                                          (data[2] & 0x80) != 0);
  PrepareTargetFolder(target);

  run_checks::Context context = run_checks::Prepare(target, &archive, CarriedEndRecordOffset);
  return run_checks::RunOnceOrTwice(size, context, (settings & 0x8) != 0).problems;
}

}  // namespace fuzz_inputs
