/*
 * Checks the dealing of single problems. ScriptedRandom hands ChooseLines prepared draws in the
 * order it asks for them: the target start, three distractor starts, then the shuffle's pairs. A
 * test can thus pin the walks and exchanges and read back each bound asked for, while a seeded
 * generator checks what every deal holds. WhyCannotDeal, MakeProblem and IsCorrectClick are
 * checked on small lists.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "Problem.h"
#include "TestFiles.h"

using namespace kvt23;
using kvt23::testing::ListOf;

namespace {

// Hands out prepared draws in order, recording each bound.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<std::int64_t> draws) : Draws_(std::move(draws)) {}
  std::int64_t Draw(std::int64_t bound) override {
    Bounds.push_back(bound);
    // Throwing stops a test whose code draws more often than its script allows, instead of handing
    // back made-up values.
    if (Draws_.empty()) throw std::logic_error("no more draws prepared");
    const std::int64_t value = Draws_.front();
    Draws_.pop_front();
    return value;
  }
  std::vector<std::int64_t> Bounds;

 private:
  std::deque<std::int64_t> Draws_;
};

// Ten exchanges that put the entries back where they were: (0,1) five times twice.
const std::deque<std::int64_t> IdentityShuffle = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
                                                  0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

// Appends the shuffle's draws after the start draws, the order in which ChooseLines asks for them.
std::deque<std::int64_t> Then(std::deque<std::int64_t> starts,
                              const std::deque<std::int64_t>& rest) {
  starts.insert(starts.end(), rest.begin(), rest.end());
  return starts;
}

}  // namespace

TEST(ChooseLines, WalksAdvanceFirstAndWrapAfterLastLine) {
  // Lines 0..9: the target "r" at 0 and 9, the "w" lines at 1, 2, 3 and 8.
  const PhraseList list = ListOf("r0\nw1\nw2\nw3\nx4\nx5\nx6\nx7\nw8\nr9\n");
  // Target start 8 examines 9 first; distractor starts 8, 8, 8 give 1 (wrapped past 9 and 0), 2, 3.
  ScriptedRandom random(Then({8, 8, 8, 8}, IdentityShuffle));
  EXPECT_EQ(ChooseLines(list, 9, ClickRightMode, random), (ChosenLines{9, 1, 2, 3}));
  EXPECT_EQ(random.Bounds[0], 9);  // starts are drawn with bound LastLine

  // The target walk from 8 passes 9 ("w") and wraps to 0.
  const PhraseList wrapped = ListOf("r0\nw1\nw2\nw3\nx4\nx5\nx6\nx7\nx8\nw9\n");
  ScriptedRandom again(Then({8, 0, 0, 0}, IdentityShuffle));
  EXPECT_EQ(ChooseLines(wrapped, 9, ClickRightMode, again), (ChosenLines{0, 1, 2, 3}));
}

TEST(ChooseLines, ShuffleMakesTenRealExchangesAndRepeatsEqualDraws) {
  const PhraseList list = ListOf("r0\nw1\nw2\nw3\n");
  // Starts land on 0, 1, 2, 3; then (2,2) is drawn again and not counted, (0,3) swaps once,
  // and nine further (1,2) swaps leave 1 and 2 exchanged.
  std::deque<std::int64_t> draws = {3, 0, 0, 0, 2, 2, 0, 3};
  for (int i = 0; i < 9; ++i) draws.insert(draws.end(), {1, 2});
  ScriptedRandom random(draws);
  // Before the shuffle the lines are {0,1,2,3}. The swap (0,3) gives {3,1,2,0}, and nine (1,2)
  // swaps, an odd count, give {3,2,1,0}.
  EXPECT_EQ(ChooseLines(list, 3, ClickRightMode, random), (ChosenLines{3, 2, 1, 0}));
  // 4 starts, 2 draws for the thrown-back pair (2,2), and 20 for the ten exchanges that counted:
  // 26 bounds.
  EXPECT_EQ(random.Bounds.size(), 4u + 2u + 20u);
}

TEST(ChooseLines, SeededDealsAlwaysHoldOneTargetAndThreeDistinctOthers) {
  // Lines with other first characters take part in the walks but are never chosen.
  const PhraseList list = ListOf("R up\n w lead\nr1\nw2\nr3\nw4\nx\nw6\nr7\nw8\n|9\n");
  for (const Mode& mode : {ClickRightMode, ClickWrongMode}) {
    SeededRandom random(1234);
    std::set<std::int64_t> seenTargets;
    // Each of 500 deals from seed 1234 must hold four distinct lines, only target or other marks,
    // and exactly one target.
    for (int deal = 0; deal < 500; ++deal) {
      const ChosenLines lines = ChooseLines(list, list.Count() - 1, mode, random);
      int targets = 0;
      std::set<std::int64_t> distinct(lines.begin(), lines.end());
      EXPECT_EQ(distinct.size(), 4u);
      for (std::int64_t line : lines) {
        // The mark is the first character of the line.
        const char mark = list.Get(line).front();
        ASSERT_TRUE(mark == mode.TargetMark || mark == mode.OtherMark) << line;
        if (mark == mode.TargetMark) {
          ++targets;
          seenTargets.insert(line);
        }
      }
      EXPECT_EQ(targets, 1);
    }
    EXPECT_GT(seenTargets.size(), 1u);  // the target varies
  }
}

TEST(WhyCannotDeal, NamesWhatTheModeLacks) {
  struct Case {
    const char* Name;
    std::string Text;
    Mode ForMode;
    std::optional<std::string> Message;
  };
  // In ClickWrong three right phrases are needed, so r,w,w,w is refused there though it serves
  // ClickRight. An R line does not count as right.
  const std::vector<Case> cases = {
      {"enough_for_right", "r\nw\nw\nw\n", ClickRightMode, std::nullopt},
      {"too_few_right_for_wrong_mode", "r\nw\nw\nw\n", ClickWrongMode,
       "This question set has fewer than three right phrases, so it cannot be drilled in "
       "ClickWrong mode."},
      {"no_right_phrase", "w\nw\nw\nR\n", ClickRightMode,
       "This question set has no right phrase, so it cannot be drilled in ClickRight mode."},
      {"placeholder_lines", "Hidden memo. Is used\nphrases.\n", ClickRightMode,
       "This question set has no right phrase, so it cannot be drilled in ClickRight mode."},
      {"empty_list", "", ClickWrongMode,
       "This question set has no wrong phrase, so it cannot be drilled in ClickWrong mode."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PhraseList list = ListOf(c.Text);
    EXPECT_EQ(WhyCannotDeal(list, list.Count() - 1, c.ForMode), c.Message);
  }
  // Only lines up to LastLine count.
  const PhraseList list = ListOf("r\nw\nw\nw\n");
  // With LastLine 2 the list is r,w,w, which ClickRight refuses although the whole list passes.
  EXPECT_TRUE(WhyCannotDeal(list, 2, ClickRightMode));
}

TEST(MakeProblem, FillsOptionsWithPhrasesMarksAndTheModesDefaultExplanation) {
  // Text after the mark up to '|' is the phrase, and text after '|' is the explanation. A line
  // with no '|' gets the mode's default explanation, and "r|Only why" gives an empty phrase.
  const PhraseList list = ListOf("rRight one\nwWrong|Because\nwBare\nr|Only why\n");
  const Problem right = MakeProblem(list, {0, 1, 2, 3}, ClickRightMode);
  EXPECT_EQ(right.Options[0].Phrase, "Right one");
  EXPECT_EQ(right.Options[0].Explanation, drilltexts::ClickRightDefaultExplanation);
  EXPECT_EQ(right.Options[1].Explanation, "Because");
  EXPECT_EQ(right.Options[2].Explanation, drilltexts::ClickRightDefaultExplanation);
  EXPECT_EQ(right.Options[3].Phrase, "");
  EXPECT_EQ(right.Options[3].Explanation, "Only why");
  EXPECT_EQ(right.Marks(), (OptionMarks{'r', 'w', 'w', 'r'}));
  EXPECT_EQ(right.Options[2].Line, 2);

  const Problem wrong = MakeProblem(list, {2, 0, 1, 3}, ClickWrongMode);
  EXPECT_EQ(wrong.Options[0].Explanation, drilltexts::ClickWrongDefaultExplanation);
  EXPECT_EQ(wrong.Options[1].Explanation, drilltexts::ClickWrongDefaultExplanation);
}

TEST(IsCorrectClick, ComparesTheOptionMarkWithTheTarget) {
  EXPECT_TRUE(IsCorrectClick('r', ClickRightMode));
  EXPECT_FALSE(IsCorrectClick('w', ClickRightMode));
  EXPECT_TRUE(IsCorrectClick('w', ClickWrongMode));
  EXPECT_FALSE(IsCorrectClick(0, ClickRightMode));  // before any problem
  EXPECT_FALSE(IsCorrectClick(0, ClickWrongMode));
}
