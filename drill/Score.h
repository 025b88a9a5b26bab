// Score arithmetic: problems done, clicks used and, from the fourth solved
// problem on, the percentage of correct clicks.
#pragma once

#include <cstdint>
#include <optional>

namespace kvt23 {

// Counters since the last Start round; 64-bit, so no number of clicks overflows.
struct Score {
  std::int64_t ProblemsDone = 0;
  std::int64_t ClicksUsed = 0;
};

// The percentage is shown once more than this many problems are done.
inline constexpr std::int64_t ProblemsBeforePercentage = 3;

struct Percentage {
  // Share of wrong clicks, in percent. The window keeps the last one as its
  // record of the score; nothing reads it back: the figure shown is Shown.
  double WrongShare = 0;
  std::int64_t Shown = 0;      // 100 minus the share rounded half to even
  bool ShareAbove100 = false;  // the counters broke ClicksUsed >= ProblemsDone >= 0
};

// Nullopt while the percentage is not shown yet, or when no click was counted.
std::optional<Percentage> ComputePercentage(const Score& score);

// Wide enough for a product of two 64-bit counters.
__extension__ using WideInt = __int128;

// numerator / divisor rounded to the nearest integer, an exact half going to
// the even neighbour, as every figure shown to the user is rounded; in exact
// integer arithmetic, for any sign of either (divisor not 0).
WideInt RoundHalfToEven(WideInt numerator, WideInt divisor);

}  // namespace kvt23
