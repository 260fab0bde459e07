// Runs the archive walk on the host platform: an archive in memory, the target
// folder C:\Out on an in-memory drive C:, and the outcome as the stub's run would end.
#pragma once
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/archive_walk.h"
#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/program_words.h"
#include "core/record_signatures.h"
#include "core/spanned_volumes.h"
#include "core/walk_end.h"
#include "decoder/inflate.h"
#include "tests/host/host_platform.h"

namespace run_harness {

struct Outcome {
  int code = 0;           // 0: the walk reached its end; else the abort point's code
  std::string text;       // the failure box's text ("" for none)
  int readError = 0;      // the read-error code, 0 for none
};

inline void Prepare(const std::vector<uint8_t>& archive, const char* target = "C:\\Out") {
  static std::vector<uint8_t> window(kWindowAllocation, 0);
  InflateWindow = window.data();
  BuildCrcTable();
  FormRecordSignatures();
  host_io::ResetRun(archive);
  std::strcpy(TargetFolder, target);
  CarriedEndRecordOffset = 0;  // the walk's end is not checked unless a test sets it
}

// Prepares a spanned set: each volume on a disk of its own (labelled "PKBACK# 001",
// ...) as A:\SETUP.ZIP, or A:\SETUP.EXE with exe; disk 1 also carries the program.
// Disk 1 is in drive A:; each prompt is answered by putting in the next disk and
// pressing OK.
inline void PrepareSpannedSet(const std::vector<std::vector<uint8_t>>& volumes, int exe = 0) {
  Prepare({});
  std::strcpy(ProgramPath, "A:\\SETUP.EXE");
  SpannedSet = 1;
  ExeVolumes = exe;
  for (size_t i = 0; i < volumes.size(); ++i) {
    host_io::Disk disk;
    char label[32];
    std::snprintf(label, sizeof label, "PKBACK# %03u", static_cast<unsigned>(i + 1));
    disk.label = label;
    if (i == 0) disk.files[host_io::Key("A:\\SETUP.EXE")] = {'M', 'Z'};
    disk.files[host_io::Key(exe ? "A:\\SETUP.EXE" : "A:\\SETUP.ZIP")] = volumes[i];
    host_io::disks.push_back(disk);
    if (i > 0) host_io::prompt_answers.push_back(host_io::PromptAnswer{static_cast<int>(i), 1});
  }
  host_io::inserted = 0;
}

// Walks the archive prepared before.
inline Outcome Walk() {
  Outcome outcome;
  try {
    WalkArchiveFromStart();
  } catch (const host_io::RunEnded& ended) {
    outcome.code = ended.code;
    outcome.text = ended.text;
    outcome.readError = ended.readErrorCode;
  }
  return outcome;
}

inline Outcome Run(const std::vector<uint8_t>& archive, const char* target = "C:\\Out") {
  Prepare(archive, target);
  return Walk();
}

inline std::string Content(const std::string& path) {
  auto found = host_io::files.find(host_io::Key(path));
  if (found == host_io::files.end()) return "(missing)";
  return std::string(found->second.data.begin(), found->second.data.end());
}

// Everything made below folder (a path that ends in '\'), keyed as the host platform
// keys its paths: each file's bytes, "<folder>" for a folder.
inline std::map<std::string, std::string> MadeBelow(const std::string& folder) {
  std::map<std::string, std::string> made;
  const std::string root = host_io::Key(folder);
  for (const auto& [key, entry] : host_io::files) {
    if (key.compare(0, root.size(), root) != 0 || key == root) continue;
    made[key] = entry.folder ? "<folder>" : std::string(entry.data.begin(), entry.data.end());
  }
  return made;
}

// Names below folder with what MadeBelow must give for each, keyed as it keys them.
inline std::map<std::string, std::string> KeyedBelow(const std::string& folder,
                                                     const std::map<std::string, std::string>& byName) {
  std::map<std::string, std::string> out;
  for (const auto& [name, content] : byName) out[host_io::Key(folder + name)] = content;
  return out;
}

// The files below folder that do not carry the given DOS date and time.
inline std::vector<std::string> FilesNotStamped(const std::string& folder, uint16_t dosDate, uint16_t dosTime) {
  std::vector<std::string> wrong;
  const std::string root = host_io::Key(folder);
  for (const auto& [key, entry] : host_io::files)
    if (key.compare(0, root.size(), root) == 0 && !entry.folder &&
        !(entry.timesSet && entry.dosDate == dosDate && entry.dosTime == dosTime))
      wrong.push_back(key);
  return wrong;
}

}  // namespace run_harness
