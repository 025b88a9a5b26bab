// How the bytes of a question file are read as text on screen: as UTF-8 when
// they are well-formed UTF-8 (plain ASCII is), otherwise as Windows-1252.
#pragma once

#include <cstddef>
#include <string_view>

namespace kvt23 {

// Whether `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view text);

// The character Windows-1252 gives `byte`; the five codes of 0x80 to 0x9F it
// leaves undefined keep their C1 code point.
char32_t Windows1252CodePoint(unsigned char byte);

// One character of a text, as its reader sees it.
struct TextCharacter {
  char32_t CodePoint = 0;
  std::size_t Bytes = 1;  // how many bytes of the text it takes
};

// The character that begins at byte `at` of `text`: a UTF-8 character when
// `utf8` (the text is well-formed UTF-8 and `at` begins a character), else
// the byte read as Windows-1252.
TextCharacter CharacterAt(std::string_view text, std::size_t at, bool utf8);

// `codePoint` written as UTF-8.
std::string_view AsUtf8(char32_t codePoint, char (&buffer)[4]);

}  // namespace kvt23
