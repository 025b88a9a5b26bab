#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "DealingOdds.h"
#include "TestFiles.h"

using namespace kvt23;
using kvt23::testing::FileOfMarks;
using kvt23::testing::ListOf;

namespace {

struct AnswerOdds {
  std::int64_t StartCount = 0;        // lastLine: the equally likely starts
  std::vector<AnswerChance> Targets;  // every line with the target mark, in order
};

// The chances of lines 0..lastLine in `mode` as one table.
AnswerOdds ComputeAnswerOdds(const PhraseList& list, std::int64_t lastLine, const Mode& mode) {
  AnswerOdds odds;
  odds.StartCount = lastLine > 0 ? lastLine : 0;
  VisitAnswerOdds(list, lastLine, mode,
                  [&odds](const AnswerChance& chance) { odds.Targets.push_back(chance); });
  return odds;
}

// Gives the target walk one chosen start, every distractor walk the start 0,
// and a shuffle of ten exchanges of the first two entries, which leaves the
// target in entry 0.
class FixedStart final : public RandomSource {
 public:
  explicit FixedStart(std::int64_t start) : Start_(start) {}
  std::int64_t Draw(std::int64_t bound) override {
    EXPECT_GT(bound, 0);
    const int draw = Draws_++;
    if (draw == 0) return Start_;
    if (draw < 4) return 0;
    return draw % 2;  // 0, 1, 0, 1, ...
  }

 private:
  std::int64_t Start_;
  int Draws_ = 0;
};

// How often the real dealing picks each line as the answer, over every start.
std::map<std::int64_t, std::int64_t> CountAnswersOverEveryStart(const PhraseList& list,
                                                                const Mode& mode) {
  const std::int64_t lastLine = list.Count() - 1;
  std::map<std::int64_t, std::int64_t> counts;
  for (std::int64_t start = 0; start < lastLine; ++start) {
    FixedStart random(start);
    ++counts[ChooseLines(list, lastLine, mode, random)[0]];
  }
  return counts;
}

std::map<std::int64_t, std::int64_t> Computed(const AnswerOdds& odds) {
  std::map<std::int64_t, std::int64_t> starts;
  for (const AnswerChance& chance : odds.Targets) {
    if (chance.Starts > 0) starts[chance.Line] = chance.Starts;
  }
  return starts;
}

}  // namespace

TEST(AnswerOdds, MatchTheRealDealingOverEveryStart) {
  std::vector<std::pair<std::string, std::string>> lists = {
      {"alternating", "rwrwrwrw"},
      {"runs_of_each", "rrrwwwwrwwrrrrw"},
      {"first_and_last_share_a_mark", "rwwrwwrr"},
      {"single_right_line", "wwwrwww"},
      {"parked_lines_between", "xrRw w rwwx"},
      {"right_then_wrong", std::string(50, 'r') + std::string(50, 'w')},
  };
  // Lists drawn at random from a fixed seed, so that every shape of run turns up.
  std::mt19937 engine(20261214);
  for (int n = 0; n < 40; ++n) {
    std::string marks(4 + engine() % 40, ' ');
    for (char& mark : marks) mark = "rrrwwwx"[engine() % 7];
    lists.emplace_back("drawn_" + std::to_string(n), marks);
  }
  int compared = 0;
  for (const auto& [name, marks] : lists) {
    SCOPED_TRACE(name + ": " + marks);
    const PhraseList list = ListOf(FileOfMarks(marks));
    for (const Mode& mode : {ClickRightMode, ClickWrongMode}) {
      SCOPED_TRACE(mode.Name);
      if (WhyCannotDeal(list, list.Count() - 1, mode)) continue;
      const AnswerOdds odds = ComputeAnswerOdds(list, list.Count() - 1, mode);
      EXPECT_EQ(odds.StartCount, list.Count() - 1);
      EXPECT_EQ(Computed(odds), CountAnswersOverEveryStart(list, mode));
      ++compared;
    }
  }
  EXPECT_GT(compared, 60);
}

TEST(AnswerOdds, WorkedExamples) {
  using Starts = std::vector<std::pair<std::int64_t, std::int64_t>>;  // line, starts
  struct Case {
    const char* Name;
    std::string Marks;
    Mode ForMode;
    Starts Expected;
  };
  // Fifty right lines, then fifty wrong ones: the first line of each kind takes
  // every start that lies in the run of the other kind, half of the 99 starts.
  Starts firstRightTakesHalf{{0, 50}};
  Starts firstWrongTakesHalf{{50, 50}};
  for (std::int64_t line = 1; line < 50; ++line) {
    firstRightTakesHalf.emplace_back(line, 1);
    firstWrongTakesHalf.emplace_back(50 + line, 1);
  }
  const std::string fiftyEach = std::string(50, 'r') + std::string(50, 'w');
  const std::vector<Case> cases = {
      {"fifty_right_then_fifty_wrong_click_right", fiftyEach, ClickRightMode, firstRightTakesHalf},
      {"fifty_right_then_fifty_wrong_click_wrong", fiftyEach, ClickWrongMode, firstWrongTakesHalf},
      // Line 4 stops every walk before it wraps round to line 0.
      {"first_and_last_right", "rwwwr", ClickRightMode, {{0, 0}, {4, 4}}},
      {"wrong_lines_after_a_right_first", "rwwwr", ClickWrongMode, {{1, 2}, {2, 1}, {3, 1}}},
      // A line that follows a run of other lines takes the whole run.
      {"parked_lines_count_as_other", "wxxrwwr", ClickRightMode, {{3, 3}, {6, 3}}},
      {"alternating_loses_one_start_at_line_0", "rwrwrw", ClickRightMode, {{0, 1}, {2, 2}, {4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PhraseList list = ListOf(FileOfMarks(c.Marks));
    const AnswerOdds odds = ComputeAnswerOdds(list, list.Count() - 1, c.ForMode);
    Starts got;
    for (const AnswerChance& chance : odds.Targets) got.emplace_back(chance.Line, chance.Starts);
    EXPECT_EQ(got, c.Expected);
  }
}

TEST(AnswerOdds, OnlyLinesUpToLastLineTakePart) {
  const PhraseList list = ListOf(FileOfMarks("wrwwr"));
  const AnswerOdds odds = ComputeAnswerOdds(list, 3, ClickRightMode);
  EXPECT_EQ(odds.StartCount, 3);
  ASSERT_EQ(odds.Targets.size(), 1u);
  EXPECT_EQ(odds.Targets[0].Starts, 3);
}
