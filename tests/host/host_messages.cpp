// The host's message texts: the table that the build generates from
// resources/messages.txt, inflated with zlib once, so the tests see the program's
// own texts.
#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "core/built_in_resources.h"
#include "core/message_table_check.h"
#include "core/platform.h"

const char* MessageText(int number) {
  static std::vector<uint8_t> table;
  if (table.empty()) {
    table.assign(kMessageBlockSize, 0);
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = const_cast<Bytef*>(MessageTableStored + kOffsetTableSize);
    z.avail_in = MessageTableStoredSize - kOffsetTableSize;
    z.next_out = table.data();
    z.avail_out = static_cast<uInt>(table.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
    inflateEnd(&z);
  }
  return reinterpret_cast<const char*>(table.data() + MessageTableOffset(MessageTableStored, number));
}
