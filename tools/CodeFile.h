// What kvt23-code does: turns a plain question file into a coded one that
// the drill decodes into exactly the plain lines, or says which lines (or
// which part of the key) cannot be carried by a coded file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CodedFiles.h"
#include "PhraseList.h"

namespace kvt23 {

// The names --scheme takes, each with its scheme.
struct NamedScheme {
  std::string_view Name;
  CodingScheme Scheme = CodingScheme::None;
};
inline constexpr std::array<NamedScheme, 2> SchemeNames{{
    {"global", CodingScheme::Global},
    {"2009-08", CodingScheme::FileCode200908},
}};

// The scheme of one of SchemeNames; nullopt for any other name.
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

// Why `key` cannot be a key line (empty, longer than MaxCodedLineLength
// bytes, or a byte that is not printable); empty when it can.
std::vector<CodingRefusal> CheckKey(std::string_view key);

// Why line `index` of a plain file cannot be coded; nullopt when it can.
std::optional<CodingRefusal> CheckPlainLine(std::string_view line, std::int64_t index);

// Gives why the key and the lines of `plain` cannot be coded to `refuse`, one
// by one as they are found (the key's first, then the lines' in order), so
// that a file of millions of bad lines needs no list of them. Returns how
// many it gave.
std::uint64_t FindCodingRefusals(const PhraseList& plain, std::string_view key,
                                 const std::function<void(const CodingRefusal&)>& refuse);

// Fills `keyArray` for a key that FindCodingRefusals passed. Gives the
// refusal when the program's scramble spec cannot make one: then the program
// could not decode any coded file either.
std::optional<CodingRefusal> FillCodingKey(KeyArray& keyArray, std::string_view key);

// Gives the coded file for the lines of `plain` to `write` in pieces of a few
// kilobytes, so that it is never held whole: the marker line, the key line,
// then one coded line per plain line, each ended by LF. An empty plain line
// is written empty (loading drops it, as stripping drops a blank line). The
// lines and the key must have passed FindCodingRefusals, and `keyArray` is
// the key's, from FillCodingKey.
void WriteCodedFile(const PhraseList& plain, CodingScheme scheme, std::string_view key,
                    const KeyArray& keyArray, const std::function<void(std::string_view)>& write);

// The three steps above with the refusals and the text gathered in memory,
// for small sets.
struct CodedFile {
  std::string Text;                     // set only when there is no refusal
  std::vector<CodingRefusal> Refusals;  // the key's first, then the lines' in order
};
CodedFile CodeQuestionList(const PhraseList& plain, CodingScheme scheme, std::string_view key);

// The index of the first line of `plain` that begins with a coding marker:
// such a file is most likely coded already.
std::optional<std::int64_t> FindMarkerLine(const PhraseList& plain);

}  // namespace kvt23
