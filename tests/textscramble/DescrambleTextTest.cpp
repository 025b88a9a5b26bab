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
  // A text character t paired with key character k comes out as code t - k + 32 once it lies
  // 95 or more above its key: printable up to 94 above, outside the range from 95 above on.
  struct Row {
    const char* Name;
    int Above;  // how far the text character lies above its key character 'a'
    bool Printable;
  };
  for (const Row& row : {Row{"tilde_at_94_above", 94, true}, Row{"code_127_at_95_above", 95, false},
                         Row{"code_135_at_103_above", 103, false}}) {
    SCOPED_TRACE(row.Name);
    const std::string text = std::string("ab") + static_cast<char>('a' + row.Above);
    const std::string result = DescrambleText("aaa", text);
    if (row.Printable) {
      EXPECT_EQ(result, std::string(" !~"));
    } else {
      EXPECT_EQ(result, cd66sau::InvalidResultText);
    }
  }
}

TEST(DescrambleText, TextAndKeyOfUpTo255CharactersDescramble) {
  EXPECT_EQ(DescrambleText(std::string(255, '!'), std::string(255, 'B')), std::string(255, 'A'));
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
