/*
 * Tests the question-file checker: how loaded lines map back to the lines of the file, the faults
 * found on single lines, the duplicate table, how evenly each line is a drill's answer, how UTF-16
 * files are told from others, and phrases that stand in more than one file. Most tests build a
 * PhraseList with SetText or ListOf, or load a temporary file through CheckQuestionFile. They then
 * pass the checks a vector of file-index origins, so each finding carries a file line. Results
 * become vectors of line-and-kind pairs or of texts and are compared whole, so order counts as
 * much as content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "CodeFile.h"
#include "CodedTestFiles.h"
#include "QuestionCheck.h"
#include "TestFiles.h"

using namespace kvt23;
using kvt23::testing::AllLines;
using kvt23::testing::CodedByTool;
using kvt23::testing::Lines;
using kvt23::testing::ListOf;
using kvt23::testing::TempDir;

namespace {

using Origins = std::vector<std::uint32_t>;

// File lines from 1 for file indexes from 0.
std::vector<std::int64_t> FromOne(const Origins& indexes) {
  // Each index is widened to 64 bits before one is added, so the largest 32-bit index cannot wrap
  // to zero; origins {1, 4} become lines {2, 5}.
  std::vector<std::int64_t> lines;
  for (const std::uint32_t index : indexes) lines.push_back(std::int64_t{index} + 1);
  return lines;
}

// The line findings about lines 0..lastLine, in the order they are given.
std::vector<Finding> FindingsOf(const PhraseList& list, std::int64_t lastLine,
                                const Origins& fileIndex) {
  std::vector<Finding> found;
  // VisitLineFaults reports through a callback; the findings are kept in the order they arrive, so
  // tests can check order as well as content.
  VisitLineFaults(list, lastLine, fileIndex, [&](const Finding& f) { found.push_back(f); });
  return found;
}

// Serves both Finding and BalanceFinding, since it reads only FileLine and Kind; the pairs keep
// expected values short to write.
template <typename Found>
std::vector<std::pair<std::int64_t, FindingKind>> LinesAndKinds(const std::vector<Found>& found) {
  std::vector<std::pair<std::int64_t, FindingKind>> result;
  for (const Found& f : found) result.emplace_back(f.FileLine, f.Kind);
  return result;
}

// Builds runs of multi-byte characters: three repeats of a two-byte sequence give six bytes but
// three characters, which lets the length tests tell bytes from characters.
std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

}  // namespace

// The file line of every loaded line, for plain and coded files with comment,
// blank and empty lines in between, and plain lines above the marker.
TEST(LineMapping, LoadedLinesMapToTheLinesTheAuthorSees) {
  const std::string plain =
      Lines({"; set", "rOne", "", "  ; note", "wTwo|x", "   ", "rOne", "wThree|y", "wLast|z"});
  // A 2009-08 line of only its shift character decodes into nothing and is dropped.
  std::string withShiftOnly = CodedByTool(CodingScheme::FileCode200908, "a key", plain);
  // rfind starts at size - 2 to step over the final newline and finds the newline that ends the
  // next-to-last line; inserting just after it puts the shift-only line right before the last
  // coded line, which is why the expected indexes jump from 9 to 11.
  withShiftOnly.insert(withShiftOnly.rfind('\n', withShiftOnly.size() - 2) + 1, "!\n");
  struct Case {
    const char* Name;
    std::string Text;
    Origins Expected;         // file indexes from 0
    std::int64_t RepeatedOf;  // the file lines (from 1) of the two "rOne"
    std::int64_t Repeated;
  };
  // In the global case the two plain lines above the coded copy add a phrase of their own, "rTop"
  // at index 1, so six lines load and the coded lines keep indexes counted from the top of the
  // file.
  const std::vector<Case> cases = {
      {"plain", plain, {1, 4, 6, 7, 8}, 2, 7},
      {"global_below_plain_lines",
       "; coded copy\nrTop|plain\n" + CodedByTool(CodingScheme::Global, "k", plain),
       {1, 5, 8, 10, 11, 12},
       6,
       11},
      {"scheme_2009_08_with_a_dropped_line", withShiftOnly, {3, 6, 8, 9, 11}, 4, 9},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.Write(c.Name, c.Text);
    PhraseList checked;
    // CheckQuestionFile fills the list and also returns, in FileIndex, the file index that each
    // list line came from.
    const FileCheck check = CheckQuestionFile(checked, path);
    ASSERT_EQ(check.Load.Result, LoadResult::Accepted);
    // Copying into Origins lets the comparison work whatever container FileIndex is.
    EXPECT_EQ(Origins(check.FileIndex.begin(), check.FileIndex.end()), c.Expected);
    std::vector<std::int64_t> fileLines;
    for (std::int64_t i = 0; i < checked.Count(); ++i)
      fileLines.push_back(FileLineOf(check.FileIndex, i));
    // FileLineOf must agree with adding one to each stored index.
    EXPECT_EQ(fileLines, FromOne(c.Expected));

    // The findings name the same lines.
    const std::vector<Finding> findings = FindingsOf(checked, check.Load.LastLine, check.FileIndex);
    // Only the repeated "rOne" is at fault in these sets, so exactly one finding is expected; its
    // line and text show that the mapping reaches the report.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].FileLine, c.Repeated);
    EXPECT_EQ(FindingText(findings[0]),
              "duplicate phrase: the same as on line " + std::to_string(c.RepeatedOf));

    // A round's load keeps no origins.
    PhraseList played;
    CollectingLoadEvents events;
    // LoadQuestionFile is the load a played round uses: it must give the same lines as the check's
    // load while recording no origins, so only the checker keeps the mapping.
    ASSERT_EQ(LoadQuestionFile(played, path, events).Result, LoadResult::Accepted);
    EXPECT_EQ(AllLines(played), AllLines(checked));
    EXPECT_TRUE(played.Origins().empty());
  }
}

// The checker holds the list, its origins and its duplicate table within its
// budget: a full-size file of 16-byte lines fits, one of empty lines does not.
TEST(LineMapping, CheckerBudgetHoldsAFullSizeFileOfSixteenByteLines) {
  EXPECT_TRUE(
      PhraseList::Fits(PhraseList::Capacity, PhraseList::Capacity / 16 + 1, CheckLoadOptions));
  EXPECT_FALSE(
      PhraseList::Fits(PhraseList::Capacity / 4, PhraseList::Capacity / 4, CheckLoadOptions));
}

TEST(LineFaults, EachFaultIsFoundOnItsLine) {
  using Kinds = std::vector<std::pair<std::int64_t, FindingKind>>;
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    // Each test line is its own list line, with its origin equal to its index, so the file line is
    // index + 1; several kinds on one line appear in the order the check reports them.
    Kinds Expected;  // file lines are list index + 1 here
  };
  // Some cases show rules that are easy to miss: a phrase is compared with its mark, explanation
  // and surrounding blanks set aside, so "r Same." repeats "rSame.|a"; a never-shown line gets no
  // further finding even when its phrase is empty; a byte-order mark is reported even on a comment
  // line; and only the first two bytes of that mark count as a stray first byte.
  const std::vector<Case> cases = {
      {"sound_lines", {"rFine.", "rFine too.|why", "wBad.|because"}, {}},
      {"upper_case_mark",
       {"RShouted.", "WLoud.|x"},
       {{1, FindingKind::NeverShown}, {2, FindingKind::NeverShown}}},
      {"leading_blank_or_stray_char",
       {" rBlank.", "\trTab.", "xStray.",
        "\xc3"
        "Byte."},
       {{1, FindingKind::NeverShown},
        {2, FindingKind::NeverShown},
        {3, FindingKind::NeverShown},
        {4, FindingKind::NeverShown}}},
      {"empty_phrases",
       {"r", "r   |x", "w|x"},
       {{1, FindingKind::EmptyPhrase},
        {2, FindingKind::EmptyPhrase},
        {3, FindingKind::EmptyPhrase}}},
      {"bar_with_nothing_after",
       {"rA|", "rB| ", "wC|"},
       {{1, FindingKind::EmptyExplanation},
        {2, FindingKind::EmptyExplanation},
        {3, FindingKind::EmptyExplanation}}},
      {"wrong_without_bar",
       {"wNo reason.", "rNo reason needed."},
       {{1, FindingKind::WrongWithoutExplanation}}},
      {"duplicates_across_marks_and_blanks",
       {"rSame.|a", "wSame. |b", "r Same.", "rOther."},
       {{2, FindingKind::DuplicatePhrase}, {3, FindingKind::DuplicatePhrase}}},
      {"second_bar_shows_in_the_explanation",
       {"wA|b|c", "rB|", "rC||"},
       {{1, FindingKind::SecondBar},
        {2, FindingKind::EmptyExplanation},
        {3, FindingKind::SecondBar}}},
      // 80 characters of phrase and 90 of explanation fit; in UTF-8 a
      // character may take several bytes, in Windows-1252 one.
      {"phrase_and_explanation_lengths",
       {"r" + std::string(80, 'p') + "|" + std::string(90, 'e'),
        "w" + std::string(81, 'p') + "|" + std::string(91, 'e'),
        "r" + Repeated("\xc3\xa9", 80) + "|" + Repeated("\xe2\x80\x99", 90),
        "r  " + std::string(80, 'q') + "  |x", "r" + std::string(81, '\xe9')},
       {{2, FindingKind::LongPhrase},
        {2, FindingKind::LongExplanation},
        {5, FindingKind::LongPhrase},
        {5, FindingKind::NotUtf8}}},
      {"not_utf8",
       {"rCaf\xe9.", "rCaf\xc3\xa9.", "wCut \xe2\x82|x"},
       {{1, FindingKind::NotUtf8}, {3, FindingKind::NotUtf8}}},
      {"never_shown_line_has_no_other_findings",
       {"W", "rA", "W"},
       {{1, FindingKind::NeverShown}, {3, FindingKind::NeverShown}}},
      {"utf8_byte_order_mark",
       {"\xef\xbb\xbfrFirst.", "\xef\xbb\xbf; a comment that stripping keeps", "\xef\xbbr"},
       {{1, FindingKind::ByteOrderMark},
        {2, FindingKind::ByteOrderMark},
        {3, FindingKind::NeverShown}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // In the length case the third line fits because length counts characters: 160 bytes of phrase
    // make 80 characters. The fourth fits because the blanks around its phrase are trimmed first.
    // The fifth, 81 bytes that are not UTF-8, counts one character per byte, so it is both too
    // long and NotUtf8.
    const PhraseList list = ListOf(Lines(c.Lines));
    Origins fileIndex;
    // With origins equal to list indexes, each expected file line is the list index plus one.
    for (std::int64_t i = 0; i < list.Count(); ++i)
      fileIndex.push_back(static_cast<std::uint32_t>(i));
    // Passing Count() - 1 as the last line has every line looked at.
    EXPECT_EQ(LinesAndKinds(FindingsOf(list, list.Count() - 1, fileIndex)), c.Expected);
  }
}

TEST(LineFaults, TextsDescribeTheFault) {
  PhraseList list;
  list.SetText(Lines({"Rx", " rx", "\x01rx", "wDup", "wDup|", "w| ", "Wx", "\xef\xbb\xbfrx",
                      "wA|b|c", "r" + std::string(81, 'p') + "|" + std::string(95, 'e')}));
  std::vector<std::string> texts;
  const Origins fileIndex = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
  for (const Finding& f : FindingsOf(list, list.Count() - 1, fileIndex)) {
    // Each text is prefixed with its file line, so one comparison checks lines, texts and order
    // together.
    texts.push_back(std::to_string(f.FileLine) + " " + FindingText(f));
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "21 never shown: it begins with 'R', not with the mark 'r' or 'w' (marks are "
                "lower-case)",
                "22 never shown: it begins with a space, not with the mark 'r' or 'w'",
                "23 never shown: it begins with the byte with code 1, not with the mark 'r' "
                "or 'w'",
                "24 wrong phrase without an explanation (no '|'): all of the line after the mark "
                "shows as the phrase, and the learner sees \"<no explanation provided by author "
                "of question set>\" in ClickRight mode and \"<The question file author did not "
                "explain the flaw in this.>\" in ClickWrong mode; put a '|' after the phrase and "
                "write after it what is wrong",
                "25 nothing after the '|': the explanation is empty",
                "25 duplicate phrase: the same as on line 24",
                "26 empty phrase: nothing to show after the mark",
                "26 only blanks after the '|': the explanation is empty",
                "27 never shown: it begins with 'W', not with the mark 'r' or 'w' (marks are "
                "lower-case)",
                "28 never shown: it begins with a UTF-8 byte-order mark, which some editors put "
                "at the start of a file; save the file as UTF-8 without a byte-order mark",
                "29 a second '|': the player sees it as part of the explanation",
                "30 the phrase is 81 characters long: the window has room for about 80",
                "30 the explanation is 95 characters long: the window has room for about 90",
            }));
}

TEST(LineFaults, OnlyLinesUpToLastLineAreLookedAt) {
  PhraseList list;
  list.SetText(Lines({"rA", "RB"}));
  const Origins fileIndex = {0, 1};
  EXPECT_TRUE(FindingsOf(list, 0, fileIndex).empty());
  EXPECT_EQ(FindingsOf(list, 1, fileIndex).size(), 1u);
}

// Each line is looked at on its own: its findings depend on no line but the
// earlier ones of the same phrase, and a line's findings follow one another
// in the order of the report.
TEST(LineFaults, EachLineIsCheckedOnItsOwn) {
  PhraseList list;
  list.SetText(Lines({"rA", "w A |b|c", "RB", "wA"}));
  const Origins fileIndex = {4, 6, 7, 9};
  // The table is built for four lines and is shared by all the per-line calls, so a line checked
  // alone still finds the earlier lines of its phrase.
  FirstLineOfPhrase firstLines(list, 4);
  std::vector<std::vector<std::pair<std::int64_t, FindingKind>>> perLine;
  for (std::int64_t i = 0; i < list.Count(); ++i) {
    // FindLineFaults gives one line's findings; on a line, a second bar or a missing explanation
    // comes before the duplicate finding.
    const LineFindings found = FindLineFaults(list, i, fileIndex, firstLines);
    perLine.push_back(LinesAndKinds(std::vector<Finding>(found.begin(), found.end())));
  }
  using Kinds = std::vector<std::pair<std::int64_t, FindingKind>>;
  EXPECT_EQ(perLine,
            (std::vector<Kinds>{
                {},
                {{7, FindingKind::SecondBar}, {7, FindingKind::DuplicatePhrase}},
                {{8, FindingKind::NeverShown}},
                {{10, FindingKind::WrongWithoutExplanation}, {10, FindingKind::DuplicatePhrase}},
            }));
}

// The duplicate table finds the first line of each phrase among many: enough
// lines that the hash bits a slot keeps beside its line often agree for
// phrases that differ. The phrases come again in the opposite order, looked
// up as the check looks them up, each line readied a few lines ahead.
TEST(LineFaults, FirstLineOfPhraseFindsTheFirstAmongMany) {
  // Half a million phrases, each listed twice, once in rising order and then again in falling
  // order, so the table must hold a million lines.
  constexpr std::int64_t Phrases = 500'000;
  std::string text;
  for (std::int64_t p = 0; p < Phrases; ++p) text += "r" + std::to_string(p) + "\n";
  for (std::int64_t p = Phrases - 1; p >= 0; --p) text += "r" + std::to_string(p) + "\n";
  PhraseList list;
  list.SetText(text);
  // The table is sized to the whole list, which is as many lines as it may have to hold.
  FirstLineOfPhrase firstLines(list, static_cast<std::size_t>(list.Count()));
  std::int64_t wrong = 0;
  for (std::int64_t i = 0; i < list.Count(); ++i) {
    // LookAhead is called for each index before its FirstOrAdd, the same order of calls the check
    // makes.
    firstLines.LookAhead(i);
    // substr(1) drops the mark, so the key is the phrase alone; FirstOrAdd returns the earlier
    // index holding that phrase, or the given index when the phrase is new.
    const std::int64_t first = firstLines.FirstOrAdd(i, list.Get(i).substr(1));
    // Index i in the second half holds phrase 2P - 1 - i, first seen at that same index: with P =
    // 500000, index 500000 holds "r499999", whose first line is 499999.
    if (first != (i < Phrases ? i : 2 * Phrases - 1 - i)) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

// Every finding is reported, however many there are, in line order between
// the modes and the balance findings.
TEST(LineFaults, EveryFindingIsReportedInLineOrderAfterTheModes) {
  TempDir dir;
  std::string text = "wFirst.|x\nrFirst.\nwA.|x\nwB.|x\nrA.\n";
  constexpr int Duplicates = 5'000;
  for (int i = 0; i < Duplicates; ++i) text += "rA.\n";
  const std::string path = dir.Write("set", text);
  PhraseList list;
  const FileCheck check = CheckQuestionFile(list, path);
  ASSERT_EQ(check.Load.Result, LoadResult::Accepted);
  const std::vector<ReportLine> report = DescribeCheck(list, check, path);
  std::vector<std::string> warnings;
  // firstWarning starts past the end, so the assertion below fails if the report holds no warning.
  std::size_t firstWarning = report.size();
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i].Level != Severity::Warning) continue;
    firstWarning = std::min(firstWarning, i);
    warnings.push_back(report[i].Text);
  }
  ASSERT_LT(firstWarning, report.size());
  // The report line just before the first warning names a mode, which shows that the mode lines
  // come first.
  EXPECT_NE(report[firstWarning - 1].Text.find("mode"), std::string::npos);
  std::vector<std::string> expected = {path +
                                       ":2: warning: duplicate phrase: the same as on line 1"};
  for (int i = 0; i <= Duplicates; ++i) {
    expected.push_back(path + ":" + std::to_string(5 + i) +
                       ": warning: duplicate phrase: the same as on line 3");
  }
  // Balance findings must exist here, and each one must follow every line finding in the report.
  ASSERT_FALSE(check.Balance.empty());
  for (const BalanceFinding& finding : check.Balance) {
    expected.push_back(path + ":" + std::to_string(finding.FileLine) +
                       ": warning: " + finding.Text);
  }
  EXPECT_EQ(warnings, expected);
}

TEST(BalanceFaults, FindsNeverTheAnswerAndUnevenDealingOnTheirLines) {
  using Kinds = std::vector<std::pair<std::int64_t, FindingKind>>;
  struct Case {
    const char* Name;
    std::string_view Marks;  // one list line per character, beginning with it
    bool RightCanDeal;
    bool WrongCanDeal;
    Kinds Expected;  // list line i is file line 2i + 4 here
  };
  const std::vector<Case> cases = {
      // Every line is the answer from one or two starts.
      {"alternating", "rwrwrw", true, true, {}},
      // Line 6 stops every walk before it wraps round to line 0.
      {"first_and_last_right", "rwwrwwr", true, true, {{4, FindingKind::NeverTheAnswer}}},
      // Line 5 takes the five starts after the last wrong line: five times line 8's one.
      {"wrong_line_after_a_run_of_right",
       "rrrrrwrww",
       true,
       true,
       {{14, FindingKind::UnevenAnswers}}},
      {"mode_that_cannot_deal_is_not_judged", "rrrrrwrww", true, false, {}},
      // ClickRight's line 6 (4 starts against 1) is named before ClickWrong's line 3 (3 against 1).
      {"both_modes_uneven",
       "rrrwwwrw",
       true,
       true,
       {{16, FindingKind::UnevenAnswers}, {10, FindingKind::UnevenAnswers}}},
      // Parked lines count as lines of neither mark: the three before lines 7
      // and 8 give each five starts, against one for lines 0 and 1.
      {"parked_lines_lengthen_a_run",
       "rwrwxxxrw",
       true,
       true,
       {{18, FindingKind::UnevenAnswers}, {20, FindingKind::UnevenAnswers}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string text;
    Origins fileIndex;
    // Each list line is just its mark, so no phrase text is involved; an 'x' line is parked and
    // counts as neither mark.
    for (const char mark : c.Marks) {
      text += std::string(1, mark) + "\n";
      fileIndex.push_back(2 * static_cast<std::uint32_t>(fileIndex.size()) + 3);
    }
    PhraseList list;
    list.SetText(text);
    // Passing false for a mode leaves that mode unjudged: the fourth case has the same marks as
    // the third but draws no finding.
    EXPECT_EQ(LinesAndKinds(FindBalanceFaults(list, list.Count() - 1, fileIndex, c.RightCanDeal,
                                              c.WrongCanDeal)),
              c.Expected);
  }
}

TEST(BalanceFaults, TextsNameTheModeTheOtherLineAndTheChances) {
  PhraseList list;
  list.SetText(Lines({"w", "r", "r", "r", "r", "r", "w", "r", "w", "w"}));
  std::vector<std::string> texts;
  const Origins fileIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const BalanceFinding& f : FindBalanceFaults(list, list.Count() - 1, fileIndex, true, true)) {
    texts.push_back(std::to_string(f.FileLine) + " " + f.Text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "2 in ClickRight mode this line is the answer 3.0 times as often as line 3 "
                       "(in 3 and in 1 of the drill's 9 equally likely starts): line 1 just above "
                       "it, and lines 9 and 10 at the end of the file (the drill goes round from "
                       "the end to the top), are not right phrases; let right and wrong lines "
                       "take turns",
                       "1 never the answer in ClickWrong mode: the last phrase line is wrong too, "
                       "and the drill's search for the answer stops there before it goes round "
                       "to this first line; end the set with a right line, or let --reorder "
                       "write an evenly dealt copy",
                       "7 in ClickWrong mode this line is the answer 6.0 times as often as line 10 "
                       "(in 6 and in 1 of the drill's 9 equally likely starts): lines 2 to 6 just "
                       "above it are not wrong phrases; let "
                       "right and wrong lines take turns",
                   }));
}

TEST(BalanceFaults, TheCauseNamesTheLinesAboveWithoutTheModesMark) {
  struct Case {
    const char* Name;
    std::vector<std::string> Marks;
    std::string Cause;  // of the ClickRight warning
  };
  const std::vector<Case> cases = {
      // Two right lines in a row give the least, one start each.
      {"two_lines",
       {"w", "r", "r", "w", "w", "r", "w"},
       "lines 4 and 5 just above it are not right phrases"},
      {"a_parked_line_in_the_run",
       {"w", "r", "r", "w", "R", "w", "r", "w"},
       "lines 4 to 6 just above it are not right phrases"},
      {"round_from_the_end",
       {"w", "w", "w", "r", "r", "w", "r", "w"},
       "lines 1 to 3 just above it, and line 8 at the end of the file (the drill goes round from "
       "the end to the top), are not right phrases"},
      {"round_from_the_end_only",
       {"r", "r", "w", "r", "w", "w", "w"},
       "lines 5 to 7 at the end of the file (the drill goes round from the end to the top) are "
       "not right phrases"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PhraseList list = ListOf(Lines(c.Marks));
    Origins fileIndex;
    for (std::int64_t i = 0; i < list.Count(); ++i)
      fileIndex.push_back(static_cast<std::uint32_t>(i));
    // Only ClickRight is judged, so each case gives one finding. Its cause names the lines above
    // without the 'r' mark, counting a parked 'R' line among them, and adds lines at the end of
    // the file when the run goes round.
    const std::vector<BalanceFinding> findings =
        FindBalanceFaults(list, list.Count() - 1, fileIndex, true, false);
    ASSERT_EQ(findings.size(), 1u);
    // ends_with checks only the cause and the fixed advice, leaving the factor and counts to other
    // tests; the streamed text prints the whole finding on failure.
    EXPECT_TRUE(
        findings[0].Text.ends_with(": " + c.Cause + "; let right and wrong lines take turns"))
        << findings[0].Text;
  }
}

TEST(BalanceFaults, TheFactorIsRoundedToOneDecimalWithAHalfToTheEvenTenth) {
  struct Case {
    const char* Name;
    std::int64_t Most, Least;
    const char* Factor;
  };
  // The factor is Most / Least rounded to tenths, with a half going to the even tenth: 8/3 = 2.67
  // gives 2.7; 59/20 = 2.95 and 61/20 = 3.05 both give 3.0; 43/20 = 2.15 gives 2.2. 41/20 = 2.05
  // rounds to 2.0, which the text gives as "just over 2".
  const std::vector<Case> cases = {
      {"eight_and_three_rounds_up", 8, 3, "2.7"},
      {"exact", 9, 3, "3.0"},
      {"a_half_goes_up_to_the_even_tenth", 59, 20, "3.0"},
      {"a_half_goes_down_to_the_even_tenth", 61, 20, "3.0"},
      {"a_half_between_odd_and_even", 43, 20, "2.2"},
      {"rounded_to_two_says_just_over", 41, 20, "just over 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Right lines at Least and Least + Most, the last line, and wrong lines
    // elsewhere: the first right line takes the Least starts that wrap round
    // to it, the second the Most after the first.
    const std::int64_t first = c.Least;
    const std::int64_t last = c.Least + c.Most;
    std::string text;
    Origins fileIndex;
    for (std::int64_t i = 0; i <= last; ++i) {
      text += i == first || i == last ? "r\n" : "w\n";
      fileIndex.push_back(static_cast<std::uint32_t>(i));
    }
    PhraseList list;
    list.SetText(text);
    const std::vector<BalanceFinding> findings =
        FindBalanceFaults(list, last, fileIndex, true, false);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text, "in ClickRight mode this line is the answer " +
                                    std::string(c.Factor) + " times as often as line " +
                                    std::to_string(first + 1) + " (in " + std::to_string(c.Most) +
                                    " and in " + std::to_string(c.Least) + " of the drill's " +
                                    std::to_string(last) + " equally likely starts): lines " +
                                    std::to_string(first + 2) + " to " + std::to_string(last) +
                                    " just above it are not right phrases; let right and wrong "
                                    "lines take turns");
  }
}

TEST(Utf16Files, AreToldFromOtherFilesByTheirFirstLines) {
  // Comment, empty and phrase lines with CRLF endings; the UTF-16 cases encode the same text in
  // each byte order, with and without a mark, as their names give.
  const std::string set = "; A set\r\n\r\nrRight.\r\nwWrong.|why\r\n";
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Utf16;
  };
  // The explicit length of 12 keeps the embedded zero byte. One line holding a zero byte among
  // four is not taken as UTF-16, and neither is a file of comments alone.
  const std::vector<Case> cases = {
      {"little_endian_with_mark", kvt23::testing::Utf16(set, false, true), true},
      {"big_endian_with_mark", kvt23::testing::Utf16(set, true, true), true},
      {"little_endian_without_mark", kvt23::testing::Utf16(set, false, false), true},
      {"big_endian_without_mark", kvt23::testing::Utf16(set, true, false), true},
      {"utf8", set, false},
      {"utf8_with_its_byte_order_mark", "\xef\xbb\xbf" + set, false},
      {"one_line_of_zero_bytes_among_four", std::string("rA\nr\0\nwB\nwC\n", 12), false},
      {"nothing_but_comments", "; a\n\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PhraseList list;
    list.SetText(c.Bytes);
    // As loaded, and as stripped.
    EXPECT_EQ(LooksLikeUtf16(list, list.Count() - 1), c.Utf16);
    const std::int64_t lastLine = StripCommentsAndBlanks(list);
    EXPECT_EQ(LooksLikeUtf16(list, lastLine), c.Utf16);
  }
}

namespace {

// The warnings PhrasesAcrossFiles gives for each of `texts`, checked in turn
// as files named "1", "2", ...; "@n" in a warning stands for file n's path.
std::vector<std::string> AcrossFilesWarnings(PhrasesAcrossFiles& across,
                                             const std::vector<std::string>& texts,
                                             const TempDir& dir) {
  std::vector<std::string> warnings;
  for (std::size_t n = 0; n < texts.size(); ++n) {
    // Each text becomes a file named by its 1-based position and is checked and added in turn, so
    // each file is compared with those added before it.
    const std::string path = dir.Write(std::to_string(n + 1), texts[n]);
    PhraseList list;
    const FileCheck check = CheckQuestionFile(list, path);
    across.AddFile(list, check, path, [&](const ReportLine& line) {
      // A line's level must be Note exactly when its text holds ": note: ", and Warning otherwise.
      EXPECT_EQ(line.Level, line.Text.find(": note: ") == std::string::npos ? Severity::Warning
                                                                            : Severity::Note);
      std::string text = line.Text;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string named = (dir.Path() / std::to_string(i + 1)).string();
        // Every occurrence of each file's full path becomes "@n", which keeps the expected texts
        // free of the temporary directory's name.
        for (std::size_t at = text.find(named); at != std::string::npos; at = text.find(named)) {
          text.replace(at, named.size(), "@" + std::to_string(i + 1));
        }
      }
      warnings.push_back(text);
    });
  }
  return warnings;
}

}  // namespace

TEST(PhrasesAcrossFiles, NamesEachPhraseThatStandsInMoreThanOneFileWithBothPlaces) {
  struct Case {
    const char* Name;
    std::vector<std::string> Texts;
    std::vector<std::string> Warnings;
  };
  // A phrase matches across files whatever its mark, explanation or blanks; a phrase repeated
  // within a file is named once, at its first line; a third file names the latest earlier file
  // holding the phrase; case and single bytes count; never-shown, empty and comment lines are no
  // phrases; and a file dealing the very same lines as an earlier one draws a note instead of
  // warnings.
  const std::vector<Case> cases = {
      {"same_phrase_either_mark_explanation_and_blanks_aside",
       {Lines({"; head", "rA|a", "wI look forward to hear from you.|x"}),
        Lines({"wB|b", "", "r I look forward to hear from you. |fine here"})},
       {"@2:3: warning: the phrase \"I look forward to hear from you.\" stands also in @1:3"}},
      {"a_repeat_within_a_file_is_named_once",
       {Lines({"rA|a", "wless people|x"}), Lines({"wless people|x", "rB", "wless people|y"})},
       {"@2:1: warning: the phrase \"less people\" stands also in @1:2"}},
      {"a_third_file_names_the_one_before",
       {Lines({"rA|a"}), Lines({"rA|b"}), Lines({"wA|a"})},
       {"@2:1: warning: the phrase \"A\" stands also in @1:1",
        "@3:1: warning: the phrase \"A\" stands also in @2:1"}},
      {"never_shown_empty_and_comment_lines_are_no_phrases",
       {Lines({"RA|a", "w|x", ";B", "rC|c"}), Lines({"rA|a", "w |y", "rB", "rc", "rC|d"})},
       {"@2:5: warning: the phrase \"C\" stands also in @1:4"}},
      {"only_the_part_before_the_first_bar", {Lines({"rA|B|C"})}, {}},
      {"phrases_differing_in_one_byte", {Lines({"rAb|x"}), Lines({"rAB|x", "rab|x"})}, {}},
      {"coded_and_plain_alike",
       {CodedByTool(CodingScheme::Global, "key", Lines({"rOne|1", "wTwo|2"})),
        Lines({"wTwo|two", "rThree"})},
       {"@2:1: warning: the phrase \"Two\" stands also in @1:4"}},
      {"a_set_and_its_coded_copy_are_one_set_named_once",
       {Lines({"; plain", "rOne|1", "wTwo|2"}), Lines({"rThree|3", "wTwo|2"}),
        CodedByTool(CodingScheme::Global, "key", Lines({"rOne|1", "", "wTwo|2"})),
        Lines({"rOne|one"})},
       {"@2:2: warning: the phrase \"Two\" stands also in @1:3",
        "@3: note: deals the very same lines as @1 (one set in two forms), so its phrases are "
        "not compared again",
        "@4:1: warning: the phrase \"One\" stands also in @1:2"}},
      {"the_same_lines_in_another_order_are_two_sets",
       {Lines({"rOne|1", "wTwo|2"}), Lines({"wTwo|2", "rOne|1"})},
       {"@2:1: warning: the phrase \"Two\" stands also in @1:2",
        "@2:2: warning: the phrase \"One\" stands also in @1:1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    PhrasesAcrossFiles across;
    EXPECT_EQ(AcrossFilesWarnings(across, c.Texts, dir), c.Warnings);
    // LeftOut counts the phrases the table could not take; these sets are small, so none are left
    // out.
    EXPECT_EQ(across.LeftOut(), 0u);
  }
}

TEST(PhrasesAcrossFiles, PhrasesPastTheTableAreLookedUpButNotAdded) {
  const std::size_t held = PhrasesAcrossFiles::MaxPhrases;
  std::string first;
  // The first file has MaxPhrases + 3 distinct phrases, three more than the table holds, so the
  // phrases numbered held, held + 1 and held + 2 are left out.
  for (std::size_t i = 0; i < held + 3; ++i) first += "r" + std::to_string(i) + "\n";
  TempDir dir;
  PhrasesAcrossFiles across;
  const std::vector<std::string> warnings =
      AcrossFilesWarnings(across,
                          {first, Lines({"w0|x", "w" + std::to_string(held - 1) + "|x",
                                         "w" + std::to_string(held) + "|x", "rNew"})},
                          dir);
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"@2:1: warning: the phrase \"0\" stands also in @1:1",
                                      "@2:2: warning: the phrase \"" + std::to_string(held - 1) +
                                          "\" stands also in @1:" + std::to_string(held)}));
  // Three of the first file; of the second, the phrase that was left out and "New".
  EXPECT_EQ(across.LeftOut(), 5u);
}
