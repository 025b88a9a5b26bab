// What kvt23-code does: turns a plain question file into a coded one that
// the drill decodes into exactly the plain lines, or says which lines (or
// which part of the key) cannot be carried by a coded file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CodedFiles.h"
#include "PhraseList.h"

namespace kvt23 {

// "global" or "2009-08"; nullopt for any other name.
std::optional<CodingScheme> SchemeFromName(std::string_view name);

// The marker line that opens a coded file of `scheme` (Global or FileCode200908).
std::string_view MarkerLineOf(CodingScheme scheme);

// The shift character of the 2009-08 line at `index`: a counter running
// through the printable characters, so equal lines are coded differently.
char ShiftForLine(std::size_t index);

struct CodingRefusal {
  std::int64_t Line = 0;  // the plain file's line, from 1; 0 for the key
  std::string Why;
};

// Why `key` cannot be a key line (empty, longer than 255 bytes, or a byte
// outside 32..126); empty when it can.
std::vector<CodingRefusal> CheckKey(std::string_view key);

// Why line `index` of a plain file cannot be coded; nullopt when it can.
std::optional<CodingRefusal> CheckPlainLine(std::string_view line, std::int64_t index);

struct CodedFile {
  std::string Text;                     // set only when there is no refusal
  std::vector<CodingRefusal> Refusals;  // the key's first, then the lines' in order
};

// The coded file for the lines of `plain`: the marker line, the key line,
// then one coded line per plain line, each ended by LF. An empty plain line
// is written empty (loading drops it, as stripping drops a blank line).
CodedFile CodeQuestionList(const PhraseList& plain, CodingScheme scheme, std::string_view key);

// The index of the first line of `plain` that begins with a coding marker:
// such a file is most likely coded already.
std::optional<std::int64_t> FindMarkerLine(const PhraseList& plain);

}  // namespace kvt23
