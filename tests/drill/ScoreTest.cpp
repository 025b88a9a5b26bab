/*
 * Checks ComputePercentage on problems done and clicks made. It gives nothing while fewer than
 * four problems are done or clicks are zero. Otherwise it gives wrong clicks (clicks minus done)
 * as a share of clicks, the figure shown, which is 100 minus the rounded share, and a flag for a
 * share above 100.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Score.h"

using kvt23::ComputePercentage;
using kvt23::Score;

TEST(ComputePercentage, MatchesTheWorkedValues) {
  struct Case {
    std::int64_t Done, Clicks;
    std::optional<std::int64_t> Shown;
    double Share;
  };
  // 5 in 6: one wrong click, a share of 100/6 = 16.67, and 100 - 17 = 83 shown. Halves round to
  // the even side: 12.5 gives 88, 37.5 gives 62 and 62.5 gives 38.
  const std::vector<Case> cases = {
      {0, 0, std::nullopt, 0}, {3, 7, std::nullopt, 0}, {4, 4, 100, 0},    {4, 5, 80, 20},
      {5, 6, 83, 100.0 / 6},   {4, 6, 67, 200.0 / 6},   {4, 8, 50, 50},    {7, 8, 88, 12.5},
      {5, 8, 62, 37.5},        {6, 16, 38, 62.5},       {39, 40, 98, 2.5}, {37, 40, 92, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Done << " in " << c.Clicks);
    const auto percentage = ComputePercentage(Score{c.Done, c.Clicks});
    ASSERT_EQ(percentage.has_value(), c.Shown.has_value());
    if (!percentage) continue;
    EXPECT_EQ(percentage->Shown, *c.Shown);
    EXPECT_DOUBLE_EQ(percentage->WrongShare, c.Share);
    EXPECT_FALSE(percentage->ShareAbove100);
  }
}

TEST(ComputePercentage, CountersOfAnySizeStayExactWithoutOverflow) {
  // Wrong clicks x 100 beyond 64 bits.
  const auto huge = ComputePercentage(Score{8594889503690094407, 3348223112868474487});
  ASSERT_TRUE(huge);
  EXPECT_FALSE(huge->ShareAbove100);
  EXPECT_EQ(huge->Shown, 257);  // 100 - round(-156.70...)
  // At either int64 limit the share is within a rounding step of 100, so Shown is 0.
  const auto most = ComputePercentage(Score{4, std::numeric_limits<std::int64_t>::max()});
  ASSERT_TRUE(most);
  EXPECT_EQ(most->Shown, 0);
  const auto least = ComputePercentage(Score{4, std::numeric_limits<std::int64_t>::min()});
  ASSERT_TRUE(least);
  EXPECT_EQ(least->Shown, 0);
}

TEST(ComputePercentage, CountsBeyondThirtyTwoBitsStayExact) {
  // 30,000,000 wrong clicks: wrong x 100 no longer fits 32 bits.
  const auto percentage = ComputePercentage(Score{10'000'000, 40'000'000});
  ASSERT_TRUE(percentage);
  EXPECT_EQ(percentage->Shown, 25);
}

TEST(ComputePercentage, CountersThatBreakTheirInvariantStillGiveAFigure) {
  EXPECT_FALSE(ComputePercentage(Score{-10, 5}));  // not shown before the fourth problem
  EXPECT_FALSE(ComputePercentage(Score{4, 0}));    // nothing to divide by
  struct Case {
    std::int64_t Done, Clicks;
    double Share;
    bool Above100;
    std::int64_t Shown;
  };
  // 5 in 2: wrong -3, share -300/2 = -150, shown 250. 4 in -1: wrong -5, share -500/-1 = 500,
  // flagged above 100, shown -400.
  for (const Case& c : {Case{5, 2, -150, false, 250}, Case{4, -1, 500, true, -400},
                        Case{4, -8, 150, true, -50}, Case{6, -4, 250, true, -150}}) {
    SCOPED_TRACE(testing::Message() << c.Done << " in " << c.Clicks);
    const auto percentage = ComputePercentage(Score{c.Done, c.Clicks});
    ASSERT_TRUE(percentage);
    EXPECT_DOUBLE_EQ(percentage->WrongShare, c.Share);
    EXPECT_EQ(percentage->ShareAbove100, c.Above100);
    EXPECT_EQ(percentage->Shown, c.Shown);
  }
}
