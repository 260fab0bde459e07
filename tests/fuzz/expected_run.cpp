#include "tests/fuzz/expected_run.h"

#include <zlib.h>

#include <cctype>
#include <vector>

#include "core/platform.h"
#include "tests/fuzz/windows_names.h"
#include "tests/host/host_platform.h"

namespace expected_run {

namespace {

constexpr size_t kMaxPath = 259;

bool IsSeparator(const std::string& text, size_t at, size_t length) {
  return length == 1 && (text[at] == '/' || text[at] == '\\');
}

// The components between separators, read by character.
std::vector<std::string> Components(const std::string& text) {
  std::vector<std::string> parts(1);
  size_t at = 0;
  for (size_t length : windows_names::CharacterLengths(text)) {
    if (IsSeparator(text, at, length)) parts.emplace_back();
    else parts.back().append(text, at, length);
    at += length;
  }
  return parts;
}

// Where the folders of a path begin: after "\\server\share\", a drive's "X:\" or a
// leading '\'.
size_t FoldersStart(const std::string& path) {
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    // After the separator that ends the share, the second one past the leading two.
    size_t at = 0;
    int separators = 0;
    for (size_t length : windows_names::CharacterLengths(path)) {
      at += length;
      if (at > 2 && IsSeparator(path, at - length, length) && ++separators == 2) return at;
    }
    return path.size();
  }
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return 3;
  return !path.empty() && path[0] == '\\' ? 1 : 0;
}

// Every folder of the path that the run makes sure of, in order: each prefix that a
// separator follows, from where the folders begin.
std::vector<std::string> FolderChain(const std::string& path) {
  std::vector<std::string> chain;
  size_t at = 0;
  const size_t start = FoldersStart(path);
  for (size_t length : windows_names::CharacterLengths(path)) {
    if (at >= start && at > 0 && IsSeparator(path, at, length)) chain.push_back(path.substr(0, at));
    at += length;
  }
  return chain;
}

uint16_t ClampedTime(uint16_t time) {
  uint16_t seconds = time & 0x1F, minutes = (time >> 5) & 0x3F, hours = time >> 11;
  if (seconds > 29) seconds = 29;
  if (minutes > 59) minutes = 59;
  if (hours > 23) hours = 23;
  return static_cast<uint16_t>(hours << 11 | minutes << 5 | seconds);
}

uint16_t ClampedDate(uint16_t date) {
  uint16_t day = date & 0x1F, month = (date >> 5) & 0x0F;
  if (day == 0) day = 1;
  if (month == 0) month = 1;
  if (month > 12) month = 12;
  return static_cast<uint16_t>((date & 0xFE00) | month << 5 | day);
}

// A clamped date that names a day of the calendar: the program stamps no file with
// another (30 February has no file time).
bool IsRealDay(uint16_t date) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int day = date & 0x1F, month = (date >> 5) & 0x0F, year = 1980 + (date >> 9);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The devices that the program refuses as well, with or without an extension.
bool IsProgramsOwnDevice(const std::string& component) {
  std::string base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return base == "CONIN$" || base == "CONOUT$" || base == "CLOCK$";
}

std::string Shown(const std::string& name) {
  std::string out;
  for (char c : name) out += (c >= 0x20 && c < 0x7F) ? c : '.';
  return "member [" + out + "]";
}

}  // namespace

std::string FolderPart(const std::string& targetFolder) {
  std::string out;
  size_t at = 0;
  bool endsInSeparator = false;
  for (size_t length : windows_names::CharacterLengths(targetFolder)) {
    endsInSeparator = IsSeparator(targetFolder, at, length);
    out += endsInSeparator ? std::string("\\") : targetFolder.substr(at, length);
    at += length;
  }
  if (!endsInSeparator) out += '\\';
  return out;
}

std::string PromisedPath(const std::string& targetFolder, const std::string& storedName, bool folderEntry) {
  std::string name = storedName.substr(0, storedName.find('\0'));
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) name.erase(0, 1);
  std::vector<std::string> parts = Components(name);
  // "." names the folder it stands in, where a separator follows it.
  std::vector<std::string> kept;
  for (size_t i = 0; i < parts.size(); ++i)
    if (!(parts[i] == "." && i + 1 < parts.size())) kept.push_back(parts[i]);
  std::string path = FolderPart(targetFolder);
  for (size_t i = 0; i < kept.size(); ++i) {
    const bool last = i + 1 == kept.size();
    // A folder entry's name ends in its separator; a file needs a name of its own.
    if (!(last && folderEntry && kept[i].empty()) &&
        (!windows_names::ComponentRule(kept[i]).empty() || IsProgramsOwnDevice(kept[i])))
      return "";
    path += kept[i];
    if (!last) path += '\\';
  }
  return path.size() > kMaxPath ? "" : path;
}

