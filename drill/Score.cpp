#include "Score.h"

#include <limits>

namespace kvt23 {

std::optional<Percentage> ComputePercentage(const Score& score) {
  if (score.ProblemsDone <= ProblemsBeforePercentage || score.ClicksUsed == 0) return std::nullopt;
  const WideInt wrong = WideInt{score.ClicksUsed} - score.ProblemsDone;
  const WideInt product = wrong * 100;
  Percentage result;
  result.WrongShare = static_cast<double>(product) / static_cast<double>(score.ClicksUsed);
  result.ShareAbove100 = result.WrongShare > 100;
  // Counters that broke their invariant may make either number negative.
  const WideInt quotient = RoundHalfToEven(product, score.ClicksUsed);
  // Counters far beyond any real round may give a figure beyond 64 bits: keep it in range.
  const WideInt shown = 100 - quotient;
  const WideInt limit = std::numeric_limits<std::int64_t>::max();
  result.Shown = static_cast<std::int64_t>(shown > limit ? limit : shown < -limit ? -limit : shown);
  return result;
}

WideInt RoundHalfToEven(WideInt numerator, WideInt divisor) {
  // Divide by a positive divisor, rounding down, then look at what is left.
  if (divisor < 0) {
    numerator = -numerator;
    divisor = -divisor;
  }
  WideInt quotient = numerator / divisor;
  WideInt remainder = numerator % divisor;
  if (remainder < 0) {
    remainder += divisor;
    --quotient;
  }
  const WideInt twice = remainder * 2;
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace kvt23
