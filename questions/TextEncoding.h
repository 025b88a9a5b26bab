// How the bytes of a question file are read as text on screen: as UTF-8 when
// they are well-formed UTF-8 (plain ASCII is), otherwise as Windows-1252.
#pragma once

#include <string_view>

namespace kvt23 {

// Whether `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view text);

}  // namespace kvt23
