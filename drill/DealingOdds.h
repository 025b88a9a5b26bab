// How often each line comes up as the answer. The target walk draws its start
// s evenly from 0 .. lastLine - 1 and takes the first line with the target
// mark at s + 1, s + 2, ..., wrapping after lastLine to 0. So a line's chance
// is the number of first positions p = s + 1 in 1 .. lastLine from which it is
// the first target at or after p (cyclically), out of lastLine.
#pragma once

#include <cstdint>
#include <optional>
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

// The same chances line by line, for a caller that goes through the lines in
// order and needs no table of them (a million-line file would make one of
// many megabytes).
class AnswerOddsCursor {
 public:
  AnswerOddsCursor(const PhraseList& list, std::int64_t lastLine, const Mode& mode)
      : List_(list), Mode_(mode), StartCount_(lastLine > 0 ? lastLine : 0), LastTarget_(lastLine) {
    while (LastTarget_ >= 0 && !IsTarget(LastTarget_)) --LastTarget_;
  }

  // The chance of line `i` when it is a target, asked with i rising.
  std::optional<AnswerChance> At(std::int64_t i) {
    if (i > LastTarget_ || !IsTarget(i)) return std::nullopt;
    // The walk stops here from every first position after the previous
    // target; the first target also takes the first positions past the last
    // target, which wrap round to it (position 0 itself is never a first
    // position).
    const AnswerChance chance{i, Previous_ < 0 ? i + StartCount_ - LastTarget_ : i - Previous_};
    Previous_ = i;
    return chance;
  }

  std::int64_t LastTarget() const { return LastTarget_; }

 private:
  bool IsTarget(std::int64_t i) const {
    const std::string_view line = List_.Get(i);
    return !line.empty() && line.front() == Mode_.TargetMark;
  }

  const PhraseList& List_;
  const Mode& Mode_;
  std::int64_t StartCount_;
  std::int64_t LastTarget_;
  std::int64_t Previous_ = -1;
};

// The same chances given one by one to visit(const AnswerChance&), in line order.
template <typename Visit>
void VisitAnswerOdds(const PhraseList& list, std::int64_t lastLine, const Mode& mode, Visit visit) {
  AnswerOddsCursor cursor(list, lastLine, mode);
  for (std::int64_t i = 0; i <= cursor.LastTarget(); ++i) {
    if (const auto chance = cursor.At(i)) visit(*chance);
  }
}

}  // namespace kvt23
