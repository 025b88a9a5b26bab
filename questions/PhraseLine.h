// Reading a phrase line: its mark is its first byte as stored, and the rest,
// split at the first "|", is the phrase shown and its explanation. Every part
// of the program that asks what a line holds asks here.
#pragma once

#include <string_view>

#include "Marks.h"

namespace kvt23 {

// Whether `line` begins with `mark`. An empty line begins with no mark, and
// nothing is trimmed: a blank before the mark hides it.
constexpr bool HasMark(std::string_view line, char mark) {
  return !line.empty() && line.front() == mark;
}

// Whether `line` is a phrase line, one the drill can show: it begins with
// the right or the wrong mark. Any other line loading keeps is never shown.
constexpr bool IsPhraseLine(std::string_view line) {
  return HasMark(line, RightMark) || HasMark(line, WrongMark);
}

// The first byte of `line`, taken unsigned; 0 for an empty line, which
// equals no mark.
constexpr unsigned char MarkOf(std::string_view line) {
  return line.empty() ? 0 : static_cast<unsigned char>(line.front());
}

// A phrase line without its mark, split at its first "|". Nothing is trimmed:
// blanks next to the "|" stay with their part, and a later "|" stays in the
// explanation.
struct PhraseParts {
  std::string_view Phrase;
  std::string_view Explanation;  // empty when there is no "|" or nothing after it
  bool HasBar = false;           // whether the line holds a "|" after its mark
};

constexpr PhraseParts SplitPhraseLine(std::string_view line) {
  PhraseParts parts;
  if (line.empty()) return parts;
  parts.Phrase = line.substr(1);
  if (const auto bar = parts.Phrase.find('|'); bar != std::string_view::npos) {
    parts.HasBar = true;
    parts.Explanation = parts.Phrase.substr(bar + 1);
    parts.Phrase = parts.Phrase.substr(0, bar);
  }
  return parts;
}

}  // namespace kvt23
