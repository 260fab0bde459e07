#include "tests/fuzz/spanned_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace spanned_layout {

namespace {

// A run of bytes and how it may be cut: firstRead 0 anywhere, else it lies whole on one
// disk and is read first with firstRead bytes.
struct Piece {
  size_t from;
  size_t to;
  uint32_t firstRead;
};

const Bytes kMarker = {'P', 'K', 7, 8};
const Bytes kEndRecord = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

Set Split(const Bytes& archive, const reference_reader::Reading& reading, std::vector<size_t> cuts) {
  // The records in one piece: members and markers, in order, while they are whole.
  std::vector<Piece> pieces;
  size_t at = 0;
  auto marker = reading.markers.begin();
  for (size_t i = 0;; ++i) {
    while (marker != reading.markers.end() && *marker == at) {
      pieces.push_back({at, at + 4, 4});
      at += 4;
      ++marker;
    }
    if (i == reading.members.size()) break;
    const reference_reader::Member& m = reading.members[i];
    const bool failing = i + 1 == reading.members.size() && reading.endsAtMember;
    // A file refused for the sizes it leaves to its data descriptor goes onto the disks
    // with its data and descriptor, so the run over them meets that data too.
    const size_t end = failing ? m.streamedEnd : m.end;
    if (m.start != at || end == 0 || (!failing && m.end > reading.recordsEnd)) break;
    pieces.push_back({m.start, m.start + 4, 4});
    pieces.push_back({m.start + 4, m.wholeEnd, 26});
    pieces.push_back({m.wholeEnd, end, 0});
    at = end;
    if (failing) break;
  }
  Set set;
  set.onePiece.assign(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(at));
  set.onePiece.insert(set.onePiece.end(), kEndRecord.begin(), kEndRecord.end());

  // The stream of the volumes' bytes: the marker, then the one piece.
  Bytes stream = kMarker;
  stream.insert(stream.end(), set.onePiece.begin(), set.onePiece.end());
  for (Piece& p : pieces) {
    p.from += kMarker.size();
    p.to += kMarker.size();
  }
  pieces.insert(pieces.begin(), Piece{0, kMarker.size(), 4});
  pieces.push_back({stream.size() - kEndRecord.size(), stream.size(), 4});

  std::sort(cuts.begin(), cuts.end());
  size_t next = 0;  // the next cut to make
  set.volumes.emplace_back();
  auto append = [&stream, &set](size_t from, size_t to) {
    set.volumes.back().insert(set.volumes.back().end(), stream.begin() + static_cast<std::ptrdiff_t>(from),
                              stream.begin() + static_cast<std::ptrdiff_t>(to));
  };
  auto endDisk = [&set] {
    if (!set.volumes.back().empty()) set.volumes.emplace_back();
  };
  for (const Piece& p : pieces) {
    while (next < cuts.size() && cuts[next] < p.from) ++next;  // cuts that a whole piece took
    if (p.firstRead == 0) {
      size_t done = p.from;
      for (; next < cuts.size() && cuts[next] < p.to; ++next) {
        append(done, cuts[next]);
        done = cuts[next];
        endDisk();
      }
      append(done, p.to);
    } else {
      if (next < cuts.size() && cuts[next] < p.to) {
        const size_t cut = cuts[next];
        if (cut > p.from && cut - p.from < p.firstRead) append(p.from, cut);  // left to be dropped
        endDisk();
        while (next < cuts.size() && cuts[next] < p.to) ++next;
      }
      append(p.from, p.to);
    }
  }
  return set;
}

}  // namespace spanned_layout
