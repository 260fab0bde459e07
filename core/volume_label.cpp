#include "core/volume_label.h"

namespace {

constexpr char kLabelPrefix[] = "PKBACK#";
constexpr uint32_t kLabelPrefixLength = 7;
constexpr int32_t kNoDisk = -1;
constexpr int32_t kLargestNumber = 0xFFFF;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t LabelVolumeNumber(const char* label) {
  // Compared byte by byte, so a shorter label stops at its NUL.
  for (uint32_t i = 0; i < kLabelPrefixLength; ++i)
    if (label[i] != kLabelPrefix[i]) return kNoDisk;

  const char* at = label;
  while (*at != '\0' && *at != ' ' && *at != '.') ++at;
  if (*at == '\0') return kNoDisk;
  // Words may stand between the separator and the number; the search ends with the label.
  while (*at != '\0' && !IsDigit(*at)) ++at;
  if (*at == '\0') return kNoDisk;

  int32_t number = 0;
  for (; IsDigit(*at); ++at) {
    number = number * 10 + (*at - '0');
    // A number that does not fit 16 bits names no disk rather than a wrapped one.
    if (number > kLargestNumber) return kNoDisk;
  }
  return number;
}
