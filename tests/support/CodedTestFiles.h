// Coded question files for the tests, made as the coding tool makes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CodedFiles.h"

namespace kvt23::testing {

// The scheme's marker line, the key line, then one coded line per plain line
// (an empty one stays empty), each ended by LF. The key may be any that the
// program can decode with, longer than the coding tool accepts too.
std::string CodedQuestionFile(CodingScheme scheme, std::string_view key,
                              const std::vector<std::string>& plain);

}  // namespace kvt23::testing
