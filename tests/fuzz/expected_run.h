// What a run must make of an archive, for the fuzz targets' checks: the independent
// reading of the archive (reference_reader.h) played through the program's promises,
// member by member, on a model of the file system: which names Windows makes
// (windows_names.h), which folders and files the run may make, whether it may end with
// 0, and what every file holds after a run that does.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/fuzz/reference_reader.h"

namespace expected_run {

struct Entry {
  bool folder = false;
  reference_reader::Bytes data;
  bool timesSet = false;
  uint16_t dosDate = 0;
  uint16_t dosTime = 0;
  // Expected files only: the member's Deflate stream is damaged, so a file made of it
  // holds the head of what zlib decoded, and the bytes the member's CRC-32 is of.
  bool anyHead = false;
  uint32_t crc = 0;
  bool operator==(const Entry&) const = default;
};
// Keyed as the host platform keys its paths (host_io::Key).
using FileSystem = std::map<std::string, Entry>;

struct Setup {
  std::string targetFolder;
  bool overwriteWithoutPrompting = false;
  std::string password;  // "" for none
};

// The box of a walk that ends away from the end record the program carries.
inline const std::string kDamagedArchiveBox =
    "Zip file is damaged, truncated, or has been changed since it was created.   If you downloaded this file, try "
    "downloading again.";

struct Expectation {
  // How the run must end: 0, 1 (Cancel at the overwrite question) or 2; and for 1 and 2
  // the first reason why.
  int end = 0;
  std::string mustFail;
  // With 2, the box the run must end with where the reading tells it ("" where it does
  // not): kDamagedArchiveBox for a walk that ends away from the carried end record.
  std::string box;
  // Not "" when the run may also end with 2 before its end: a member whose Deflate
  // stream is damaged, which the program tells by its CRC-32 alone.
  std::string mayFail;
  // The paths (keyed) of the folders and files the run may make: those of the members
  // up to the one that stops the run, none for a member whose name is refused or whose
  // data the archive cannot hold.
  std::set<std::string> mayMake;
  // After a run that ends with 0: every entry, and the files extracted.
  FileSystem after;
  int filesExtracted = 0;
};

// The path the program promises for a member name under the target folder: the folder
// and a '\' unless it ends in one, then the name up to its first NUL, less one leading
// slash and its "." components, every '/' a '\'. "" when Windows would not make that
// path as it stands (windows_names.h), it has 260 characters or more, a file has no
// name of its own, or a component is one of the devices that the program refuses beyond
// Windows' rules (CONIN$, CONOUT$, CLOCK$).
std::string PromisedPath(const std::string& targetFolder, const std::string& storedName, bool folderEntry);

// The folder the program puts the members under: the target folder with a final '\'.
std::string FolderPart(const std::string& targetFolder);

// Names made from a member name (up to its first NUL) to try the name rules on: each of
// its first components in turn replaced by each DOS device name with the component's
// extension, followed by a dot, a blank or both, or with a character that Windows
// refuses in front.
std::vector<std::string> NameVariants(const std::string& storedName);

// Plays one run. `answers` holds the overwrite answers still to come (kAnswerYes, No or
// Cancel; No once it is empty) and keeps what this run leaves of them.
Expectation Expect(const reference_reader::Reading& reading, const Setup& setup, const FileSystem& before,
                   std::deque<int>& answers);

}  // namespace expected_run
