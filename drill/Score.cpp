#include "Score.h"

namespace kvt23 {

std::optional<Percentage> ComputePercentage(const Score& score) {
  if (score.ProblemsDone <= ProblemsBeforePercentage || score.ClicksUsed <= 0) return std::nullopt;
  const std::int64_t wrong = score.ClicksUsed - score.ProblemsDone;
  const std::int64_t product = wrong * 100;
  Percentage result;
  result.WrongShare = static_cast<double>(product) / static_cast<double>(score.ClicksUsed);
  result.ShareAbove100 = result.WrongShare > 100;
  // Round product / clicks to the nearest integer in exact integer arithmetic,
  // an exact half going to the even neighbour.
  std::int64_t quotient = product / score.ClicksUsed;
  std::int64_t remainder = product % score.ClicksUsed;
  if (remainder < 0) {  // floor division for a negative share
    remainder += score.ClicksUsed;
    --quotient;
  }
  const std::int64_t twice = remainder * 2;
  if (twice > score.ClicksUsed || (twice == score.ClicksUsed && quotient % 2 != 0)) ++quotient;
  result.Shown = 100 - quotient;
  return result;
}

}  // namespace kvt23
