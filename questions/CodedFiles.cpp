#include "CodedFiles.h"

#include <cassert>

#include "LoaderTexts.h"
#include "MessageTexts.h"

namespace kvt23 {

std::string ScrambleSpec() { return texts::DescrambleJoined(texts::ScrambleSpecPieces); }

void SwapKeyEntries(KeyArray& keyArray, char a, char b, char c) {
  const auto code = [](char letter) { return static_cast<unsigned char>(letter) - 65; };
  const auto p = static_cast<std::size_t>(code(a));
  const auto q = static_cast<std::size_t>(code(b) * (code(c) % 11));
  std::swap(keyArray[p], keyArray[q]);
}

std::optional<std::string> FillKeyArray(KeyArray& keyArray, std::string_view keyText,
                                        std::string_view scrambleSpec) {
  for (std::size_t i = 0; i < keyArray.size(); ++i) {
    keyArray[i] = static_cast<unsigned char>(keyText[i % keyText.size()]) % 95;
  }
  // The program's own spec is fixed and passes these tests; they run at every
  // load all the same, so that a spec changed by hand is caught at once. Only
  // a spec passed in by a test can fail them.
  for (char letter : scrambleSpec) {
    if (letter < 'A' || letter > 'Z') {
      return std::string(loadertexts::SpecOutsideAToZ);
    }
  }
  for (std::size_t j = 1; j < scrambleSpec.size(); ++j) {
    if (scrambleSpec[j - 1] == scrambleSpec[j]) return std::string(loadertexts::SpecLetterRepeats);
  }
  for (std::size_t j = 2; j < scrambleSpec.size(); ++j) {
    SwapKeyEntries(keyArray, scrambleSpec[j - 2], scrambleSpec[j - 1], scrambleSpec[j]);
  }
  return std::nullopt;
}

namespace {

// Row k gives each byte moved back by k places in the ring of the printable
// characters: ((c - 32) + 95 - k) mod 95 + 32. The remainder takes the
// dividend's sign, so codes below 32 may stay below 32. Looking the result up
// spares a division per character of every coded line.
using DescrambleRows = std::array<std::array<unsigned char, 256>, 95>;

constexpr DescrambleRows MakeDescrambleRows() {
  DescrambleRows rows{};
  for (int k = 0; k < 95; ++k) {
    for (int c = 0; c < 256; ++c) {
      const int code = ((c - 32) + 95 - k) % 95 + 32;
      rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
          static_cast<unsigned char>(code);
    }
  }
  return rows;
}

constexpr DescrambleRows Rows = MakeDescrambleRows();

// Character `i` of a line (from 1), coded as `code`, descrambled.
char Descrambled(const KeyArray& keyArray, std::size_t i, unsigned char code) {
  const auto entry = static_cast<std::size_t>(keyArray[i]);
  assert(entry < Rows.size());
  return static_cast<char>(Rows[entry][code]);
}

}  // namespace

void DescrambleLine(const KeyArray& keyArray, char* line, std::size_t length) {
  assert(length <= MaxCodedLineLength);
  for (std::size_t i = 1; i <= length; ++i) {
    line[i - 1] = Descrambled(keyArray, i, static_cast<unsigned char>(line[i - 1]));
  }
}

std::string DescrambleLine(const KeyArray& keyArray, std::string_view line) {
  std::string result(line);
  DescrambleLine(keyArray, result.data(), result.size());
  return result;
}

std::size_t ApplyFirstCharShift(char* line, std::size_t length) {
  if (length == 0) return 0;
  const int shift = static_cast<unsigned char>(line[0]);
  for (std::size_t i = 1; i < length; ++i) line[i - 1] = line[i];
  --length;
  if (length > 0) {
    int code = static_cast<unsigned char>(line[0]) - shift + 32;
    if (code < 32) code += 95;
    line[0] = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
  }
  return length;
}

std::size_t DecodeCodedLine(const KeyArray& keyArray, CodingScheme scheme, char* line,
                            std::size_t length) {
  if (scheme == CodingScheme::FileCode200908) length = ApplyFirstCharShift(line, length);
  DescrambleLine(keyArray, line, length);
  return length;
}

}  // namespace kvt23
