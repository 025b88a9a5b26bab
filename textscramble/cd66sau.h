// Turns the program's stored scrambled texts back into plain text.
#pragma once

#include <string>
#include <string_view>

namespace cd66sau {

// Given instead of a result that holds a character outside codes 32 to 126.
inline constexpr std::string_view InvalidResultText =
    "qErr:Invalid char in result.. changes needed in CD66sau.";

// Descrambles `text` with `key`: the i-th text character (from 1) pairs with key
// character (i mod m) + 1, and moves back by that key character's place in the
// ring of the 95 printable characters. Key and text must keep to the stored-text
// rules (key 1 to 255 characters, text 0 to 255, no code below 32, no text
// character more than 160 above or 95 below its key character); anything else is
// a programming error and throws std::invalid_argument.
std::string DescrambleText(std::string_view key, std::string_view text);

}  // namespace cd66sau
