#include "Problem.h"

namespace kvt23 {

namespace {

// Advances from a random start, wrapping after lastLine to 0, and stops at the
// first line with `mark` that is not already taken. The start is drawn from 0
// to lastLine - 1 and advanced before the first test, so the first line looked
// at is 1 to lastLine and line 0 is reached only by the wrap. This uneven
// dealing is kept on purpose, as the drill's sets are ordered for it: a line
// after a run of other lines comes up more often, and the first line may never
// come up. DealingOdds.h works out each line's exact chance, which kvt23-check
// reports so that authors can order their sets.
std::int64_t Walk(const PhraseList& list, std::int64_t lastLine, char mark, RandomSource& random,
                  std::int64_t takenA, std::int64_t takenB) {
  std::int64_t position = random.Draw(lastLine);
  for (;;) {
    ++position;
    if (position > lastLine) position = 0;
    if (HasMark(list.Get(position), mark) && position != takenA && position != takenB) {
      return position;
    }
  }
}

}  // namespace

std::string_view MarkWord(char mark) {
  return mark == RightMark ? drilltexts::RightWord : drilltexts::WrongWord;
}

std::string_view DefaultExplanation(const Mode& mode) {
  return mode.TargetMark == WrongMark ? drilltexts::ClickWrongDefaultExplanation
                                      : drilltexts::ClickRightDefaultExplanation;
}

std::int64_t SeededRandom::Draw(std::int64_t bound) {
  if (bound <= 0) return 0;
  return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(Engine_);
}

OptionMarks Problem::Marks() const {
  OptionMarks marks{};
  for (std::size_t k = 0; k < Options.size(); ++k) marks[k] = Options[k].Mark;
  return marks;
}

std::optional<std::string> WhyCannotDeal(const PhraseList& list, std::int64_t lastLine,
                                         const Mode& mode) {
  std::int64_t targets = 0;
  std::int64_t others = 0;
  for (std::int64_t i = 0; i <= lastLine && !CanDeal(targets, others); ++i) {
    const std::string_view line = list.Get(i);
    if (HasMark(line, mode.TargetMark)) ++targets;
    if (HasMark(line, mode.OtherMark)) ++others;
  }
  if (CanDeal(targets, others)) return std::nullopt;
  std::string why(drilltexts::CannotDealLead);
  if (targets == 0) {
    why.append(drilltexts::NoTargetLead)
        .append(MarkWord(mode.TargetMark))
        .append(drilltexts::NoTargetTail);
  } else {
    static_assert(DistractorCount == 3, "the message says three");
    why.append(drilltexts::TooFewOthersLead)
        .append(MarkWord(mode.OtherMark))
        .append(drilltexts::TooFewOthersTail);
  }
  return why.append(drilltexts::CannotDealMiddle)
      .append(mode.Name)
      .append(drilltexts::CannotDealTail);
}

ChosenLines ChooseLines(const PhraseList& list, std::int64_t lastLine, const Mode& mode,
                        RandomSource& random) {
  ChosenLines chosen{-1, -1, -1, -1};
  chosen[0] = Walk(list, lastLine, mode.TargetMark, random, -1, -1);
  chosen[1] = Walk(list, lastLine, mode.OtherMark, random, -1, -1);
  chosen[2] = Walk(list, lastLine, mode.OtherMark, random, chosen[1], -1);
  chosen[3] = Walk(list, lastLine, mode.OtherMark, random, chosen[1], chosen[2]);
  for (int exchanges = 0; exchanges < 10;) {
    const auto a = static_cast<std::size_t>(random.Draw(4));
    const auto b = static_cast<std::size_t>(random.Draw(4));
    if (a == b) continue;
    std::swap(chosen[a], chosen[b]);
    ++exchanges;
  }
  return chosen;
}

Problem MakeProblem(const PhraseList& list, const ChosenLines& lines, const Mode& mode) {
  Problem problem;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Option& option = problem.Options[k];
    const std::string_view line = list.Get(lines[k]);
    const PhraseParts parts = SplitPhraseLine(line);
    option.Line = lines[k];
    option.Mark = MarkOf(line);
    option.Phrase = parts.Phrase;
    option.Explanation = parts.Explanation.empty() ? DefaultExplanation(mode) : parts.Explanation;
  }
  return problem;
}

}  // namespace kvt23
