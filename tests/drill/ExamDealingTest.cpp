/*
 * Checks that exam dealing is the drill's dealing with repeated answers left out. PossibleAnswers
 * counts the lines that some start can make the answer. DealExamProblems is compared problem by
 * problem with ChooseLines and MakeProblem run on an equally seeded generator, passing over any
 * deal whose answer line came before. It must also stop once every possible answer has been used.
 */
#include <gtest/gtest.h>

#include <set>

#include "ExamDealing.h"
#include "TestFiles.h"

using namespace kvt23;
using kvt23::testing::FileOfMarks;
using kvt23::testing::ListOf;

namespace {

// The list line behind the answer option, so answers of different problems can be compared by
// line.
std::int64_t AnswerLine(const Problem& problem, const Mode& mode) {
  return problem.Options[AnswerOption(problem, mode)].Line;
}

}  // namespace

TEST(PossibleAnswers, CountsOnlyTheLinesSomeStartReaches) {
  struct Case {
    const char* Name;
    const char* Marks;
    std::int64_t ClickRight;
    std::int64_t ClickWrong;
  };
  const std::vector<Case> cases = {
      // The first line is reached only by the wrap, which the last line's mark blocks.
      {"first_line_behind_same_mark", "rwwwr", 1, 3},
      {"first_line_reached_by_wrap", "rwwwrw", 2, 4},
      {"never_shown_lines_are_no_answers", "xrwRwWwr", 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PhraseList list = ListOf(FileOfMarks(c.Marks));
    EXPECT_EQ(PossibleAnswers(list, list.Count() - 1, ClickRightMode), c.ClickRight);
    EXPECT_EQ(PossibleAnswers(list, list.Count() - 1, ClickWrongMode), c.ClickWrong);
  }
}

TEST(DealExamProblems, IsTheDrillsDealingWithRepeatedAnswersPassedOver) {
  const PhraseList list = ListOf(FileOfMarks("rwrwwrwrrwwrwrwwr"));
  const std::int64_t lastLine = list.Count() - 1;
  for (const Mode& mode : {ClickRightMode, ClickWrongMode}) {
    SCOPED_TRACE(mode.Name);
    SeededRandom examRandom(99);
    const std::vector<Problem> exam = DealExamProblems(list, lastLine, mode, 6, examRandom);
    ASSERT_EQ(exam.size(), 6u);

    // The same generator through the drill's own deal, one problem after another.
    SeededRandom drillRandom(99);
    std::set<std::int64_t> answers;
    std::size_t next = 0;
    while (next < exam.size()) {
      const Problem dealt = MakeProblem(list, ChooseLines(list, lastLine, mode, drillRandom), mode);
      // A repeated answer line is passed over without advancing next, just as the exam deal must
      // skip it.
      if (!answers.insert(AnswerLine(dealt, mode)).second) continue;
      for (std::size_t k = 0; k < dealt.Options.size(); ++k) {
        EXPECT_EQ(exam[next].Options[k].Line, dealt.Options[k].Line) << "problem " << next;
        EXPECT_EQ(exam[next].Options[k].Phrase, dealt.Options[k].Phrase);
        EXPECT_EQ(exam[next].Options[k].Explanation, dealt.Options[k].Explanation);
      }
      ++next;
    }
  }
}

TEST(DealExamProblems, StopsAtTheAnswersTheSetCanGive) {
  // Four right lines, but the first is never reached in ClickRight mode.
  const PhraseList list = ListOf(FileOfMarks("rwrwwrwwr"));
  const std::int64_t lastLine = list.Count() - 1;
  ASSERT_EQ(PossibleAnswers(list, lastLine, ClickRightMode), 3);
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SeededRandom random(seed);
    const std::vector<Problem> exam = DealExamProblems(list, lastLine, ClickRightMode, 20, random);
    std::set<std::int64_t> answers;
    for (const Problem& problem : exam) answers.insert(AnswerLine(problem, ClickRightMode));
    EXPECT_EQ(exam.size(), 3u);
    EXPECT_EQ(answers, (std::set<std::int64_t>{2, 5, 8}));
  }
}
