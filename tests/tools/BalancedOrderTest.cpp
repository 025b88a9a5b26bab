#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BalancedOrder.h"
#include "Problem.h"
#include "QuestionCheck.h"
#include "QuestionFile.h"
#include "TestFiles.h"

using namespace kvt23;
using kvt23::testing::AllLines;

namespace {

// One phrase line per character of `marks`, each beginning with it.
std::string FileOfMarks(std::string_view marks) {
  std::string text;
  for (std::size_t i = 0; i < marks.size(); ++i) text += marks[i] + std::to_string(i) + "\n";
  return text;
}

PhraseList ListOf(std::string text) {
  PhraseList list;
  list.SetText(std::move(text));
  return list;
}

struct Dealt {
  bool Accepted = false;
  std::vector<BalanceFinding> Balance;
};

// What loading and checking `text` would say about its dealing.
Dealt DealingOf(const std::string& text) {
  PhraseList list = ListOf(text);
  const std::int64_t lastLine = StripCommentsAndBlanks(list);
  Dealt dealt;
  dealt.Accepted = HasRightAndWrong(list, lastLine);
  std::vector<std::uint32_t> fileIndex(static_cast<std::size_t>(list.Count()));
  for (std::size_t i = 0; i < fileIndex.size(); ++i) fileIndex[i] = static_cast<std::uint32_t>(i);
  dealt.Balance =
      FindBalanceFaults(list, lastLine, fileIndex, !WhyCannotDeal(list, lastLine, ClickRightMode),
                        !WhyCannotDeal(list, lastLine, ClickWrongMode));
  return dealt;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

// Every order of up to 14 right and wrong lines, and of up to 8 lines with
// parked ones among them, reorders into an accepted file without a balance
// warning, and the copy says truly whether it is balanced.
TEST(BalancedOrder, EveryShortSetComesOutEvenlyDealt) {
  int checked = 0;
  const auto tryAll = [&](std::string_view alphabet, std::size_t maxLength, bool parked) {
    for (std::size_t length = 2; length <= maxLength; ++length) {
      std::vector<std::size_t> digits(length, 0);
      for (;;) {
        std::string marks;
        for (std::size_t d : digits) marks += alphabet[d];
        const bool bothMarks =
            marks.find('r') != std::string::npos && marks.find('w') != std::string::npos;
        if (bothMarks) {
          const PhraseList file = ListOf(FileOfMarks(marks));
          const BalancedCopy copy = MakeBalancedCopy(file, "\n");
          const Dealt dealt = DealingOf(copy.Text);
          if (!parked) {
            EXPECT_TRUE(copy.Balanced) << marks;
          }
          EXPECT_EQ(copy.Balanced, dealt.Balance.empty()) << marks;
          EXPECT_TRUE(dealt.Accepted) << marks;
          EXPECT_EQ(Sorted(AllLines(ListOf(copy.Text))), Sorted(AllLines(file))) << marks;
          ++checked;
        }
        std::size_t k = 0;
        while (k < length && ++digits[k] == alphabet.size()) digits[k++] = 0;
        if (k == length) break;
      }
    }
  };
  tryAll("rw", 14, false);
  tryAll("rwx", 8, true);
  EXPECT_GT(checked, 30000);
}

// A long run of parked lines leaves a gap no interleave can close.
TEST(BalancedOrder, SaysWhenNoOrderIsEven) {
  const BalancedCopy copy = MakeBalancedCopy(ListOf(FileOfMarks("rwrwrwxxxxxxxxxxr")), "\n");
  EXPECT_FALSE(copy.Refusal);
  EXPECT_FALSE(copy.Balanced);
  EXPECT_FALSE(DealingOf(copy.Text).Balance.empty());
}

TEST(BalancedOrder, RefusesWhatCannotBeReordered) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string Refusal;
  };
  const std::vector<Case> cases = {
      {"global_coded", "rA\n;Global coded file\nKEY\nxyz\n",
       "it is a coded file; reorder the plain set it was made from and code the copy again"},
      {"scheme_2009_08_coded", ";File code scheme 2009-08\nKEY\n!xyz\n",
       "it is a coded file; reorder the plain set it was made from and code the copy again"},
      {"utf16", kvt23::testing::Utf16("rA\r\nwB\r\n", false, true),
       "it is saved as UTF-16; save it as UTF-8 without a byte-order mark first"},
      {"right_lines_only", "rA\nrB\nRC\n",
       "it needs both right and wrong phrase lines to be dealt at all"},
      {"nothing_but_comments", "; a\n\n",
       "it needs both right and wrong phrase lines to be dealt at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const BalancedCopy copy = MakeBalancedCopy(ListOf(c.Text), "\n");
    EXPECT_EQ(copy.Refusal, c.Refusal);
    EXPECT_EQ(copy.Text, "");
  }
}
