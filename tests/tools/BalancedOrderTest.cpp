#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "BalancedOrder.h"
#include "Problem.h"
#include "QuestionCheck.h"
#include "QuestionFile.h"
#include "TestFiles.h"

using namespace kvt23;
using kvt23::testing::AllLines;
using kvt23::testing::FileOfMarks;
using kvt23::testing::ListOf;

namespace {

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

// An independent measure of how evenly a file deals: the walk of the drill
// run from every start on the lines loading keeps, and the spread of each
// mode's chances compared as the reorder promises (refused orders last, then
// the worse mode's most / least, then the other's).
struct Spread {
  std::int64_t Most = 1;
  std::int64_t Least = 1;  // 0: a line is never the answer
};

bool Less(const Spread& a, const Spread& b) {
  if (a.Least == 0) return false;
  if (b.Least == 0) return true;
  return a.Most * b.Least < b.Most * a.Least;
}

struct Evenness {
  bool Refused = true;
  Spread Worse;
  Spread Other;
  bool Even() const { return Worse.Least > 0 && Worse.Most <= 2 * Worse.Least; }
  auto Key() const { return std::tuple{Refused, Worse.Most, Worse.Least, Other.Most, Other.Least}; }
};

bool Less(const Evenness& a, const Evenness& b) {
  if (a.Refused != b.Refused) return !a.Refused;
  if (Less(a.Worse, b.Worse) || Less(b.Worse, a.Worse)) return Less(a.Worse, b.Worse);
  return Less(a.Other, b.Other);
}

bool Same(const Evenness& a, const Evenness& b) { return !Less(a, b) && !Less(b, a); }

// `kept`: the first byte of each kept line ('-' for a parked one).
Evenness WalkEvenness(const std::string& kept) {
  const auto lastLine = static_cast<std::int64_t>(kept.size()) - 1;
  const auto count = [&](char mark) { return std::count(kept.begin(), kept.end(), mark); };
  Spread spreads[2];
  for (int m = 0; m < 2; ++m) {
    const char target = m == 0 ? 'r' : 'w';
    if (count(target) < 1 || count(m == 0 ? 'w' : 'r') < 3) continue;
    std::vector<std::int64_t> dealt(kept.size(), 0);
    for (std::int64_t start = 0; start < lastLine; ++start) {
      std::int64_t at = start;
      do {
        at = at + 1 > lastLine ? 0 : at + 1;
      } while (kept[static_cast<std::size_t>(at)] != target);
      ++dealt[static_cast<std::size_t>(at)];
    }
    Spread& spread = spreads[m];
    spread = {0, lastLine + 1};
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] != target) continue;
      spread.Most = std::max(spread.Most, dealt[i]);
      spread.Least = std::min(spread.Least, dealt[i]);
    }
  }
  Evenness evenness;
  const std::string checked = kept.substr(0, std::min<std::size_t>(kept.size(), MarkCheckLines));
  evenness.Refused =
      checked.find('r') == std::string::npos || checked.find('w') == std::string::npos;
  const bool rightWorse = Less(spreads[1], spreads[0]);
  evenness.Worse = spreads[rightWorse ? 0 : 1];
  evenness.Other = spreads[rightWorse ? 1 : 0];
  return evenness;
}

std::string KeptMarks(const std::string& text) {
  std::string kept;
  for (const std::string& line : AllLines(ListOf(text))) {
    if (!IsCommentOrBlank(line))
      kept += line.front() == 'r' || line.front() == 'w' ? line.front() : '-';
  }
  return kept;
}

// The kept marks of each unit of the file by kind, in file order, and of what
// follows the last phrase line.
struct UnitMarks {
  std::vector<std::string> Rights;
  std::vector<std::string> Wrongs;
  std::string Tail;
  bool operator<(const UnitMarks& o) const {
    return std::tie(Rights, Wrongs, Tail) < std::tie(o.Rights, o.Wrongs, o.Tail);
  }
};