std::vector<std::string> NameVariants(const std::string& storedName) {
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "com\xB9", "Lpt\xB2",
                                         "COM\xB3"};
  static const char* const kEndings[] = {".", " ", " ."};
  static const char kRefused[] = {':', '*', '?', '<', '>', '|', '"', '\x01'};
  constexpr size_t kComponentsTried = 4;
  const std::string name = storedName.substr(0, storedName.find('\0'));
  const std::vector<std::string> parts = Components(name);
  std::vector<std::string> variants;
  for (size_t i = 0; i < parts.size() && i < kComponentsTried; ++i) {
    auto with = [&](const std::string& component) {
      std::string variant;
      for (size_t j = 0; j < parts.size(); ++j) variant += (j > 0 ? "/" : "") + (j == i ? component : parts[j]);
      variants.push_back(variant);
    };
    const size_t dot = parts[i].find('.');
    const std::string extension = dot == std::string::npos ? "" : parts[i].substr(dot);
    for (const char* device : kDevices) with(device + extension);
    for (const char* ending : kEndings) with(parts[i] + ending);
    for (char refused : kRefused) with(std::string(1, refused) + parts[i]);
  }
  return variants;
}

Expectation Expect(const reference_reader::Reading& reading, const Setup& setup, const FileSystem& before,
                   std::deque<int>& answers) {
  Expectation e;
  FileSystem state = before;
  auto fail = [&e](const std::string& why) {
    if (!e.mustFail.empty()) return;
    e.mustFail = why;
    e.end = 2;
  };
  for (size_t index = 0; index < reading.members.size() && e.mustFail.empty(); ++index) {
    const reference_reader::Member& m = reading.members[index];
    const bool last = index + 1 == reading.members.size();
    const std::string what = Shown(m.name) + ": ";
    if (last && reading.endsAtMember && reading.nothingMade) {
      fail(what + reading.end);
      break;
    }
    const std::string path = PromisedPath(setup.targetFolder, m.name, m.folderEntry);
    if (path.empty()) {
      fail(what + "a name Windows would not make as it stands");
      break;
    }
    // The folders on the way: one that a file stands in the place of cannot hold what
    // follows (a folder entry's own may stand as a file).
    const std::vector<std::string> chain = FolderChain(path);
    for (size_t i = 0; i < chain.size(); ++i) {
      const std::string key = host_io::Key(chain[i]);
      e.mayMake.insert(key);
      auto found = state.find(key);
      if (found == state.end()) {
        state[key].folder = true;
      } else if (!found->second.folder && !(m.folderEntry && i + 1 == chain.size())) {
        // Windows makes nothing below a file: the run may still ask for the rest of the
        // path, and fails there.
        for (size_t j = i + 1; j < chain.size(); ++j) e.mayMake.insert(host_io::Key(chain[j]));
        e.mayMake.insert(host_io::Key(path));
        fail(what + "a file stands where the folder " + chain[i] + " goes");
        break;
      }
    }
    if (!e.mustFail.empty()) break;
    if (m.folderEntry) {
      if (last && reading.endsAtMember) fail(what + reading.end);
      continue;
    }
    const std::string key = host_io::Key(path);
    e.mayMake.insert(key);
    auto found = state.find(key);
    if (found != state.end() && !setup.overwriteWithoutPrompting) {
      const int answer = answers.empty() ? kAnswerNo : answers.front();
      if (!answers.empty()) answers.pop_front();
      if (answer == kAnswerCancel) {
        fail(what + "Cancel at the overwrite question");
        e.end = 1;
        break;
      }
      if (answer == kAnswerNo) {
        if (last && reading.endsAtMember) fail(what + reading.end);
        continue;
      }
    }
    if (found != state.end() && found->second.folder) {
      fail(what + "a folder stands where the file goes");
      break;
    }
    const reference_reader::Output out = reference_reader::MemberOutput(m, setup.password);
    if (!out.error.empty()) {
      if (out.error.rfind("method", 0) == 0) state[key] = Entry();  // made, and left empty
      fail(what + out.error);
      break;
    }
    Entry& file = state[key];
    file = Entry();
    file.data = out.bytes;
    if (IsRealDay(ClampedDate(m.dosDate))) {
      file.timesSet = true;
      file.dosDate = ClampedDate(m.dosDate);
      file.dosTime = ClampedTime(m.dosTime);
    }
    if (!out.complete) {
      // The program's decoder stops where the stream breaks too; whether the CRC-32
      // then matches what it wrote is for the run to tell.
      if (e.mayFail.empty()) e.mayFail = what + "a damaged Deflate stream";
      file.anyHead = true;
      file.crc = m.crc;
      ++e.filesExtracted;
      if (last && reading.endsAtMember) fail(what + reading.end);
      continue;
    }
    const uint32_t crc = static_cast<uint32_t>(crc32(0, out.bytes.data(), static_cast<uInt>(out.bytes.size())));
    if (crc != m.crc) {
      fail(what + "a CRC-32 that its bytes do not have");
      break;
    }
    ++e.filesExtracted;
    if (last && reading.endsAtMember) fail(what + reading.end);
  }
  if (e.mustFail.empty() && !reading.end.empty()) {
    fail(reading.end);
    if (reading.end == "message 39") e.box = kDamagedArchiveBox;
  }
  e.after = state;
  return e;
}

}  // namespace expected_run
