#include "Score.h"

#include <limits>

namespace kvt23 {

namespace {

// Wide enough for wrong clicks x 100 and the rounding of any two 64-bit counters.
__extension__ using Wide = __int128;

}  // namespace

std::optional<Percentage> ComputePercentage(const Score& score) {
  if (score.ProblemsDone <= ProblemsBeforePercentage || score.ClicksUsed == 0) return std::nullopt;
  const Wide wrong = Wide{score.ClicksUsed} - score.ProblemsDone;
  const Wide product = wrong * 100;
  Percentage result;
  result.WrongShare = static_cast<double>(product) / static_cast<double>(score.ClicksUsed);
  result.ShareAbove100 = result.WrongShare > 100;
  // Round product / clicks to the nearest integer in exact integer arithmetic,
  // an exact half going to the even neighbour. Counters that broke their
  // invariant may make either number negative: divide by a positive divisor.
  const Wide numerator = score.ClicksUsed < 0 ? -product : product;
  const Wide divisor = score.ClicksUsed < 0 ? -Wide{score.ClicksUsed} : Wide{score.ClicksUsed};
  Wide quotient = numerator / divisor;
  Wide remainder = numerator % divisor;
  if (remainder < 0) {  // floor division for a negative share
    remainder += divisor;
    --quotient;
  }
  const Wide twice = remainder * 2;
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) ++quotient;
  // Counters far beyond any real round may give a figure beyond 64 bits: keep it in range.
  const Wide shown = 100 - quotient;
  const Wide limit = std::numeric_limits<std::int64_t>::max();
  result.Shown = static_cast<std::int64_t>(shown > limit ? limit : shown < -limit ? -limit : shown);
  return result;
}

}  // namespace kvt23
