// What kvt23-check --reorder does: puts the phrase lines of a plain question
// file in the order that deals its lines most evenly as the answer, in both
// modes, without touching the lines themselves.
//
// Lines move in units: a phrase line takes along the comment, blank and
// parked lines (lines that begin with neither mark, never shown) above it.
// The comment and blank lines above the first phrase or parked line stay at
// the top, and whatever follows the last phrase line stays at the end. The
// right units keep their order from the file, and so do the wrong ones: the
// copy only chooses how the two kinds take turns.
//
// A comment among a unit's lines is a heading: it opens a section, which runs
// to the next heading. Among the orders that deal evenly, one that keeps every
// phrase line below its own heading is preferred: each section keeps its units
// and the unit that carries its heading stays first. When no such order is even
// (nor as even as the best order), the best order is taken, and the units it
// moves below another heading are named.
//
// How even an order is: in each mode that can deal, the number of starts
// from which the most frequent answer is dealt divided by that of the least
// frequent (endless when a line is never the answer). The most even order
// has the smallest such ratio in the worse of the two modes, then in the
// other; among orders the drill would refuse (no right or no wrong line
// among the first lines it checks) it takes one only when every order is
// refused. The order is even when both ratios are at most 2, which is when
// the check gives no balance warning.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PhraseList.h"

namespace kvt23 {

// The units of a set as the interleave sees them: how many kept lines (lines
// that loading keeps: phrase and parked lines) each unit holds, by kind in
// file order, and the kept lines after the last unit.
struct InterleaveUnits {
  std::vector<std::uint32_t> Rights;
  std::vector<std::uint32_t> Wrongs;
  std::vector<bool> RightInFile;   // for each unit in file order: whether it is a right one
  std::vector<bool> HeadingAbove;  // for each unit in file order: a comment moves with it
  std::int64_t TailLines = 0;
};

struct Interleave {
  std::vector<bool> RightNext;  // for each unit of the order: whether it is a right one
  bool Even = false;            // no balance warning remains in this order
  // Every order was weighed, so no order is more even. Only a set too large
  // for the search within its bound is left with the best of the orders built
  // by proportion and of those the search reached.
  bool Searched = false;
  // The units, by their place in file order, that stand below another heading
  // in this order than in the file.
  std::vector<std::size_t> Moved;
};

// The most even order of `units` (the file's own order when none is more
// even), in time linear in the number of units and a bounded search.
Interleave MostEvenInterleave(const InterleaveUnits& units);

// Whether some order of `units` deals evenly: MostEvenInterleave(units).Even,
// found sooner, as the search stops at the first even order.
bool SomeInterleaveIsEven(const InterleaveUnits& units);

// The units of lines 0..lastLine of a list with its comment and blank lines
// stripped, as loading leaves it.
InterleaveUnits InterleaveUnitsOfStripped(const PhraseList& list, std::int64_t lastLine);

// The bytes per file line that --reorder holds beside the loaded file at
// most, which the loading budget counts.
inline constexpr std::uint64_t ReorderBytesPerLine = 9;

struct BalancedCopy {
  std::optional<std::string> Refusal;  // why the file cannot be reordered
  bool Balanced = false;               // no balance warning remains in it
  bool Searched = false;               // as Interleave::Searched
  bool DroppedByteOrderMark = false;   // the file began with one; the copy does not
  // The phrase lines (file lines, from 1) that stand below another heading in
  // the copy than in the file.
  std::vector<std::uint32_t> MovedAcrossHeadings;
  // Where each of those lines stands in the copy (its lines, from 1).
  std::vector<std::uint32_t> MovedToCopyLines;
  std::string Text;  // the reordered file, from MakeBalancedCopy
  // The plan the copy is written from.
  std::int64_t HeaderEnd = 0;           // the first file line past the top comments
  std::vector<std::uint32_t> UnitEnds;  // the phrase line of each unit, in file order
  std::vector<bool> RightNext;          // the order of the units
};

// The order of the reordered copy of `file`, a plain question file as loaded,
// without its text. Refuses a coded file, a file saved as UTF-16, and one
// without a right or a wrong line.
BalancedCopy PlanBalancedCopy(const PhraseList& file);

// Gives the lines of the planned copy, each copied whole (through GetUncut)
// and ended by `lineBreak`, to `write` a piece at a time.
void WriteBalancedCopy(const PhraseList& file, const BalancedCopy& plan, std::string_view lineBreak,
                       const std::function<void(std::string_view)>& write);

// The plan and the copy as one text.
BalancedCopy MakeBalancedCopy(const PhraseList& file, std::string_view lineBreak);

// The line break that ends the first line of the file at `path`: "\r\n", "\r"
// or "\n" ("\n" when it has none or cannot be read).
std::string_view FirstLineBreakOfFile(const std::string& path);

}  // namespace kvt23