UnitMarks UnitMarksOf(const std::string& kept) {
  UnitMarks units;
  for (const char mark : kept) {
    units.Tail += mark;
    if (mark == '-') continue;
    (mark == 'r' ? units.Rights : units.Wrongs).push_back(units.Tail);
    units.Tail.clear();
  }
  return units;
}

// The most even dealing of any order that keeps each kind's order, by trying them all.
Evenness BestEvenness(const UnitMarks& units) {
  Evenness best;
  best.Worse = best.Other = {1, 0};
  std::string kept;
  const auto visit = [&](const auto& self, std::size_t i, std::size_t j) -> void {
    if (i == units.Rights.size() && j == units.Wrongs.size()) {
      const Evenness evenness = WalkEvenness(kept + units.Tail);
      if (Less(evenness, best)) best = evenness;
      return;
    }
    const std::size_t size = kept.size();
    if (i < units.Rights.size()) {
      kept += units.Rights[i];
      self(self, i + 1, j);
      kept.resize(size);
    }
    if (j < units.Wrongs.size()) {
      kept += units.Wrongs[j];
      self(self, i, j + 1);
      kept.resize(size);
    }
  };
  visit(visit, 0, 0);
  return best;
}

// The phrase lines of one kind, in order.
std::vector<std::string> PhraseLinesOf(const std::string& text, char mark) {
  std::vector<std::string> lines;
  for (const std::string& line : AllLines(ListOf(text))) {
    if (line.starts_with(mark)) lines.push_back(line);
  }
  return lines;
}

// For each phrase line of `text`, the comment that last stands above it (""
// for none): its heading.
std::map<std::string, std::string> HeadingsOf(const std::string& text) {
  std::map<std::string, std::string> headings;
  std::string heading;
  for (const std::string& line : AllLines(ListOf(text))) {
    if (IsCommentOrBlank(line)) {
      if (!Trim(line).empty()) heading = line;
    } else if (line.starts_with('r') || line.starts_with('w')) {
      headings[line] = heading;
    }
  }
  return headings;
}

// The file lines (from 1) of the phrase lines of `text` whose heading in
// `copy` is another.
std::vector<std::uint32_t> MovedAcrossHeadings(const std::string& text, const std::string& copy) {
  const std::map<std::string, std::string> before = HeadingsOf(text);
  const std::map<std::string, std::string> after = HeadingsOf(copy);
  std::vector<std::uint32_t> moved;
  const std::vector<std::string> lines = AllLines(ListOf(text));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto at = before.find(lines[i]);
    if (at != before.end() && after.at(lines[i]) != at->second) {
      moved.push_back(static_cast<std::uint32_t>(i + 1));
    }
  }
  return moved;
}

