#include "DealingOdds.h"

namespace kvt23 {

AnswerOdds ComputeAnswerOdds(const PhraseList& list, std::int64_t lastLine, const Mode& mode) {
  AnswerOdds odds;
  odds.StartCount = lastLine > 0 ? lastLine : 0;
  for (std::int64_t i = 0; i <= lastLine; ++i) {
    const std::string_view line = list.Get(i);
    if (line.empty() || line.front() != mode.TargetMark) continue;
    // The walk stops here from every first position after the previous target.
    const std::int64_t previous = odds.Targets.empty() ? 0 : odds.Targets.back().Line;
    odds.Targets.push_back({i, i - previous});
  }
  if (!odds.Targets.empty()) {
    // The first target also takes the first positions past the last target,
    // which wrap round to it; position 0 itself is never a first position.
    AnswerChance& first = odds.Targets.front();
    first.Starts = first.Line + odds.StartCount - odds.Targets.back().Line;
  }
  return odds;
}

}  // namespace kvt23
