// Dealing a problem: one line with the mode's target mark and three distinct
// lines with the other mark, found by walks from random starts, shuffled by ten
// exchanges, and split into the phrase shown and its explanation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "DrillTexts.h"
#include "Marks.h"
#include "PhraseLine.h"
#include "PhraseList.h"

namespace kvt23 {

struct Mode {
  char TargetMark;
  char OtherMark;
  std::string_view Name;
};
inline constexpr Mode ClickRightMode{RightMark, WrongMark, drilltexts::ClickRightName};
inline constexpr Mode ClickWrongMode{WrongMark, RightMark, drilltexts::ClickWrongName};

// "right" or "wrong", the word for a mark in messages.
std::string_view MarkWord(char mark);

// The explanation shown for a line that carries none.
std::string_view DefaultExplanation(const Mode& mode);

// The program's one source of random draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A draw spread evenly over 0 .. bound - 1; 0 when bound is 0 or less.
  virtual std::int64_t Draw(std::int64_t bound) = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : Engine_(seed) {}
  std::int64_t Draw(std::int64_t bound) override;

 private:
  std::mt19937_64 Engine_;
};

// A problem shows one line of the mode's target mark and this many of its
// other mark.
inline constexpr std::int64_t DistractorCount = 3;

// Whether a list with `targets` lines of a mode's target mark and `others` of
// its other mark can deal in that mode.
constexpr bool CanDeal(std::int64_t targets, std::int64_t others) {
  return targets >= 1 && others >= DistractorCount;
}

// The option marks of the problem on show; the zero character equals no mark.
using OptionMarks = std::array<unsigned char, 4>;

// Entry k is the line shown as option k + 1.
using ChosenLines = std::array<std::int64_t, 4>;

struct Option {
  std::int64_t Line = -1;
  unsigned char Mark = 0;
  std::string Phrase;
  std::string Explanation;  // the line's own or the mode's default
};

struct Problem {
  std::array<Option, 4> Options;
  OptionMarks Marks() const;
};

// Why the list cannot serve `mode`: no line with its target mark, or fewer
// than three with its other mark, among lines 0..lastLine. Nullopt when it can.
std::optional<std::string> WhyCannotDeal(const PhraseList& list, std::int64_t lastLine,
                                         const Mode& mode);

// Picks the four lines: the target walk, then three distractor walks, then ten
// exchanges. Requires WhyCannotDeal to give nullopt, or the walks never end.
ChosenLines ChooseLines(const PhraseList& list, std::int64_t lastLine, const Mode& mode,
                        RandomSource& random);

// Reads the chosen lines into the four options.
Problem MakeProblem(const PhraseList& list, const ChosenLines& lines, const Mode& mode);

inline bool IsCorrectClick(unsigned char optionMark, const Mode& mode) {
  return optionMark == static_cast<unsigned char>(mode.TargetMark);
}

}  // namespace kvt23