// Reorders `text` and checks the copy against the walk: the same lines, each
// kind in its order, the flag that it is even true to the dealing, the lines
// it names as moved below another heading those that are (and where they
// stand in the copy), and as even as
// `best` (when given) and no less, the file itself when it is, unless it is
// even and keeps every phrase line below its heading.
void ExpectMostEven(const std::string& text, const Evenness* best) {
  const BalancedCopy copy = MakeBalancedCopy(ListOf(text), "\n");
  ASSERT_FALSE(copy.Refusal);
  EXPECT_EQ(Sorted(AllLines(ListOf(copy.Text))), Sorted(AllLines(ListOf(text))));
  for (const char mark : {'r', 'w'})
    EXPECT_EQ(PhraseLinesOf(copy.Text, mark), PhraseLinesOf(text, mark));
  const Evenness got = WalkEvenness(KeptMarks(copy.Text));
  EXPECT_EQ(copy.Balanced, got.Even());
  EXPECT_EQ(copy.Balanced, DealingOf(copy.Text).Balance.empty());
  // The check's quicker question, whether some order is even, has the same answer.
  const PhraseList file = ListOf(text);
  EXPECT_EQ(SomeInterleaveIsEven(InterleaveUnitsOfStripped(file, file.Count() - 1)) ||
                (copy.Balanced && copy.MovedAcrossHeadings.empty()),
            copy.Balanced);
  EXPECT_EQ(copy.MovedAcrossHeadings, MovedAcrossHeadings(text, copy.Text));
  // Each moved line is named where it stands in the copy too.
  ASSERT_EQ(copy.MovedToCopyLines.size(), copy.MovedAcrossHeadings.size());
  const PhraseList copied = ListOf(copy.Text);
  for (std::size_t k = 0; k < copy.MovedToCopyLines.size(); ++k) {
    EXPECT_EQ(copied.Get(copy.MovedToCopyLines[k] - 1), file.Get(copy.MovedAcrossHeadings[k] - 1));
  }
  const bool keepsItsHeadings = copy.MovedAcrossHeadings.empty() && got.Even();
  if (best != nullptr && !keepsItsHeadings) {
    EXPECT_TRUE(Same(got, *best)) << "got " << got.Worse.Most << ":" << got.Worse.Least << " "
                                  << got.Other.Most << ":" << got.Other.Least << ", best "
                                  << best->Worse.Most << ":" << best->Worse.Least << " "
                                  << best->Other.Most << ":" << best->Other.Least;
    EXPECT_TRUE(copy.Searched);
    // A file already as even as any order is copied as it is.
    if (Same(WalkEvenness(KeptMarks(text)), *best)) {
      EXPECT_EQ(copy.Text, text);
    }
  }
}

// A file with one line per character of `marks`: 'r' and 'w' phrase lines,
// 'x' parked lines, ';' comments.
std::string FileOfLines(std::string_view marks) {
  std::string text;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    text += marks[i] == 'w'   ? "w" + std::to_string(i) + "|why\n"
            : marks[i] == ';' ? "; note " + std::to_string(i) + "\n"
                              : marks[i] + std::to_string(i) + "\n";
  }
  return text;
}

// Every string of `length` characters from `alphabet`, given to `visit`.
template <typename Visit>
void EveryString(std::string_view alphabet, std::size_t length, Visit visit) {
  std::vector<std::size_t> digits(length, 0);
  for (;;) {
    std::string text;
    for (const std::size_t d : digits) text += alphabet[d];
    visit(text);
    std::size_t k = 0;
    while (k < length && ++digits[k] == alphabet.size()) digits[k++] = 0;
    if (k == length) break;
  }
}

}  // namespace

// Every mix of up to 13 right and wrong lines, and of up to 7 lines with
// parked and comment lines among them, comes out as even as the best order
// found by walking every one.
TEST(BalancedOrder, EverySmallMixComesOutAsEvenAsAnyOrder) {
  std::map<UnitMarks, Evenness> bests;
  int checked = 0;
  int uneven = 0;
  const auto tryAll = [&](std::string_view alphabet, std::size_t maxLength) {
    for (std::size_t length = 2; length <= maxLength; ++length) {
      EveryString(alphabet, length, [&](const std::string& marks) {
        if (marks.find('r') == std::string::npos || marks.find('w') == std::string::npos) return;
        const std::string text = FileOfLines(marks);
        const UnitMarks units = UnitMarksOf(KeptMarks(text));
        auto [at, added] = bests.try_emplace(units);
        if (added) at->second = BestEvenness(units);
        SCOPED_TRACE(marks);
        ExpectMostEven(text, &at->second);
        uneven += at->second.Even() ? 0 : 1;
        ++checked;
      });
    }
  };
  tryAll("rw", 13);
  tryAll("rwx;", 7);
  EXPECT_GT(checked, 20000);
  EXPECT_GT(uneven, 50);  // the warning has cases to be right about
}

