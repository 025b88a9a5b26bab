#include "Score.h"

#include <gtest/gtest.h>

using kvt23::ComputePercentage;
using kvt23::Score;

TEST(ComputePercentage, MatchesTheWorkedValues) {
  struct Case {
    std::int64_t Done, Clicks;
    std::optional<std::int64_t> Shown;
    double Share;
  };
  const std::vector<Case> cases = {
      {0, 0, std::nullopt, 0},  {3, 7, std::nullopt, 0}, {4, 4, 100, 0},    {4, 5, 80, 20},
      {5, 6, 83, 100.0 / 6},    {4, 6, 67, 200.0 / 6},   {4, 8, 50, 50},    {7, 8, 88, 12.5},
      {5, 8, 62, 37.5},         {6, 16, 38, 62.5},       {39, 40, 98, 2.5}, {37, 40, 92, 7.5},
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

TEST(ComputePercentage, CountsBeyondThirtyTwoBitsStayExact) {
  // 30,000,000 wrong clicks: wrong x 100 no longer fits 32 bits.
  const auto percentage = ComputePercentage(Score{10'000'000, 40'000'000});
  ASSERT_TRUE(percentage);
  EXPECT_EQ(percentage->Shown, 25);
}

TEST(ComputePercentage, FlagsCountersThatBreakTheirInvariant) {
  const auto percentage = ComputePercentage(Score{-10, 5});
  ASSERT_FALSE(percentage);  // not shown before the fourth problem
  const auto broken = ComputePercentage(Score{4, -1});
  EXPECT_FALSE(broken);
  const auto above = ComputePercentage(Score{5, 2});  // share -150
  ASSERT_TRUE(above);
  EXPECT_FALSE(above->ShareAbove100);
  EXPECT_EQ(above->Shown, 250);
}
