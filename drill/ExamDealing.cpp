/*
 * Deals an exam: it counts the lines any walk can reach as answers, then deals problems with
 * ChooseLines and MakeProblem, keeping only those whose answer line is new. Callers must first get
 * nullopt from WhyCannotDeal.
 */
#include "ExamDealing.h"

#include <algorithm>
#include <unordered_set>

#include "DealingOdds.h"

namespace kvt23 {

std::int64_t PossibleAnswers(const PhraseList& list, std::int64_t lastLine, const Mode& mode) {
  std::int64_t answers = 0;
  VisitAnswerOdds(list, lastLine, mode, [&](const AnswerChance& chance) {
    if (chance.Starts > 0) ++answers;
  });
  return answers;
}

std::size_t AnswerOption(const Problem& problem, const Mode& mode) {
  for (std::size_t k = 0; k < problem.Options.size(); ++k) {
    if (IsCorrectClick(problem.Options[k].Mark, mode)) return k;
  }
  return 0;  // a dealt problem always holds its answer
}

std::vector<Problem> DealExamProblems(const PhraseList& list, std::int64_t lastLine,
                                      const Mode& mode, std::int64_t count, RandomSource& random) {
  // The cap means the loop never waits for answers that no walk can deal.
  const std::int64_t wanted = std::min(count, PossibleAnswers(list, lastLine, mode));
  std::vector<Problem> problems;
  std::unordered_set<std::int64_t> answers;
  std::int64_t repeats = 0;
  while (static_cast<std::int64_t>(problems.size()) < wanted && repeats < MaxRepeatedDeals) {
    Problem problem = MakeProblem(list, ChooseLines(list, lastLine, mode, random), mode);
    if (!answers.insert(problem.Options[AnswerOption(problem, mode)].Line).second) {
      ++repeats;
      continue;
    }
    // Resetting here makes MaxRepeatedDeals count only repeats in a row.
    repeats = 0;
    problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace kvt23
