#include "DealingOdds.h"

namespace kvt23 {

AnswerOddsCursor::AnswerOddsCursor(const PhraseList& list, std::int64_t lastLine, const Mode& mode)
    : List_(list),
      TargetMark_(mode.TargetMark),
      StartCount_(kvt23::StartCount(lastLine)),
      LastTarget_(lastLine) {
  while (LastTarget_ >= 0 && !HasMark(List_.Get(LastTarget_), TargetMark_)) --LastTarget_;
}

std::optional<std::int64_t> AnswerOddsCursor::StartsAt(std::int64_t i) {
  if (i > LastTarget_ || !HasMark(List_.Get(i), TargetMark_)) return std::nullopt;
  // The walk stops here from every first position after the previous target;
  // the first target also takes the first positions past the last target,
  // which wrap round to it (position 0 itself is never a first position).
  const std::int64_t starts = Previous_ < 0 ? i + StartCount_ - LastTarget_ : i - Previous_;
  Previous_ = i;
  return starts;
}

}  // namespace kvt23
