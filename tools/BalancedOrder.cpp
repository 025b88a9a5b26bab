#include "BalancedOrder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "DealingOdds.h"
#include "Problem.h"
#include "QuestionCheck.h"
#include "QuestionFile.h"

namespace kvt23 {

namespace {

constexpr std::int64_t None = -1;

// A phrase line and the lines that travel with it: file lines First..Last,
// Parked of them parked lines, the phrase line last.
struct Unit {
  std::int64_t First = 0;
  std::int64_t Last = 0;
  std::int64_t Parked = 0;
};

// The answer lines of one mode in the interleave, read as a circle of kept
// lines: each line's gap is the number of kept lines from the one after the
// previous line of its mark up to itself, which is how often it is the
// answer wherever the circle is cut, except for the line whose gap the cut
// falls in. The smallest and largest gaps, twice each, let a cut be judged
// at once.
struct ModeGaps {
  bool Judged = false;                   // the mode can deal, so its balance counts
  std::vector<std::int64_t> Gap;         // by kept position; 0 for other lines
  std::vector<std::int64_t> NextTarget;  // by kept position: the first target at or after it
  std::int64_t Targets = 0;
  std::int64_t Min[2] = {std::numeric_limits<std::int64_t>::max(),
                         std::numeric_limits<std::int64_t>::max()};
  std::int64_t MinCount = 0;
  std::int64_t Max[2] = {0, 0};
  std::int64_t MaxCount = 0;

  void Note(std::int64_t gap) {
    ++Targets;
    if (gap < Min[0]) {
      Min[1] = Min[0];
      Min[0] = gap;
      MinCount = 1;
    } else if (gap == Min[0]) {
      ++MinCount;
    } else if (gap < Min[1]) {
      Min[1] = gap;
    }
    if (gap > Max[0]) {
      Max[1] = Max[0];
      Max[0] = gap;
      MaxCount = 1;
    } else if (gap == Max[0]) {
      ++MaxCount;
    } else if (gap > Max[1]) {
      Max[1] = gap;
    }
  }
};

// The gaps of `mode`'s answer lines in `order`, the kept lines of the
// interleave: what the dealing gives them, with line 0 counted as a start.
ModeGaps GapsOf(const PhraseList& order, const Mode& mode) {
  ModeGaps gaps;
  const std::int64_t lastLine = order.Count() - 1;
  gaps.Judged = !WhyCannotDeal(order, lastLine, mode);
  const AnswerOdds odds = ComputeAnswerOdds(order, lastLine, mode);
  gaps.Gap.assign(static_cast<std::size_t>(order.Count()), 0);
  for (const AnswerChance& chance : odds.Targets) {
    const std::int64_t gap = chance.Starts + (&chance == &odds.Targets.front() ? 1 : 0);
    gaps.Gap[static_cast<std::size_t>(chance.Line)] = gap;
    gaps.Note(gap);
  }
  // Seen from past the end, the first target lies one round further on.
  gaps.NextTarget.assign(gaps.Gap.size(), None);
  std::int64_t next = odds.Targets.front().Line + order.Count();
  for (std::int64_t i = lastLine; i >= 0; --i) {
    if (gaps.Gap[static_cast<std::size_t>(i)] > 0) next = i;
    gaps.NextTarget[static_cast<std::size_t>(i)] = next;
  }
  return gaps;
}

// How a cut at kept position `start`, with `tailParked` parked lines after
// the last unit, deals this mode: the line whose gap holds the cut loses the
// never-started line 0 and gains the tail. Gives the smallest and largest
// number of starts of any answer line.
std::pair<std::int64_t, std::int64_t> StartsRange(const ModeGaps& gaps, std::int64_t start,
                                                  std::int64_t tailParked) {
  const auto n = static_cast<std::int64_t>(gaps.Gap.size());
  const std::int64_t hit = gaps.NextTarget[static_cast<std::size_t>(start)] % n;
  const std::int64_t gap = gaps.Gap[static_cast<std::size_t>(hit)];
  const std::int64_t starts = gap + tailParked - 1;
  if (gaps.Targets == 1) return {starts, starts};
  const std::int64_t minOthers =
      gap == gaps.Min[0] && gaps.MinCount == 1 ? gaps.Min[1] : gaps.Min[0];
  const std::int64_t maxOthers =
      gap == gaps.Max[0] && gaps.MaxCount == 1 ? gaps.Max[1] : gaps.Max[0];
  return {std::min(minOthers, starts), std::max(maxOthers, starts)};
}

// How far a cut is from even dealing: 0 when no balance warning remains,
// otherwise the worst ratio of most to least starts (a large number for a
// line that is never the answer).
double Unevenness(const ModeGaps& gaps, std::int64_t start, std::int64_t tailParked) {
  if (!gaps.Judged) return 0;
  const auto [least, most] = StartsRange(gaps, start, tailParked);
  if (least <= 0) return std::numeric_limits<double>::max();
  if (most <= 2 * least) return 0;
  return static_cast<double>(most) / static_cast<double>(least);
}

}  // namespace

std::string_view FirstLineBreakOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    if (*it == '\n') return "\n";
    if (*it == '\r') return ++it != end && *it == '\n' ? "\r\n" : "\r";
  }
  return "\n";
}

