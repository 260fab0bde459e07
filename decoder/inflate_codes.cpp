#include "decoder/inflate_codes.h"

#include "decoder/bit_input.h"
#include "decoder/code_lookup.h"
#include "decoder/inflate.h"
#include "decoder/window_copy.h"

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

enum StepResult { kNextStep, kEndOfBlock, kInvalid };

// What one block's decoding works on, held in registers for the whole block.
struct CodeState {
  BitInput bits;
  uint32_t position;  // working copy of the window position
  uint32_t wrapped;   // the window has been filled once in this stream
  uint8_t* window;
  HuffmanTable literalTable;
  HuffmanTable distanceTable;
  uint32_t literalBits;
  uint32_t distanceBits;
};

// Hands a full window on; false when memory-mode output did not fit.
DECODER_INLINE bool FlushFullWindow(CodeState& c) {
  c.bits.HandBackInput();
  int overflow = FlushWindow(kWindowSize);
  c.bits.TakeInput();
  c.wrapped = 1;
  c.position = 0;
  return overflow == 0;
}

// Decodes one literal, end of block, or length and distance with its copy, taking bits
// in the order of the format: the literal/length code, the length's extra bits, the
// distance code, the distance's extra bits. kAhead: the input buffer holds every byte
// the step can fetch, no byte is missing, and the step cannot reach the window end.
template <bool kAhead>
DECODER_INLINE StepResult DecodeStep(CodeState& c) {
  const HuffmanEntry* entry = LookUpCode<kAhead>(c.bits, c.literalTable, c.literalBits);
  if (entry == nullptr) return kInvalid;
  uint32_t operation = entry->Operation;
  if (operation == kLiteralOperation) {
    c.window[c.position++] = static_cast<uint8_t>(entry->Value);
    if (!kAhead && c.position == kWindowSize && !FlushFullWindow(c)) return kInvalid;
    return kNextStep;
  }
  if (operation == kEndOfBlockOperation) return kEndOfBlock;

  uint32_t length, distance;
  if (!c.bits.Read<kAhead>(operation, &length)) return kInvalid;
  length += entry->Value;
  entry = LookUpCode<kAhead>(c.bits, c.distanceTable, c.distanceBits);
  if (entry == nullptr) return kInvalid;
  if (!c.bits.Read<kAhead>(entry->Operation, &distance)) return kInvalid;
  distance += entry->Value;
  // Only bytes of this stream may be copied: until the window has been filled once,
  // that is the position's worth.
  if (distance > c.position && !c.wrapped) return kInvalid;

  if (kAhead && distance <= c.position) {
    CopyMatch(c.window + c.position, c.window + c.position - distance, length);
    c.position += length;
    return kNextStep;
  }
  // In pieces that end where the source or the destination reaches the window end.
  uint32_t source = c.position - distance;
  do {
    source &= kWindowSize - 1;
    uint32_t piece = kWindowSize - (source > c.position ? source : c.position);
    if (piece > length) piece = length;
    length -= piece;
    CopyMatch(c.window + c.position, c.window + source, piece);
    c.position += piece;
    source += piece;
    if (!kAhead && c.position == kWindowSize && !FlushFullWindow(c)) return kInvalid;
  } while (length != 0);
  return kNextStep;
}

// The most input bytes one step fetches: codes and extra bits of at most 48 bits, with
// fewer than 24 bits held after any need.
constexpr uint32_t kStepInputBytes = 9;
// A literal or a copy of up to 258 bytes from a position below this stays in the window.
constexpr uint32_t kStepWindowLimit = kWindowSize - 258;

}  // namespace

int InflateCodes(HuffmanTable literalTable, HuffmanTable distanceTable, uint32_t literalBits,
                 uint32_t distanceBits) {
  CodeState c;
  c.bits.Load();
  c.position = DecoderState.WindowPosition;
  c.wrapped = DecoderState.WindowWrapped;
  c.window = InflateWindow;
  c.literalTable = literalTable;
  c.literalBits = literalBits;
  c.distanceTable = distanceTable;
  c.distanceBits = distanceBits;

  StepResult result;
  for (;;) {
    if (c.bits.overrunBits == 0 && c.bits.Held() >= kStepInputBytes &&
        c.position < kStepWindowLimit) {
      do {
        result = DecodeStep<true>(c);
      } while (result == kNextStep && c.bits.Held() >= kStepInputBytes &&
               c.position < kStepWindowLimit);
    } else {
      result = DecodeStep<false>(c);
    }
    if (result != kNextStep) break;
  }
  if (result == kInvalid) {
    c.bits.HandBackInput();
    return 1;
  }
  c.bits.Store();
  DecoderState.WindowPosition = c.position;
  return 0;
}
