#include "DealingOdds.h"

namespace kvt23 {

AnswerOdds ComputeAnswerOdds(const PhraseList& list, std::int64_t lastLine, const Mode& mode) {
  AnswerOdds odds;
  odds.StartCount = lastLine > 0 ? lastLine : 0;
  VisitAnswerOdds(list, lastLine, mode,
                  [&odds](const AnswerChance& chance) { odds.Targets.push_back(chance); });
  return odds;
}

}  // namespace kvt23
