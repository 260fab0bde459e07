// The makers of the fuzz targets' inputs (layouts in fuzz_inputs.h), for the seeds.
#include "tests/fuzz/fuzz_inputs.h"

namespace fuzz_inputs {

namespace {

// The byte of the password's length and the code page.
uint8_t PasswordAndCodePage(const std::string& password, int codePage) {
  // The length is capped at the 12 bytes of room, so a longer password is cut to its first 12
  // bytes; the run takes the length modulo 13, so 12 stays 12.
  const size_t length = password.size() < kRunPasswordRoom ? password.size() : kRunPasswordRoom;
  // Any code page but 932 or 950 becomes 0, the single-byte one.
  const int page = codePage == 932 ? 1 : codePage == 950 ? 2 : 0;
  // For example, a 5-byte password on 950 gives 5 | 2 << 4 = 0x25, with bits 6-7 left clear.
  return static_cast<uint8_t>(length | page << 4);
}

}  // namespace

Bytes RunInput(uint8_t settings, uint8_t answers, const std::string& password, const Bytes& archive,
               int codePage) {
  Bytes input(kRunPrefixSize, 0);
  input[0] = settings;
  input[1] = answers;
  input[2] = PasswordAndCodePage(password, codePage);
  // Only the bytes the stored length counts are copied; the rest of the room stays 0.
  for (size_t i = 0; i < (input[2] & 0x0Fu); ++i) input[3 + i] = static_cast<uint8_t>(password[i]);
  input.insert(input.end(), archive.begin(), archive.end());
  return input;
}

Bytes SpannedInput(uint8_t settings, uint8_t answers, const std::vector<Bytes>& volumes,
                   const Bytes& promptAnswers, const std::string& password, int codePage) {
  Bytes input(kSpannedPrefixSize, 0);
  // The count is held to 2..4, because bits 1-2 carry it as the count minus 2.
  const size_t count = volumes.size() < 2 ? 2 : volumes.size() > 4 ? 4 : volumes.size();
  // The caller's bits 1-2 are replaced: three volumes give (3 - 2) << 1 = 2.
  input[0] = static_cast<uint8_t>((settings & ~0x6) | ((count - 2) << 1));
  input[1] = answers;
  size_t border = 0;
  for (size_t i = 0; i + 1 < count && i < volumes.size(); ++i) {
    border += volumes[i].size();
    input[2 + 2 * i] = static_cast<uint8_t>(border);
    input[3 + 2 * i] = static_cast<uint8_t>(border >> 8);
  }
  // Prompts without an answer keep 0: the disk asked for, then Retry or OK.
  for (size_t i = 0; i < kSpannedAnswerCount && i < promptAnswers.size(); ++i) input[8 + i] = promptAnswers[i];
  input[16] = PasswordAndCodePage(password, codePage);
  for (size_t i = 0; i < (input[16] & 0x0Fu); ++i) input[17 + i] = static_cast<uint8_t>(password[i]);
  for (const Bytes& volume : volumes) input.insert(input.end(), volume.begin(), volume.end());
  return input;
}

Bytes SplitByRulesInput(uint8_t settings, uint8_t answers, const Bytes& archive, const uint16_t (&splits)[3],
                        const std::string& password, int codePage) {
  // The archive and an empty volume give the archive's bytes unchanged after the prefix; the
  // border this writes is then replaced by the given split points.
  Bytes input = SpannedInput(settings | 0x80, answers, {archive, {}}, {}, password, codePage);
  for (size_t i = 0; i < 3; ++i) {
    input[2 + 2 * i] = static_cast<uint8_t>(splits[i]);
    input[3 + 2 * i] = static_cast<uint8_t>(splits[i] >> 8);
  }
  return input;
}

}  // namespace fuzz_inputs