// Larger random sets, parked and comment lines among them: the copy tells
// the truth about its dealing, and one of up to 14 units is as even as any
// order.
TEST(BalancedOrder, RandomSetsComeOutAsEvenAsAnyOrder) {
  std::mt19937 random(23);
  for (int round = 0; round < 150; ++round) {
    const bool small = round % 3 == 0;
    const std::size_t length = small ? 10 + random() % 5 : 20 + random() % 200;
    std::string marks;
    // Some small sets have so many parked lines that the order must also
    // bring both marks among the first lines loading checks.
    const std::string_view alphabet = round % 2 == 0 ? "rwwrwr" : small ? "rwxxxxxx;" : "rwrwrwwx;";
    while (std::count_if(marks.begin(), marks.end(), [](char c) { return c == 'r' || c == 'w'; }) <
           static_cast<std::ptrdiff_t>(length)) {
      marks += alphabet[random() % alphabet.size()];
    }
    if (marks.find('r') == std::string::npos || marks.find('w') == std::string::npos) continue;
    SCOPED_TRACE(marks);
    const std::string text = FileOfLines(marks);
    if (small) {
      const Evenness best = BestEvenness(UnitMarksOf(KeptMarks(text)));
      ExpectMostEven(text, &best);
    } else {
      ExpectMostEven(text, nullptr);
    }
  }
}

// Mixes of 9 to 12 lines with parked lines among them, longer than every mix the
// exhaustive test walks: the least spread an order can reach counts the starts,
// not the lines (xxrxrrrwwrw came out less even when it counted the lines).
TEST(BalancedOrder, MixesWithParkedLinesComeOutAsEvenAsAnyOrder) {
  std::vector<std::string> mixes = {"xxrxrrrwwrw"};
  std::mt19937 random(11);
  while (mixes.size() < 300) {
    std::string marks;
    const std::size_t length = 9 + random() % 4;
    while (marks.size() < length) marks += "rwx"[random() % 3];
    if (marks.find('r') != std::string::npos && marks.find('w') != std::string::npos)
      mixes.push_back(marks);
  }
  for (const std::string& marks : mixes) {
    SCOPED_TRACE(marks);
    const std::string text = FileOfLines(marks);
    const Evenness best = BestEvenness(UnitMarksOf(KeptMarks(text)));
    ExpectMostEven(text, &best);
  }
}

// Long runs of parked lines bring the first right or wrong line to each place
// around the last line loading checks: the copy is the most even order the drill
// accepts, never one it would refuse.
TEST(BalancedOrder, TheCheckedLinesEndWhereLoadingsCheckEnds) {
  for (std::int64_t parked = MarkCheckLines - 5; parked <= MarkCheckLines + 1; ++parked) {
    for (const std::string_view tail : {"w", "ww", "wr", "wwr", "wrw", "rww", "wwrw"}) {
      for (const bool swapped : {false, true}) {
        std::string marks = "r" + std::string(static_cast<std::size_t>(parked), 'x') + "r";
        marks += tail;
        if (swapped) {
          for (char& c : marks) c = c == 'r' ? 'w' : c == 'w' ? 'r' : c;
        }
        SCOPED_TRACE(marks);
        const std::string text = FileOfLines(marks);
        const Evenness best = BestEvenness(UnitMarksOf(KeptMarks(text)));
        ExpectMostEven(text, &best);
        if (!best.Refused) {
          EXPECT_TRUE(DealingOf(MakeBalancedCopy(ListOf(text), "\n").Text).Accepted);
        }
      }
    }
  }
}