BalancedCopy MakeBalancedCopy(const PhraseList& file, std::string_view lineBreak) {
  BalancedCopy copy;
  const std::int64_t count = file.Count();
  CollectingLoadEvents events;
  if (FindCodingMarker(file, count, events).Scheme != CodingScheme::None) {
    copy.Refusal =
        "it is a coded file; reorder the plain set it was made from and code the copy again";
    return copy;
  }
  if (LooksLikeUtf16(file, count - 1)) {
    copy.Refusal = "it is saved as UTF-16; save it as UTF-8 without a byte-order mark first";
    return copy;
  }
  copy.DroppedByteOrderMark = file.Get(0).starts_with(Utf8ByteOrderMark);
  // A line as the loader reads it, and as the copy writes it.
  const auto lineAt = [&](std::int64_t i, bool whole) {
    std::string_view line = whole ? file.GetUncut(i) : file.Get(i);
    if (i == 0 && copy.DroppedByteOrderMark) line.remove_prefix(Utf8ByteOrderMark.size());
    return line;
  };

  // Units, by the mark of their phrase line.
  std::vector<Unit> rights;
  std::vector<Unit> wrongs;
  std::int64_t headerEnd = None;  // the first line past the top comments
  std::int64_t unitFirst = 0;
  std::int64_t parked = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string_view line = lineAt(i, false);
    if (IsCommentOrBlank(line)) continue;
    if (headerEnd == None) headerEnd = unitFirst = i;
    const char mark = line.front();
    if (mark != RightMark && mark != WrongMark) {
      ++parked;
      continue;
    }
    (mark == RightMark ? rights : wrongs).push_back({unitFirst, i, parked});
    unitFirst = i + 1;
    parked = 0;
  }
  if (rights.empty() || wrongs.empty()) {
    copy.Refusal = "it needs both right and wrong phrase lines to be dealt at all";
    return copy;
  }
  const std::int64_t tailParked = parked;
  const std::int64_t tailFirst = unitFirst;

  // The interleave: the right units at (2i + 1) / 2R of the way round, the
  // wrong ones at (2j + 1) / 2W, merged in that order (right first on a tie).
  const auto r = static_cast<std::int64_t>(rights.size());
  const auto w = static_cast<std::int64_t>(wrongs.size());
  std::vector<Unit> units;
  units.reserve(rights.size() + wrongs.size());
  for (std::int64_t i = 0, j = 0; i < r || j < w;) {
    const bool right = j == w || (i < r && (2 * i + 1) * w <= (2 * j + 1) * r);
    units.push_back(right ? rights[static_cast<std::size_t>(i++)]
                          : wrongs[static_cast<std::size_t>(j++)]);
  }

  // The kept lines of the units in that order, each as its mark alone, and
  // where each unit begins among them.
  std::string marks;
  std::vector<std::int64_t> unitStart;
  for (const Unit& unit : units) {
    unitStart.push_back(static_cast<std::int64_t>(marks.size() / 2));
    for (std::int64_t p = 0; p < unit.Parked; ++p) marks += "-\n";
    marks += lineAt(unit.Last, false).front();
    marks += '\n';
  }
  PhraseList order;
  order.SetText(std::move(marks));
  const ModeGaps right = GapsOf(order, ClickRightMode);
  const ModeGaps wrong = GapsOf(order, ClickWrongMode);

  // The cut: the first unit from which no balance warning remains and both
  // marks stand among the first lines the loader checks; else the least uneven.
  std::size_t best = 0;
  double bestUnevenness = std::numeric_limits<double>::infinity();
  for (std::size_t u = 0; u < units.size(); ++u) {
    const std::int64_t start = unitStart[u];
    const bool bothMarksSeen =
        right.NextTarget[static_cast<std::size_t>(start)] - start < MarkCheckLines &&
        wrong.NextTarget[static_cast<std::size_t>(start)] - start < MarkCheckLines;
    if (!bothMarksSeen) continue;
    const double unevenness =
        std::max(Unevenness(right, start, tailParked), Unevenness(wrong, start, tailParked));
    if (unevenness < bestUnevenness) {
      best = u;
      bestUnevenness = unevenness;
      if (unevenness == 0) break;
    }
  }
  copy.Balanced = bestUnevenness == 0;

  const auto write = [&](std::int64_t first, std::int64_t last) {
    for (std::int64_t i = first; i <= last; ++i) {
      copy.Text += lineAt(i, true);
      copy.Text += lineBreak;
    }
  };
  write(0, headerEnd - 1);
  for (std::size_t k = 0; k < units.size(); ++k) {
    const Unit& unit = units[(best + k) % units.size()];
    write(unit.First, unit.Last);
  }
  write(tailFirst, count - 1);
  return copy;
}

}  // namespace kvt23
