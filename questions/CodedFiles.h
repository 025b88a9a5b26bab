// Coded question files: the key array built from a file's key line and the
// scramble spec, and the per-line decoding of the two coding schemes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt23 {

// The values are the schemes' numbers as authors and the checker name them.
// No scheme 2 is read; the 2009-08 scheme keeps its 3 rather than being
// renumbered, so that a number means the same scheme everywhere.
enum class CodingScheme : std::uint8_t { None = 0, Global = 1, FileCode200908 = 3 };

inline constexpr std::string_view GlobalMarker = ";Global coded file";
inline constexpr std::string_view FileCodeSchemeMarker = ";File code scheme 2009-08";

// The longest line the line work area holds (its length is an 8-bit number).
inline constexpr std::size_t MaxCodedLineLength = 255;

// Entry i moves the i-th character of a line (from 1); every entry is 0 to 94.
using KeyArray = std::array<std::int32_t, 256>;

// The program's scramble spec, descrambled afresh at each use.
std::string ScrambleSpec();

// Exchanges KeyArray[a - 'A'] and KeyArray[(b - 'A') * ((c - 'A') mod 11)].
void SwapKeyEntries(KeyArray& keyArray, char a, char b, char c);

// Fills `keyArray` from a non-empty key text (entry i is the code of key
// character i mod n, mod 95), then makes the exchanges of the scramble spec.
// A spec that holds a character outside A-Z or a letter equal to its
// neighbour is refused: the result is the message to show before the program
// ends, and `keyArray` must not be used.
std::optional<std::string> FillKeyArray(KeyArray& keyArray, std::string_view keyText,
                                        std::string_view scrambleSpec);

// Moves each byte of `line[0..length)` back by its key entry in the ring of
// the printable characters (codes 32 to 126), in place. length <= 255.
void DescrambleLine(const KeyArray& keyArray, char* line, std::size_t length);
std::string DescrambleLine(const KeyArray& keyArray, std::string_view line);

// The 2009-08 scheme: drops the leading shift character and moves the new
// first character back by (shift - 32) places, wrapping the code into 0..255.
// Works in place and returns the new length.
std::size_t ApplyFirstCharShift(char* line, std::size_t length);

// Decodes one coded line of `scheme` (Global or FileCode200908) in place:
// ApplyFirstCharShift for the 2009-08 scheme, then DescrambleLine. Returns the
// new length. The line is at most 255 characters long, not counting a shift
// character.
std::size_t DecodeCodedLine(const KeyArray& keyArray, CodingScheme scheme, char* line,
                            std::size_t length);

}  // namespace kvt23
