// Turns the program's stored scrambled texts back into plain text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cd66sau {

// The longest stored text, and the longest key (a length is an 8-bit number).
inline constexpr std::size_t MaxStoredLength = 255;

// The 95 printable characters, the ring that scrambling turns characters in.
inline constexpr int FirstPrintableCode = 32;
inline constexpr int LastPrintableCode = 126;
constexpr bool IsPrintableCode(int code) {
  return code >= FirstPrintableCode && code <= LastPrintableCode;
}

// Given instead of a result that holds a character that is not printable.
inline constexpr std::string_view InvalidResultText =
    "qErr:Invalid char in result.. changes needed in CD66sau.";

// Descrambles `text` with `key`: the i-th text character (from 1) pairs with key
// character (i mod m) + 1, and moves back by that key character's place in the
// ring of the 95 printable characters. Key and text must keep to the stored-text
// rules (key 1 to MaxStoredLength characters, text 0 to MaxStoredLength, no code
// below 32, no text character more than 160 above or 95 below its key
// character); anything else is a programming error and throws
// std::invalid_argument.
std::string DescrambleText(std::string_view key, std::string_view text);

}  // namespace cd66sau
