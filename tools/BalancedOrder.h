// What kvt23-check --reorder does: puts the phrase lines of a plain question
// file in an order that deals every line about evenly as the answer, in both
// modes, without touching the lines themselves.
//
// The right and the wrong lines are interleaved as evenly as their numbers
// allow, each kind keeping its order from the file, and the interleave is cut
// open where the wrap to line 0 costs least. Lines move in units: a phrase
// line takes along the comment, blank and parked lines (lines that begin with
// neither mark, never shown) above it. The comment and blank lines above the
// first phrase or parked line stay at the top, and whatever follows the last
// phrase line stays at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PhraseList.h"

namespace kvt23 {

struct BalancedCopy {
  std::optional<std::string> Refusal;  // why the file cannot be reordered
  std::string Text;                    // the reordered file, when not refused
  bool Balanced = false;               // no balance warning remains in it
  bool DroppedByteOrderMark = false;   // the file began with one; the copy does not
};

// The reordered copy of `file`, a plain question file as loaded (lines are
// copied whole, through GetUncut), every line ended by `lineBreak`. Refuses a
// coded file, a file saved as UTF-16, and one without a right or a wrong line.
BalancedCopy MakeBalancedCopy(const PhraseList& file, std::string_view lineBreak);

// The line break that ends the first line of the file at `path`: "\r\n", "\r"
// or "\n" ("\n" when it has none or cannot be read).
std::string_view FirstLineBreakOfFile(const std::string& path);

}  // namespace kvt23
