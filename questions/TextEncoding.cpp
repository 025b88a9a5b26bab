/*
 * Checks whether a byte string is well-formed UTF-8, maps single bytes through Windows-1252,
 * decodes the character at a byte offset under either reading, and encodes a code point back to
 * UTF-8. IsValidUtf8 decides the reading that a caller passes to CharacterAt as `utf8`.
 * CharacterAt relies on that flag and does not recheck continuation bytes, so it needs text that
 * passed the check. AsUtf8 writes into the caller's four-byte buffer and returns a view into it,
 * so the buffer must outlive the view.
 */
#include "TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace kvt23 {

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Most text is ASCII: pass 8 bytes at a time while none has its top bit set.
    if (text.size() - i >= 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, text.data() + i, 8);
      // The mask keeps the top bit of each of the eight bytes. Byte order of the load does not
      // matter because all eight bytes are tested alike.
      if ((eight & 0x8080'8080'8080'8080u) == 0) {
        i += 8;
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The ranges of well-formed sequences: no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    std::size_t extra = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead == 0xE0) {
      extra = 2;
      low = 0xA0;
    } else if (lead == 0xED) {
      extra = 2;
      high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF) {
      extra = 2;
    } else if (lead == 0xF0) {
      extra = 3;
      low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      extra = 3;
    } else if (lead == 0xF4) {
      extra = 3;
      high = 0x8F;
    } else {
      // Bytes 0x80 to 0xC1 (continuation bytes or overlong two-byte leads) and 0xF5 to 0xFF begin
      // no well-formed sequence.
      return false;
    }
    // The lead needs `extra` bytes after it, so at least extra + 1 bytes must remain. For example,
    // lead 0xE2 with only two bytes left gives 2 <= 2, and the cut sequence is rejected.
    if (text.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      // Only the first continuation byte uses the narrowed range. For example, E0 9F 80 fails
      // since 0x9F < 0xA0 (an overlong form), and ED A0 80 fails since 0xA0 > 0x9F (a surrogate).
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += extra + 1;
  }
  return true;
}

namespace {

// Windows-1252 codes 0x80 to 0x9F.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Windows1252CodePoint(unsigned char byte) {
  // Only 0x80 to 0x9F differ from Latin-1. Every other byte is its own code point, so 0xE9 gives
  // U+00E9.
  return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : char32_t{byte};
}

TextCharacter CharacterAt(std::string_view text, std::size_t at, bool utf8) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (!utf8 || lead < 0x80) return {Windows1252CodePoint(lead), 1};
  // The length comes from the lead alone, because the text is taken as already validated.
  const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // 0x7F >> bytes keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  char32_t codePoint = lead & (0x7F >> bytes);
  // The loop stops at the end of the text, but Bytes still reports the length that the lead
  // announces.
  for (std::size_t k = 1; k < bytes && at + k < text.size(); ++k) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  }
  return {codePoint, bytes};
}

// The length is chosen by code point range. For example, U+20AC is below 0x10000, so it is written
// as E2 82 AC.
std::string_view AsUtf8(char32_t codePoint, char (&buffer)[4]) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (codePoint < 0x80) {
    buffer[0] = byte(codePoint);
    return {buffer, 1};
  }
  if (codePoint < 0x800) {
    buffer[0] = byte(0xC0 | (codePoint >> 6));
    buffer[1] = byte(0x80 | (codePoint & 0x3F));
    return {buffer, 2};
  }
  if (codePoint < 0x10000) {
    buffer[0] = byte(0xE0 | (codePoint >> 12));
    buffer[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
    buffer[2] = byte(0x80 | (codePoint & 0x3F));
    return {buffer, 3};
  }
  // Code points from 0x10000 up take four bytes, with three payload bits in the lead.
  buffer[0] = byte(0xF0 | (codePoint >> 18));
  buffer[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
  buffer[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
  buffer[3] = byte(0x80 | (codePoint & 0x3F));
  return {buffer, 4};
}

}  // namespace kvt23
