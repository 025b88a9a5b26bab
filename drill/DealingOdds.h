// How often each line comes up as the answer. The target walk draws its start
// s evenly from 0 .. lastLine - 1 and takes the first line with the target
// mark at s + 1, s + 2, ..., wrapping after lastLine to 0. So a line's chance
// is the number of first positions p = s + 1 in 1 .. lastLine from which it is
// the first target at or after p (cyclically), out of lastLine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "PhraseList.h"
#include "Problem.h"

namespace kvt23 {

// The equally likely starts of the walk over lines 0..lastLine: lastLine,
// or 0 when it is below 1.
constexpr std::int64_t StartCount(std::int64_t lastLine) { return lastLine > 0 ? lastLine : 0; }

// A mode deals evenly when its most frequent answer comes up at most this
// many times as often as its least frequent one, and every line of its target
// mark comes up.
inline constexpr std::int64_t EvenSpread = 2;

// Whether answers that come up from `most` and `least` starts at the most and
// the least are dealt evenly.
constexpr bool DealsEvenly(std::int64_t most, std::int64_t least) {
  return least > 0 && most <= EvenSpread * least;
}

struct AnswerChance {
  std::int64_t Line = 0;    // index in the phrase list
  std::int64_t Starts = 0;  // the start positions from which the walk stops here
};

// The chances of lines 0..lastLine in `mode`, one line at a time in line
// order. It holds two line indices, so that a caller going through a file of
// millions of lines needs no table of them.
class AnswerOddsCursor {
 public:
  AnswerOddsCursor(const PhraseList& list, std::int64_t lastLine, const Mode& mode);

  // kvt23::StartCount(lastLine).
  std::int64_t StartCount() const { return StartCount_; }
  // The last line with the target mark, -1 when there is none.
  std::int64_t LastTarget() const { return LastTarget_; }

  // The starts from which the walk stops at line `i`, or nullopt when that
  // line does not carry the target mark. Lines are asked for in increasing
  // order.
  std::optional<std::int64_t> StartsAt(std::int64_t i);

 private:
  const PhraseList& List_;
  char TargetMark_;
  std::int64_t StartCount_;
  std::int64_t LastTarget_;
  std::int64_t Previous_ = -1;  // the last target asked for
};

// The exact chances of lines 0..lastLine in `mode`, in linear time, given
// one by one to visit(const AnswerChance&) in line order. The Starts of all
// targets add up to the starts (lastLine) when there is a target and
// lastLine > 0.
template <typename Visit>
void VisitAnswerOdds(const PhraseList& list, std::int64_t lastLine, const Mode& mode, Visit visit) {
  AnswerOddsCursor cursor(list, lastLine, mode);
  for (std::int64_t i = 0; i <= cursor.LastTarget(); ++i) {
    if (const std::optional<std::int64_t> starts = cursor.StartsAt(i)) {
      visit(AnswerChance{i, *starts});
    }
  }
}

}  // namespace kvt23
