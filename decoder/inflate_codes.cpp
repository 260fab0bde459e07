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

// What one block's decoding works on.
struct CodeState {
  BitInput bits;
  uint8_t* out;       // the working window position, as a pointer into the window
  uint8_t* window;
  uint32_t wrapped;   // the window has been filled once in this stream
  HuffmanTable literalTable;
  HuffmanTable distanceTable;
  uint32_t literalBits;
  uint32_t distanceBits;
  uint32_t literalMask;   // BitMask of literalBits
  uint32_t distanceMask;  // BitMask of distanceBits
};

// Hands a full window on; false when memory-mode output did not fit.
DECODER_INLINE bool FlushFullWindow(CodeState& c) {
  c.bits.HandBackInput();
  int overflow = FlushWindow(kWindowSize);
  c.bits.TakeInput();
  c.wrapped = 1;
  c.out = c.window;
  return overflow == 0;
}

// Decodes one literal, end of block, or length and distance with its copy, taking bits
// in the order of the format: the literal/length code, the length's extra bits, the
// distance code, the distance's extra bits. kAhead: the input buffer holds every byte
// the step can fetch, no byte is missing, and the step cannot reach the window end.
template <bool kAhead>
DECODER_INLINE StepResult DecodeStep(CodeState& c) {
  const HuffmanEntry* entry =
      LookUpCode<kAhead>(c.bits, c.literalTable, c.literalBits, c.literalMask);
  if (entry == nullptr) return kInvalid;
  uint32_t operation = entry->Operation;
  if (__builtin_expect(operation == kLiteralOperation, 1)) {
    *c.out++ = static_cast<uint8_t>(entry->Value);
    if (!kAhead && c.out == c.window + kWindowSize && !FlushFullWindow(c)) return kInvalid;
    return kNextStep;
  }
  if (operation == kEndOfBlockOperation) return kEndOfBlock;

  uint32_t length, distance;
  if (!c.bits.Read<kAhead>(operation, &length)) return kInvalid;
  length += entry->Value;
  // A code looked up in an absent table is invalid.
  if (c.distanceTable == nullptr) return kInvalid;
  entry = LookUpCode<kAhead>(c.bits, c.distanceTable, c.distanceBits, c.distanceMask);
  if (entry == nullptr) return kInvalid;
  if (!c.bits.Read<kAhead>(entry->Operation, &distance)) return kInvalid;
  distance += entry->Value;
  uint32_t position = static_cast<uint32_t>(c.out - c.window);
  if (distance <= position) {
    if (kAhead) {
      if (length <= kShortMatch && distance >= kShortMatch) {
        CopyShortMatch(c.out, c.out - distance, length);
      } else {
        CopyMatch(c.out, c.out - distance, length);
      }
      c.out += length;
      return kNextStep;
    }
  } else if (!c.wrapped) {
    // Only bytes of this stream may be copied: until the window has been filled once,
    // that is the position's worth.
    return kInvalid;
  }
  // In pieces that end where the source or the destination reaches the window end.
  uint32_t source = position - distance;
  do {
    source &= kWindowSize - 1;
    uint32_t piece = kWindowSize - (source > position ? source : position);
    if (piece > length) piece = length;
    length -= piece;
    CopyMatch(c.out, c.window + source, piece);
    c.out += piece;
    position += piece;
    source += piece;
    if (!kAhead && position == kWindowSize) {
      if (!FlushFullWindow(c)) return kInvalid;
      position = 0;
    }
  } while (length != 0);
  return kNextStep;
}

// The steps with kAhead run while no byte is missing, the input buffer holds the 8 bytes
// a step may fetch at most (codes and extra bits of at most 48 bits, and fewer than 24
// bits held after any need), and the window has room for the 258 bytes a step may write
// without reaching its end, and for the bytes a short copy puts back after itself.
constexpr uint32_t kStepInput = 8;
constexpr uint32_t kStepOutput = 258 + kShortMatch;

// Whether the next steps may run with kAhead.
DECODER_INLINE bool MayStepAhead(const CodeState& c) {
  return c.bits.overrunBits == 0 && c.bits.Held() > kStepInput &&
         c.out < c.window + kWindowSize - kStepOutput;
}

// Runs steps with kAhead while they may run. A function of its own, on its own copy of
// the state, so that the compiler keeps that copy in registers for the whole run.
__attribute__((noinline)) StepResult DecodeAhead(CodeState& state) {
  CodeState c = state;
  const uint8_t* inputLimit = c.bits.end - kStepInput;
  const uint8_t* outputLimit = c.window + kWindowSize - kStepOutput;
  StepResult result;
  do {
    result = DecodeStep<true>(c);
  } while (result == kNextStep && c.bits.cursor < inputLimit && c.out < outputLimit);
  state = c;
  return result;
}

// Runs steps without kAhead until steps with kAhead may run again: near the window end,
// near the end of the input buffer, and once the data has run out.
__attribute__((noinline)) StepResult DecodeCareful(CodeState& state) {
  CodeState c = state;
  StepResult result;
  do {
    result = DecodeStep<false>(c);
  } while (result == kNextStep && !MayStepAhead(c));
  state = c;
  return result;
}

}  // namespace

int InflateCodes(HuffmanTable literalTable, HuffmanTable distanceTable, uint32_t literalBits,
                 uint32_t distanceBits) {
  CodeState c;
  c.bits.Load();
  c.window = InflateWindow;
  c.out = c.window + DecoderState.WindowPosition;
  c.wrapped = DecoderState.WindowWrapped;
  c.literalTable = literalTable;
  c.literalBits = literalBits;
  c.distanceTable = distanceTable;
  c.distanceBits = distanceBits;
  c.literalMask = BitMask[literalBits];
  c.distanceMask = BitMask[distanceBits];

  // A code looked up in an absent table is invalid; the lookup's need of 0 bits fetches
  // nothing.
  if (literalTable == nullptr) return 1;

  StepResult result;
  do {
    result = MayStepAhead(c) ? DecodeAhead(c) : DecodeCareful(c);
  } while (result == kNextStep);
  if (result == kInvalid) {
    c.bits.HandBackInput();
    return 1;
  }
  c.bits.Store();
  DecoderState.WindowPosition = static_cast<uint32_t>(c.out - c.window);
  return 0;
}
