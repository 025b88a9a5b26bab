/*
 * Checks the scrambled message pieces the program stores: each group, descrambled and joined, must
 * read as its exact wording, and the scramble spec must be 20 to 40 capital letters with no letter
 * next to the same one. Every piece must also stay within MaxStoredLength, descramble without
 * giving the error text, and scramble back with MessageKey to the very same bytes. The
 * check-failure wording is built from MarkCheckLines, so the message cannot drift from the
 * loader's count.
 */
#include <gtest/gtest.h>

#include "Authoring.h"
#include "LoadingSteps.h"
#include "MessageTexts.h"
#include "cd66sau.h"

namespace texts = kvt23::texts;

// N is deduced, so each fixed-size piece array goes to DescrambleJoined without spelling out its
// length.
template <std::size_t N>
std::string Joined(const std::array<std::string_view, N>& pieces) {
  return texts::DescrambleJoined(pieces);
}

TEST(MessageTexts, EveryStoredTextDescramblesIntoItsIntendedWording) {
  EXPECT_EQ(Joined(texts::TitlePieces), "KVT23 phrase drill");
  EXPECT_EQ(Joined(texts::CaptionPieces), "KVT23 - spot the faulty phrase - version ");
  // The file path is shown between the first piece and the rest, so the first piece is descrambled
  // alone and the path is spliced in before the others are joined.
  EXPECT_EQ(texts::DescrambleMessage(texts::DirectFileMissingPieces[0]) + "data/x.txt" +
                texts::DescrambleJoined(std::span(texts::DirectFileMissingPieces).subspan(1)),
            "The question file data/x.txt could not be found. Check the QP: and QF: parameters on "
            "the command line. The program will now close.");
  EXPECT_EQ(Joined(texts::NoFileChosenPieces),
            "No question set was chosen, so there is nothing to drill yet. Choose Start round when "
            "you want to pick one.");
  // The number is the loader's: the message must follow it.
  EXPECT_EQ(Joined(texts::CheckFailedPieces),
            "This question set failed its check: among its first " +
                std::to_string(kvt23::MarkCheckLines) +
                " phrase lines there should be at least one right line (beginning with r) and one "
                "wrong line (beginning with w). Please correct the file, or use another question "
                "set.");
  // The first two pieces make one sentence and the rest another, so each part is checked on its
  // own.
  EXPECT_EQ(texts::DescrambleJoined(std::span(texts::FileGonePieces).first(2)),
            "The question file you chose cannot be found any more. It may have been moved, renamed "
            "or deleted.");
  EXPECT_EQ(texts::DescrambleJoined(std::span(texts::FileGonePieces).subspan(2)),
            "Choose Start round to pick a question set again.");
  EXPECT_EQ(Joined(texts::GlobalSchemeNoticePieces),
            "This question set is stored in the older global coded form. It will be decoded while "
            "it loads.");
  EXPECT_EQ(Joined(texts::ShareAbove100Pieces),
            "The score counters are out of step (more problems than clicks), so the percentage "
            "shown may be wrong.");
}

TEST(MessageTexts, ScrambleSpecIsCapitalsWithoutNeighbourRepeats) {
  const std::string spec = Joined(texts::ScrambleSpecPieces);
  ASSERT_GE(spec.size(), 20u);
  ASSERT_LE(spec.size(), 40u);
  for (std::size_t i = 0; i < spec.size(); ++i) {
    EXPECT_TRUE(spec[i] >= 'A' && spec[i] <= 'Z');
    if (i > 0) {
      EXPECT_NE(spec[i], spec[i - 1]);
    }
  }
}

TEST(MessageTexts, StoredPiecesKeepToTheStoredTextRules) {
  const auto check = [](std::span<const std::string_view> pieces) {
    for (std::string_view piece : pieces) {
      EXPECT_LE(piece.size(), cd66sau::MaxStoredLength);
      EXPECT_NE(texts::DescrambleMessage(piece), cd66sau::InvalidResultText);
      // Scrambling the descrambled text again must give back the stored piece byte for byte, so no
      // piece holds a character that a round trip would change.
      EXPECT_EQ(kvt23::ScrambleText(texts::MessageKey, texts::DescrambleMessage(piece)), piece);
    }
  };
  check(texts::TitlePieces);
  check(texts::CaptionPieces);
  check(texts::DirectFileMissingPieces);
  check(texts::NoFileChosenPieces);
  check(texts::CheckFailedPieces);
  check(texts::FileGonePieces);
  check(texts::GlobalSchemeNoticePieces);
  check(texts::ScrambleSpecPieces);
  check(texts::ShareAbove100Pieces);
}