// The cases of the report that showed the order faulty, each with the copy
// the reorder now writes.
TEST(BalancedOrder, WritesTheMostEvenOrderOfKnownCases) {
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<std::string> Copy;
    bool Balanced;
  };
  const std::vector<Case> cases = {
      {"an_even_order_exists",
       {"wW1|e", "rR1|e", "wW2|e", "X3", "rR2|e", "rR3|e", "rR4|e", "wW3|e", "X8"},
       {"rR1|e", "X3", "rR2|e", "wW1|e", "rR3|e", "wW2|e", "rR4|e", "wW3|e", "X8"},
       true},
      {"three_right_then_seven_wrong",
       {"rR1", "rR2", "rR3", "wW1|e", "wW2|e", "wW3|e", "wW4|e", "wW5|e", "wW6|e", "wW7|e"},
       {"rR1", "wW1|e", "wW2|e", "rR2", "wW3|e", "wW4|e", "rR3", "wW5|e", "wW6|e", "wW7|e"},
       true},
      {"as_many_right_as_wrong",
       {"rR1", "rR2", "wW1|e", "wW2|e"},
       {"rR1", "rR2", "wW1|e", "wW2|e"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const BalancedCopy copy = MakeBalancedCopy(ListOf(kvt23::testing::Lines(c.Lines)), "\n");
    EXPECT_EQ(AllLines(ListOf(copy.Text)), c.Copy);
    EXPECT_EQ(copy.Balanced, c.Balanced);
  }
}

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

// A heading comment stays at the top of its section: the copy deals evenly
// within each section where it can, and names the lines it moves below
// another heading where it cannot.
TEST(BalancedOrder, KeepsEachPhraseLineBelowItsHeadingWhereAnEvenOrderAllows) {
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<std::string> Copy;
    std::vector<std::uint32_t> Moved;
  };
  const std::vector<Case> cases = {
      {"interleaved_within_each_section",
       {"; Unit 7", "; Calls", "rR1", "rR2", "wW1|e", "wW2|e", "; Homework", "rR3", "rR4", "wW3|e",
        "wW4|e"},
       {"; Unit 7", "; Calls", "rR1", "wW1|e", "rR2", "wW2|e", "; Homework", "rR3", "wW3|e", "rR4",
        "wW4|e"},
       {}},
      {"a_section_of_one_kind_cannot_be_kept",
       {"; Calls", "rR1", "rR2", "rR3", "rR4", "; Homework", "wW1|e", "wW2|e", "wW3|e", "wW4|e"},
       {"; Calls", "rR1", "; Homework", "wW1|e", "rR2", "wW2|e", "rR3", "wW3|e", "rR4", "wW4|e"},
       {3, 4, 5}},
      // Blank lines are no headings: the file comes out as it would without them.
      {"blank_lines_only",
       {"rR1", "rR2", "", "wW1|e", "wW2|e", "", "rR3", "rR4", "wW3|e", "wW4|e"},
       {"rR1", "", "wW1|e", "rR2", "wW2|e", "", "rR3", "wW3|e", "rR4", "wW4|e"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string text = kvt23::testing::Lines(c.Lines);
    const BalancedCopy copy = MakeBalancedCopy(ListOf(text), "\n");
    EXPECT_EQ(AllLines(ListOf(copy.Text)), c.Copy);
    EXPECT_TRUE(copy.Balanced);
    EXPECT_EQ(copy.MovedAcrossHeadings, c.Moved);
    ExpectMostEven(text, nullptr);
  }
}

// A long run of parked lines leaves a gap no order can close.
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

// Here the most even order of all puts no wrong line among the first lines
// loading checks, so the drill would refuse it: the copy takes the most even
// of the orders it accepts.
TEST(BalancedOrder, AnOrderTheDrillWouldRefuseComesLast) {
  const auto parked = [](std::size_t count) { return std::string(count, 'x'); };
  const std::string marks = parked(5) + "r" + "w" + parked(24) + "r" + parked(10) + "w" + "r" +
                            parked(10) + "w" + parked(5) + "r" + parked(10) + "w";
  const std::string text = FileOfLines(marks);
  const Evenness best = BestEvenness(UnitMarksOf(KeptMarks(text)));
  EXPECT_FALSE(best.Refused);
  ExpectMostEven(text, &best);
  EXPECT_TRUE(DealingOf(MakeBalancedCopy(ListOf(text), "\n").Text).Accepted);
}
