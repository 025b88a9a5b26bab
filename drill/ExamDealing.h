// Dealing the problems of a printed exam: problem after problem dealt as the
// drill deals them (ChooseLines), from one generator, passing over any deal
// whose answer an earlier problem of the exam has already had.
#pragma once

#include <cstdint>
#include <vector>

#include "PhraseList.h"
#include "Problem.h"

namespace kvt23 {

// The most problems one exam holds.
inline constexpr std::int64_t MaxExamProblems = 1000;

// A deal that repeats an answer is dealt again, at most this many times in a
// row; past that the exam stops, so that a set whose last few answers come up
// once in millions of deals cannot keep the tool busy.
inline constexpr std::int64_t MaxRepeatedDeals = 100000;

// How many different lines of lines 0..lastLine can be the answer in `mode`:
// the lines of its target mark that some start of the walk reaches.
std::int64_t PossibleAnswers(const PhraseList& list, std::int64_t lastLine, const Mode& mode);

// Up to `count` problems with different answers, in the order they are dealt.
// Requires WhyCannotDeal to give nullopt. Fewer come back when the list has
// fewer possible answers, or when MaxRepeatedDeals deals in a row repeat one.
std::vector<Problem> DealExamProblems(const PhraseList& list, std::int64_t lastLine,
                                      const Mode& mode, std::int64_t count, RandomSource& random);

// The option that is the problem's answer: the one with the mode's target mark.
std::size_t AnswerOption(const Problem& problem, const Mode& mode);

}  // namespace kvt23
