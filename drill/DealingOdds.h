// How often each line comes up as the answer. The target walk draws its start
// s evenly from 0 .. lastLine - 1 and takes the first line with the target
// mark at s + 1, s + 2, ..., wrapping after lastLine to 0. So a line's chance
// is the number of first positions p = s + 1 in 1 .. lastLine from which it is
// the first target at or after p (cyclically), out of lastLine.
#pragma once

#include <cstdint>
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

}  // namespace kvt23
