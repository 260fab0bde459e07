// An independent reading of an archive, for the fuzz targets' checks: the records in the
// order in which they stand, as the program's walk meets them, each member with its data
// inflated by zlib and deciphered by a small reader of its own, and where the walk must
// end. It shares no code with the program's reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reference_reader {

using Bytes = std::vector<uint8_t>;

struct Member {
  size_t start = 0;           // its local header's signature
  size_t wholeEnd = 0;        // the end of what must lie on one disk with its header: the
                              // name, extra field and encryption header (a folder entry's
                              // data too)
  size_t end = 0;             // after its data and data descriptor
  std::string name;           // the stored name, NUL bytes included
  bool folderEntry = false;   // the name's last character is a '/' or '\'
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t dosTime = 0;
  uint16_t dosDate = 0;
  uint32_t headerCrc = 0;     // as the local header has it
  uint32_t crc = 0;           // the CRC-32 to check: the local header's, or the data
                              // descriptor's where a file's local header leaves it 0 (in
                              // one piece and in a spanned set alike)
  Bytes data;                 // as stored: encryption header included
  size_t streamedEnd = 0;     // a file refused because its sizes are left for the data
                              // descriptor: where its data and descriptor end, as far as
                              // its bytes tell (0 when they do not)
};

// The members in the order in which the walk meets them, and where and why it ends:
// `end` is "" at the end record, else the failure that stops it ("read error 9",
// "message 31", ...). In one piece the program carries the end record's offset
// (carriedEnd; 0 checks nothing), and the walk must end there: at an end record that
// holds the offset's 4 bytes (its signature, fields or comment), or at a digital
// signature record (signature, 2-byte size, that many bytes) that holds the offset or
// ends right before it. Ending at another, it has read data as records: "message 39",
// after the members before it. With endsAtMember the failure belongs to the last member
// (its data or data descriptor runs past the archive's end, or a file whose sizes are
// left for the data descriptor is not empty); with nothingMade too, the run must stop
// before anything is made for that member.
struct Reading {
  std::vector<Member> members;
  std::vector<size_t> markers;  // temporary spanning markers ("PK00") among the members
  size_t recordsEnd = 0;        // where the first record that is neither a member nor a
                                // marker begins, or where the walk stops before one
  std::string end;
  bool endsAtMember = false;
  bool nothingMade = false;
};

Reading Read(const Bytes& archive, size_t carriedEnd = 0);

// The member's bytes as the run must write them: deciphered with the password (when it
// is encrypted), inflated by zlib when deflated, up to where zlib stops. `error` is ""
// when they can be had, else why not ("no password", "wrong password", "read error 14",
// "method N"); bytes then holds nothing to use. A Deflate stream that zlib cannot
// decode to its end is not `complete`: bytes holds what zlib decoded before it stopped.
struct Output {
  Bytes bytes;
  std::string error;
  bool complete = true;
};
Output MemberOutput(const Member& member, const std::string& password);

}  // namespace reference_reader
