// The inverses of the program's descrambling, for the authoring tools and the
// tests. The program itself only ever descrambles.
#pragma once

#include <string>
#include <string_view>

#include "CodedFiles.h"

namespace kvt23 {

// The stored form of a plain message text under `key` (1 to 255 printable
// characters); `plain` must be printable and at most 255 characters.
std::string ScrambleText(std::string_view key, std::string_view plain);

// Moves each character of a printable line (at most 255) forward by its key
// entry: DescrambleLine undoes it.
std::string ScrambleLine(const KeyArray& keyArray, std::string_view plain);

// A coded line of the 2009-08 scheme for `plain`, led by `shift` (32 to 126).
std::string CodeFileSchemeLine(const KeyArray& keyArray, std::string_view plain, char shift);

}  // namespace kvt23
