#include <gtest/gtest.h>

#include <stdexcept>

#include "Authoring.h"
#include "cd66sau.h"

using cd66sau::DescrambleText;

TEST(DescrambleText, EmptyTextGivesEmptyText) { EXPECT_EQ(DescrambleText("abc", ""), ""); }

TEST(DescrambleText, FirstTextCharacterPairsWithSecondKeyCharacter) {
  // Key "!#": position 1 pairs with '#' (place 3), position 2 with '!' (place 1).
  EXPECT_EQ(DescrambleText("!#", "DD"), "AC");
  // A character equal to its key character gives a space; one code below gives a tilde.
  EXPECT_EQ(DescrambleText("xk", "k"), " ");
  EXPECT_EQ(DescrambleText("xk", "j"), "~");
}

TEST(DescrambleText, KeyCyclesWithPeriodOfItsLength) {
  // With m = 3, positions 3 and 6 pair with the first key character, 1 and 4 with the second.
  const std::string key = "#$%";  // places 3, 4, 5
  const std::string text = "EEEEEE";
  EXPECT_EQ(DescrambleText(key, text), "A@BA@B");
  // A one-character key pairs with every character.
  EXPECT_EQ(DescrambleText("!", "BCD"), "ABC");
}

TEST(DescrambleText, CharacterAbove126GivesTheErrorTextNotAPartialResult) {
  // 200 - 'a' = 103, which lies in 95..160: the result would be code 135.
  const std::string text = std::string("AB") + static_cast<char>(200);
  const std::string result = DescrambleText("aaa", text);
  EXPECT_EQ(result, cd66sau::InvalidResultText);
}

TEST(DescrambleText, InputOutsideTheStoredTextRulesIsAProgrammingError) {
  EXPECT_THROW(DescrambleText("", "x"), std::invalid_argument);
  EXPECT_THROW(DescrambleText("k", std::string(1, '\x1f')), std::invalid_argument);
  EXPECT_THROW(DescrambleText("k", std::string(256, 'a')), std::invalid_argument);
}

TEST(DescrambleText, UndoesTheScramblerForEveryPrintableCharacterAndKeyPlace) {
  std::string plain;
  for (int c = 32; c <= 126; ++c) plain += static_cast<char>(c);
  for (const std::string key : {"a", "z9", "q4v8k2m7x1n5z9w3r6t0p4j8h2", " ~"}) {
    SCOPED_TRACE(key);
    const std::string stored = kvt23::ScrambleText(key, plain);
    ASSERT_EQ(stored.size(), plain.size());
    EXPECT_EQ(DescrambleText(key, stored), plain);
  }
}
