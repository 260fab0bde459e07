#include "decoder/inflate_codes.h"

#include "core/extraction_state.h"
#include "decoder/decoder_state.h"
#include "decoder/inflate.h"

const uint16_t LengthBases[31] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27, 31,
                                  35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258, 0,  0};
const uint16_t LengthExtraBits[31] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,  2, 2,
                                      3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, 99, 99};
const uint16_t DistanceBases[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                    33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint16_t DistanceExtraBits[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

namespace {

// Copies count bytes forward, with the result of copying one byte after the other: a
// source fewer than count bytes behind the destination repeats the bytes just written.
inline void CopyForward(uint8_t* to, const uint8_t* from, uint32_t count) {
  if (from > to) {
    // The source lies ahead (it wrapped round the window end): nothing it reads has
    // been written by this copy yet.
    __builtin_memmove(to, from, count);
    return;
  }
  const uint32_t distance = static_cast<uint32_t>(to - from);
  if (distance >= 8) {
    // Eight-byte steps read only bytes that are already final. The last step ends
    // exactly at count, rewriting a few bytes with the values they already hold.
    if (count >= 8) {
      uint32_t done = 0;
      do {
        uint64_t chunk;
        __builtin_memcpy(&chunk, from + done, 8);
        __builtin_memcpy(to + done, &chunk, 8);
        done += 8;
      } while (done + 8 <= count);
      if (done != count) {
        uint64_t chunk;
        __builtin_memcpy(&chunk, from + count - 8, 8);
        __builtin_memcpy(to + count - 8, &chunk, 8);
      }
      return;
    }
    if (count >= 4) {
      uint32_t head, tail;
      __builtin_memcpy(&head, from, 4);
      __builtin_memcpy(&tail, from + count - 4, 4);
      __builtin_memcpy(to, &head, 4);
      __builtin_memcpy(to + count - 4, &tail, 4);
      return;
    }
  } else if (distance == 0) {
    return;  // a distance of 32768: every byte lands on itself
  } else if (distance == 1) {
    __builtin_memset(to, *from, count);
    return;
  }
  while (count != 0) {
    *to++ = *from++;
    --count;
  }
}

}  // namespace

int InflateCodes(HuffmanTable literalTable, HuffmanTable distanceTable, uint32_t literalBits,
                 uint32_t distanceBits) {
  ExtractionStateRecord& s = ExtractionState;
  // Working copies: the bit buffer, bit count and window position are stored back at
  // the end of block only; the input cursor and count live in registers here and are
  // handed back to ExtractionState whenever other code may look at them.
  uint32_t buffer = DecoderState.BitBuffer;
  uint32_t count = DecoderState.BitCount;
  uint32_t position = DecoderState.WindowPosition;
  uint32_t wrapped = DecoderState.WindowWrapped;
  uint32_t overrunBits = 8 * DecoderState.MissingByteCount;
  const uint8_t* input = s.InputCursor;
  int32_t available = s.InputCount;
  uint8_t* const window = InflateWindow;
  const uint32_t literalMask = BitMask[literalBits];
  const uint32_t distanceMask = BitMask[distanceBits];

  auto handBackInput = [&] {
    if (input != s.InputCursor) DecoderState.LastInputByte = input[-1];
    s.InputCursor = input;
    s.InputCount = available;
  };
  auto takeInput = [&] {
    input = s.InputCursor;
    available = s.InputCount;
  };
  // Need n bits: false once overrun bits have been consumed.
  auto need = [&](uint32_t n) -> bool {
    if (count < overrunBits) return false;
    while (count < n) {
      uint32_t byte;
      if (available > 0) {
        --available;
        byte = *input++;
      } else {
        handBackInput();
        byte = FetchInputByte();
        takeInput();
        overrunBits = 8 * DecoderState.MissingByteCount;
      }
      buffer |= byte << count;
      count += 8;
    }
    return true;
  };
  auto drop = [&](uint32_t n) {
    buffer >>= n;
    count -= n;
  };
  auto flushFullWindow = [&]() -> bool {
    handBackInput();
    int overflow = FlushWindow(kWindowSize);
    takeInput();
    wrapped = 1;
    position = 0;
    return overflow == 0;
  };

  if (literalTable == nullptr) goto invalid;
  for (;;) {
    if (available >= 8 && position < kWindowSize - 258 && overrunBits == 0) {
      // One whole literal or copy needs at most 8 more input bytes and cannot reach
      // the window end, so neither the input nor the window needs a test per step.
      // Bytes are still fetched only when fewer bits are held than the step needs.
      auto fill = [&](uint32_t n) {
        while (count < n) {
          buffer |= static_cast<uint32_t>(*input++) << count;
          count += 8;
          --available;
        }
      };
      fill(literalBits);
      const HuffmanEntry* entry = literalTable + (buffer & literalMask);
      uint32_t operation = entry->Operation;
      while (operation > kLiteralOperation) {
        if (operation == kInvalidOperation) goto invalid;
        drop(entry->DropBits);
        uint32_t width = operation - 16;
        fill(width);
        entry = entry->Next + (buffer & BitMask[width]);
        operation = entry->Operation;
      }
      drop(entry->DropBits);
      if (operation == kLiteralOperation) {
        window[position++] = static_cast<uint8_t>(entry->Value);
        continue;
      }
      if (operation == kEndOfBlockOperation) break;
      fill(operation);
      uint32_t length = entry->Value + (buffer & BitMask[operation]);
      drop(operation);
      if (distanceTable == nullptr) goto invalid;
      fill(distanceBits);
      entry = distanceTable + (buffer & distanceMask);
      operation = entry->Operation;
      while (operation > kLiteralOperation) {
        if (operation == kInvalidOperation) goto invalid;
        drop(entry->DropBits);
        uint32_t width = operation - 16;
        fill(width);
        entry = entry->Next + (buffer & BitMask[width]);
        operation = entry->Operation;
      }
      drop(entry->DropBits);
      fill(operation);
      uint32_t distance = entry->Value + (buffer & BitMask[operation]);
      drop(operation);
      if (distance <= position) {
        CopyForward(window + position, window + position - distance, length);
        position += length;
        continue;
      }
      if (!wrapped) goto invalid;
      uint32_t source = position - distance;
      do {
        source &= kWindowSize - 1;
        uint32_t piece = kWindowSize - (source > position ? source : position);
        if (piece > length) piece = length;
        length -= piece;
        CopyForward(window + position, window + source, piece);
        position += piece;
        source += piece;
      } while (length != 0);
      continue;
    }

    if (!need(literalBits)) goto invalid;
    const HuffmanEntry* entry = literalTable + (buffer & literalMask);
    uint32_t operation = entry->Operation;
    while (operation > kLiteralOperation) {
      if (operation == kInvalidOperation) goto invalid;
      drop(entry->DropBits);
      uint32_t width = operation - 16;
      if (!need(width)) goto invalid;
      entry = entry->Next + (buffer & BitMask[width]);
      operation = entry->Operation;
    }
    drop(entry->DropBits);

    if (operation == kLiteralOperation) {
      window[position++] = static_cast<uint8_t>(entry->Value);
      if (position == kWindowSize && !flushFullWindow()) goto invalid;
      continue;
    }
    if (operation == kEndOfBlockOperation) break;

    if (!need(operation)) goto invalid;
    uint32_t length = entry->Value + (buffer & BitMask[operation]);
    drop(operation);

    if (distanceTable == nullptr) goto invalid;
    if (!need(distanceBits)) goto invalid;
    entry = distanceTable + (buffer & distanceMask);
    operation = entry->Operation;
    while (operation > kLiteralOperation) {
      if (operation == kInvalidOperation) goto invalid;
      drop(entry->DropBits);
      uint32_t width = operation - 16;
      if (!need(width)) goto invalid;
      entry = entry->Next + (buffer & BitMask[width]);
      operation = entry->Operation;
    }
    drop(entry->DropBits);
    if (!need(operation)) goto invalid;
    uint32_t distance = entry->Value + (buffer & BitMask[operation]);
    drop(operation);
    // Only bytes of this stream may be copied: until the window has been filled once,
    // that is the position's worth.
    if (distance > position && !wrapped) goto invalid;

    uint32_t source = position - distance;
    do {
      source &= kWindowSize - 1;
      uint32_t piece = kWindowSize - (source > position ? source : position);
      if (piece > length) piece = length;
      length -= piece;
      CopyForward(window + position, window + source, piece);
      position += piece;
      source += piece;
      if (position == kWindowSize && !flushFullWindow()) goto invalid;
    } while (length != 0);
  }

  handBackInput();
  DecoderState.BitBuffer = buffer;
  DecoderState.BitCount = count;
  DecoderState.WindowPosition = position;
  return 0;

invalid:
  handBackInput();
  return 1;
}
