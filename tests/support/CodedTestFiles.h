// Coded question files for the tests, made as the coding tool makes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CodedFiles.h"

namespace kvt23::testing {

// The scheme's marker line, the key line, then one coded line per plain line
// (an empty one stays empty), each ended by LF: the coding tool's own writer
// without its checks. The key may be any that the program can decode with,
// longer than the tool accepts too; a line may hold bytes the tool refuses,
// but no line break and at most 255 bytes (the key array's length).
std::string CodedQuestionFile(CodingScheme scheme, std::string_view key,
                              const std::vector<std::string>& plain);

// What the coding tool writes for a plain question file's text, which it
// must code whole (it throws on a refusal, which fails the test).
std::string CodedByTool(CodingScheme scheme, std::string_view key, const std::string& plainText);

}  // namespace kvt23::testing
