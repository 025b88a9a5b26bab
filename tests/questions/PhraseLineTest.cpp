/*
 * Checks the two helpers that read a phrase line. The mark is the line's first byte, returned as
 * an unsigned char and matched exactly against RightMark or WrongMark. The split takes the text
 * after the mark up to the first bar as Phrase and everything after that bar as Explanation,
 * trimming nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhraseLine.h"

using namespace kvt23;

TEST(PhraseLine, MarkIsTheFirstByteAsStored) {
  struct Case {
    const char* Name;
    std::string_view Line;
    bool Right, Wrong;
    unsigned char Mark;
  };
  // An empty line has mark 0 and matches neither mark. Case and leading blanks are not folded, so
  // "R" and " " match neither. Byte 0xe9 comes back as 233, not as a negative char.
  const std::vector<Case> cases = {
      {"right", "rA phrase", true, false, 'r'},
      {"wrong", "wA phrase|why", false, true, 'w'},
      {"mark_alone", "w", false, true, 'w'},
      {"empty_line", "", false, false, 0},
      {"upper_case", "RA phrase", false, false, 'R'},
      {"blank_before_the_mark", " rA phrase", false, false, ' '},
      {"high_byte", "\xe9rA", false, false, 0xe9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(HasMark(c.Line, RightMark), c.Right);
    EXPECT_EQ(HasMark(c.Line, WrongMark), c.Wrong);
    EXPECT_EQ(MarkOf(c.Line), c.Mark);
  }
}

TEST(PhraseLine, SplitsAtTheFirstBarAndTrimsNothing) {
  struct Case {
    const char* Name;
    std::string_view Line, Phrase, Explanation;
    bool HasBar;
  };
  // The first byte is always skipped as the mark, even when it is itself a bar, so "|a|b" splits
  // at its second bar. A line with no bar, or only a mark, gives HasBar false and an empty
  // Explanation.
  const std::vector<Case> cases = {
      {"text_bar_explanation", "wA fault|Why", "A fault", "Why", true},
      {"bar_at_end", "wA fault|", "A fault", "", true},
      {"bar_after_mark", "w|Only why", "", "Only why", true},
      {"two_bars", "wA|b|c", "A", "b|c", true},
      {"spaces_round_bar", "wText | why", "Text ", " why", true},
      {"mark_alone", "r", "", "", false},
      {"no_bar", "rPlain", "Plain", "", false},
      {"bar_as_the_mark", "|a|b", "a", "b", true},
      {"empty_line", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PhraseParts parts = SplitPhraseLine(c.Line);
    EXPECT_EQ(parts.Phrase, c.Phrase);
    EXPECT_EQ(parts.Explanation, c.Explanation);
    EXPECT_EQ(parts.HasBar, c.HasBar);
  }
  // A "|" far beyond the 255th character still splits there.
  const std::string longLine = "w" + std::string(300, 'a') + "|far";
  EXPECT_EQ(SplitPhraseLine(longLine).Explanation, "far");
}
