// How often each line comes up as the answer. The target walk draws its start
// s evenly from 0 .. lastLine - 1 and takes the first line with the target
// mark at s + 1, s + 2, ..., wrapping after lastLine to 0. So a line's chance
// is the number of first positions p = s + 1 in 1 .. lastLine from which it is
// the first target at or after p (cyclically), out of lastLine.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "PhraseList.h"
#include "Problem.h"

namespace kvt23 {

struct AnswerChance {
  std::int64_t Line = 0;    // index in the phrase list
  std::int64_t Starts = 0;  // the start positions from which the walk stops here
};

struct AnswerOdds {
  std::int64_t StartCount = 0;        // lastLine: the equally likely starts
  std::vector<AnswerChance> Targets;  // every line with the target mark, in order
};

// The exact chances of lines 0..lastLine in `mode`, in linear time. The Starts
// of all targets add up to StartCount when there is a target and lastLine > 0.
AnswerOdds ComputeAnswerOdds(const PhraseList& list, std::int64_t lastLine, const Mode& mode);

// The same chances given one by one to visit(const AnswerChance&), in line
// order, for a caller that needs no table of them (a million-line file would
// make one of many megabytes).
template <typename Visit>
void VisitAnswerOdds(const PhraseList& list, std::int64_t lastLine, const Mode& mode, Visit visit) {
  const auto isTarget = [&](std::int64_t i) {
    const std::string_view line = list.Get(i);
    return !line.empty() && line.front() == mode.TargetMark;
  };
  const std::int64_t startCount = lastLine > 0 ? lastLine : 0;
  std::int64_t lastTarget = lastLine;
  while (lastTarget >= 0 && !isTarget(lastTarget)) --lastTarget;
  std::int64_t previous = -1;
  for (std::int64_t i = 0; i <= lastTarget; ++i) {
    if (!isTarget(i)) continue;
    // The walk stops here from every first position after the previous
    // target; the first target also takes the first positions past the last
    // target, which wrap round to it (position 0 itself is never a first
    // position).
    visit(AnswerChance{i, previous < 0 ? i + startCount - lastTarget : i - previous});
    previous = i;
  }
}

}  // namespace kvt23
