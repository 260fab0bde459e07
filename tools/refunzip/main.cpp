// refunzip: a plain zlib-based extractor for 32-bit Windows, the reference that the
// extraction benchmark runs beside the self-extractor under the same Wine.
//   refunzip ARCHIVE.zip TARGETFOLDER
// Extracts every stored or deflated member below TARGETFOLDER, replacing existing
// files; prints nothing on success, one line per failed member otherwise (exit code 1).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/refunzip/archive_file.h"
#include "tools/refunzip/central_directory.h"
#include "tools/refunzip/member_extraction.h"
#include "tools/refunzip/target_path.h"

namespace {

constexpr size_t kInputBufferSize = 1u << 20;
constexpr size_t kOutputBufferSize = 1u << 20;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: refunzip ARCHIVE.zip TARGETFOLDER\n");
    return 2;
  }
  ArchiveFile archive(kInputBufferSize);
  if (!archive.Open(argv[1])) {
    std::fprintf(stderr, "refunzip: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<MemberRecord> members;
  std::string error;
  if (!ReadCentralDirectory(archive, members, error)) {
    std::fprintf(stderr, "refunzip: %s: %s\n", argv[1], error.c_str());
    return 1;
  }

  TargetFolders folders(argv[2]);
  if (!folders.CreateRoot()) {
    std::fprintf(stderr, "refunzip: cannot create %s\n", argv[2]);
    return 1;
  }
  MemberExtractor extractor(archive, folders, kOutputBufferSize);
  int failures = 0;
  for (const MemberRecord& member : members) {
    if (!extractor.Extract(member, error)) {
      std::fprintf(stderr, "refunzip: %s: %s\n", member.name.c_str(), error.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
