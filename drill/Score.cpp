#include "Score.h"

namespace kvt23 {

std::optional<Percentage> ComputePercentage(const Score& score) {
  if (score.ProblemsDone <= ProblemsBeforePercentage || score.ClicksUsed == 0) return std::nullopt;
  const std::int64_t wrong = score.ClicksUsed - score.ProblemsDone;
  const std::int64_t product = wrong * 100;
  Percentage result;
  result.WrongShare = static_cast<double>(product) / static_cast<double>(score.ClicksUsed);
  result.ShareAbove100 = result.WrongShare > 100;
  // Round product / clicks to the nearest integer in exact integer arithmetic,
  // an exact half going to the even neighbour. Counters that broke their
  // invariant may make either number negative: divide by a positive divisor.
  const std::int64_t numerator = score.ClicksUsed < 0 ? -product : product;
  const std::int64_t divisor = score.ClicksUsed < 0 ? -score.ClicksUsed : score.ClicksUsed;
  std::int64_t quotient = numerator / divisor;
  std::int64_t remainder = numerator % divisor;
  if (remainder < 0) {  // floor division for a negative share
    remainder += divisor;
    --quotient;
  }
  const std::int64_t twice = remainder * 2;
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) ++quotient;
  result.Shown = 100 - quotient;
  return result;
}

}  // namespace kvt23
