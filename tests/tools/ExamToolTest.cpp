// kvt23-exam run as a program and read back through poppler's tools: the
// text of the PDF holds exactly the problems the drill's dealing gives for
// the seed, the fonts are embedded, the page is the size asked for, no
// problem crosses a page, and a failure leaves no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <vector>

#include "CodedTestFiles.h"
#include "ExamDealing.h"
#include "LoadingSteps.h"
#include "QuestionFile.h"
#include "TestFiles.h"
#include "ToolRun.h"

using namespace kvt23;
using namespace kvt23::testing;

namespace {

// The path of the kvt23-exam program comes from the KVT23_EXAM_PROGRAM macro set when the tests
// are built.
constexpr const char* ExamProgram = KVT23_EXAM_PROGRAM;

// What a poppler tool prints about `pdf`.
std::string Poppler(const std::string& tool, const std::vector<std::string>& args,
                    const TempDir& scratch) {
  // A failing poppler tool is recorded as a test failure, but its output is still returned, so the
  // checks that follow run on whatever it printed.
  const ToolRun run = RunTool(tool.c_str(), args, scratch);
  EXPECT_EQ(run.Status, 0) << tool << ": " << run.Err;
  return run.Out;
}

// Runs of blanks and line breaks made one space, the ends trimmed.
std::string Squeezed(const std::string& text) {
  // \s also matches form feeds, tabs and carriage returns, so "a \n\n\tb\n" becomes "a b". Problem
  // texts and page texts go through the same squeezing, so they can be compared as plain strings.
  return std::string(Trim(std::regex_replace(text, std::regex("\\s+"), " ")));
}

// The five groups are the seed, the mode's name, which part the page belongs to, its page number
// and the page count. The ": not for learners" ending is optional because only answer-key pages
// carry it. Example: "Seed 7, ClickRight mode. Page 1 of 2".
const std::regex FooterPattern(
    "Seed (\\d+), (\\w+) mode\\. (Page|Answer key, page) (\\d+) of (\\d+)(: not for learners)?");

// The text of each page, in the order it is drawn, squeezed, footer taken off.
struct ExamText {
  std::vector<std::string> Pages;
  // Only pages where the footer was found add an entry, so this can fall short of Pages; the first
  // exam test checks that the two sizes match.
  std::vector<std::string> Footers;
  // Joining with spaces and squeezing removes page boundaries, so a search in Whole also finds
  // text split across two pages; NoProblemCrossesAPageBreak searches Pages one by one instead.
  std::string Whole() const {
    std::string whole;
    for (const std::string& page : Pages) whole += page + " ";
    return Squeezed(whole);
  }
};

ExamText ReadExam(const std::string& pdf, const TempDir& scratch) {
  // "-raw" keeps the text in the order it is drawn, "-enc UTF-8" fixes how accents and quotes come
  // out, and "-" sends the text to standard output; pdftotext ends each page with a form feed.
  const std::string raw = Poppler("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"}, scratch);
  ExamText text;
  std::size_t start = 0;
  // Each page is the text from start up to the next form feed; anything after the last form feed
  // is not taken as a page.
  for (std::size_t end; (end = raw.find('\f', start)) != std::string::npos; start = end + 1) {
    std::string page = raw.substr(start, end - start);
    std::smatch footer;
    // Only the first footer match on a page is cut out; its prefix and suffix together are the
    // page without it.
    if (std::regex_search(page, footer, FooterPattern)) {
      text.Footers.push_back(footer.str());
      page = footer.prefix().str() + footer.suffix().str();
    }
    text.Pages.push_back(Squeezed(page));
  }
  return text;
}

// A problem as the exam prints it, and its line in the answer key.
std::string ProblemText(const Problem& problem, std::size_t number) {
  // With options "x", "y", "z" and "w" and number 3 this gives "3. A x B y C z D w" before
  // squeezing; Options must hold at least four entries.
  std::string text = std::to_string(number) + ".";
  const std::string letters = "ABCD";
  for (std::size_t k = 0; k < 4; ++k) {
    text += std::string(" ") + letters[k] + " " + problem.Options[k].Phrase;
  }
  return Squeezed(text);
}

std::string KeyText(const Problem& problem, std::size_t number, const Mode& mode) {
  const std::string letters = "ABCD";
  // AnswerOption gives the index, 0 to 3, of the option that answers the problem in this mode, and
  // the answer's letter is taken from that index.
  const std::size_t answer = AnswerOption(problem, mode);
  std::string text =
      std::to_string(number) + ". " + letters[answer] + " " + problem.Options[answer].Phrase;
  // In ClickWrong mode the answer's fault stands below it.
  if (mode.TargetMark == ClickWrongMode.TargetMark)
    text += " " + problem.Options[answer].Explanation;
  // The other options follow in letter order, each as its letter and explanation without its
  // phrase. Example: answer index 1 in ClickRight mode gives "n. B phrase A expl C expl D expl".
  for (std::size_t k = 0; k < 4; ++k) {
    if (k != answer) text += std::string(" ") + letters[k] + " " + problem.Options[k].Explanation;
  }
  return Squeezed(text);
}

// The problems the drill's dealing gives for the set at `path`.
std::vector<Problem> DrillsDeal(const std::string& path, const Mode& mode, std::int64_t count,
                                std::uint64_t seed) {
  // Loads the set with the library's own loader, expects it accepted, and deals with a
  // SeededRandom seeded the same way. The tests rely on the exam program dealing alike, so equal
  // seeds must give equal problem lists.
  PhraseList list;
  CollectingLoadEvents events;
  const LoadReport load = LoadQuestionFile(list, path, events);
  EXPECT_EQ(load.Result, LoadResult::Accepted);
  SeededRandom random(seed);
  return DealExamProblems(list, load.LastLine, mode, count, random);
}

// Problems are numbered from 1 and joined by single spaces, matching the squeezed page text; key
// chooses KeyText over ProblemText.
std::string Joined(const std::vector<Problem>& problems, const Mode& mode, bool key) {
  std::string text;
  for (std::size_t p = 0; p < problems.size(); ++p) {
    text += (p ? " " : "") +
            (key ? KeyText(problems[p], p + 1, mode) : ProblemText(problems[p], p + 1));
  }
  return text;
}

// Lists the folder's own entries, not those of its subfolders, so a test can compare the folder
// before and after a run.
std::set<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.insert(entry.path());
  return files;
}

// The question sets kept in the source tree's data folder.
const std::string Bundled = std::string(KVT23_SOURCE_DIR) + "/data/";

}  // namespace

// The first case gives only a seed, so the defaults apply: ClickRight mode, 20 problems, A4 pages.
// The second takes the largest seed a 64-bit unsigned number holds, with ClickWrong mode and
// letter pages, and the third deals one problem. For each, the PDF's text must hold exactly the
// problems DrillsDeal gives, then the answer key; the footers, the page size and the embedded
// fonts are checked too.
TEST(ExamTool, PrintsExactlyTheDrillsProblemsAndTheirKey) {
  struct Case {
    const char* Name;
    std::string Set;
    std::vector<std::string> Args;
    Mode ExamMode;
    std::int64_t Count;
    std::uint64_t Seed;
    const char* PageSize;  // as pdfinfo names it
  };
  const std::vector<Case> cases = {
      {"general_default", Bundled + "Kvt23Q1d.TXT", {"--seed", "7"}, ClickRightMode, 20, 7, "(A4)"},
      {"tenses_wrong_letter",
       Bundled + "KVT23-tenses.TXT",
       {"--seed", "18446744073709551615", "--mode", "wrong", "--page", "letter", "--problems",
        "33"},
       ClickWrongMode,
       33,
       18446744073709551615u,
       "(letter)"},
      {"articles_one_problem",
       Bundled + "KVT23-articles.TXT",
       {"--seed", "0", "--problems", "1", "--page", "a4"},
       ClickRightMode,
       1,
       0,
       "(A4)"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string pdf = (dir.Path() / (std::string(c.Name) + ".pdf")).string();
    std::vector<std::string> args = c.Args;
    // -o and the set come after the case's own options.
    args.insert(args.end(), {"-o", pdf, c.Set});
    const ToolRun run = RunTool(ExamProgram, args, dir);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "");  // the seed was given, so it is not announced

    const std::vector<Problem> expected = DrillsDeal(c.Set, c.ExamMode, c.Count, c.Seed);
    // The bundled sets must have enough answers for the full count; otherwise the comparison below
    // would check a shorter list.
    ASSERT_EQ(static_cast<std::int64_t>(expected.size()), c.Count);
    const ExamText exam = ReadExam(pdf, dir);
    const std::string whole = exam.Whole();
    const std::string note =
        c.ExamMode.TargetMark == ClickWrongMode.TargetMark
            ? "For each problem: the answer and what is wrong with it, then the explanation given "
              "for each of the other phrases."
            : "For each problem: the answer, then the explanation given for each of the other "
              "phrases.";
    // The learners' problems are followed directly by the key's heading and the mode's note, and
    // the key's lines end the whole text.
    EXPECT_NE(whole.find(Joined(expected, c.ExamMode, false) + " Answer key " + note + " "),
              std::string::npos)
        << whole;
    EXPECT_TRUE(whole.ends_with(Joined(expected, c.ExamMode, true))) << whole;
    // The key begins on a page of its own.
    const auto keyPage = std::find_if(exam.Pages.begin(), exam.Pages.end(), [](const auto& page) {
      return page.starts_with("Answer key ");
    });
    ASSERT_NE(keyPage, exam.Pages.end());

    // The learners' pages and the key's are numbered apart.
    const auto learnerPages = static_cast<std::size_t>(keyPage - exam.Pages.begin());
    const std::size_t keyPages = exam.Pages.size() - learnerPages;
    const std::string seedAndMode =
        "Seed " + std::to_string(c.Seed) + ", " + std::string(c.ExamMode.Name) + " mode. ";
    ASSERT_EQ(exam.Footers.size(), exam.Pages.size());
    for (std::size_t page = 0; page < exam.Footers.size(); ++page) {
      EXPECT_EQ(exam.Footers[page], page < learnerPages
                                        ? seedAndMode + "Page " + std::to_string(page + 1) +
                                              " of " + std::to_string(learnerPages)
                                        : seedAndMode + "Answer key, page " +
                                              std::to_string(page - learnerPages + 1) + " of " +
                                              std::to_string(keyPages) + ": not for learners");
    }

    // pdfinfo's page size line names the format in parentheses, as PageSize gives it.
    const std::string info = Poppler("pdfinfo", {pdf}, dir);
    EXPECT_NE(info.find(c.PageSize), std::string::npos) << info;
    // Every font row (below the two heading lines) says "yes" in its emb column.
    const std::string fonts = Poppler("pdffonts", {pdf}, dir);
    std::size_t rows = 0;
    // The first find ends pdffonts' heading line and the second ends its underline, so at starts
    // on the first font row; each turn moves at past the next line break.
    for (std::size_t at = fonts.find('\n', fonts.find('\n') + 1) + 1; at < fonts.size();
         at = fonts.find('\n', at) + 1) {
      const std::string row = fonts.substr(at, fonts.find('\n', at) - at);
      EXPECT_TRUE(
          std::regex_search(row, std::regex(" (CID )?(TrueType|Type 1C?|CFF)\\S* +\\S+ +yes ")))
          << row;
      ++rows;
    }
    EXPECT_GT(rows, 0u) << fonts;
  }
}

// A plain set with a comment title and 13 pairs of 'r' and 'w' lines is coded with the key "k3y"
// under each scheme. With the same seed 41, each coded set must give pages and footers equal to
// the plain one's, title included, since the title comes from the comment and not from the
// differing file names.
TEST(ExamTool, CodedSetGivesTheExamOfItsPlainTwin) {
  TempDir dir;
  std::string plainText = Lines({"; Unit 7: its and it's", "rIts lid is loose.|Nothing wrong here.",
                                 "wIt's lid is loose.|The possessive is its."});
  for (int i = 0; i < 12; ++i) {
    plainText += Lines({"rRight phrase " + std::to_string(i) + ".|Fine " + std::to_string(i),
                        "wWrong phrase " + std::to_string(i) + ".|Faulty " + std::to_string(i)});
  }
  const std::string plain = dir.Write("KVT23-plain.txt", plainText);
  const std::vector<std::pair<const char*, CodingScheme>> schemes = {
      {"global", CodingScheme::Global}, {"2009-08", CodingScheme::FileCode200908}};
  // The plain exam is made once and compared with each scheme's.
  const ExamText plainExam = [&] {
    const std::string pdf = (dir.Path() / "plain.pdf").string();
    EXPECT_EQ(RunTool(ExamProgram, {"--seed", "41", "-o", pdf, plain}, dir).Status, 0);
    return ReadExam(pdf, dir);
  }();
  // The title is followed by the Name, Class and Date heading.
  EXPECT_TRUE(plainExam.Whole().starts_with("Unit 7: its and it's Name Class Date"))
      << plainExam.Whole();
  for (const auto& [name, scheme] : schemes) {
    SCOPED_TRACE(name);
    const std::string coded = dir.Write(std::string("KVT23-coded-") + name + ".txt",
                                        CodedByTool(scheme, "k3y", plainText));
    const std::string pdf = (dir.Path() / (std::string(name) + ".pdf")).string();
    const ToolRun run = RunTool(ExamProgram, {"--seed", "41", "-o", pdf, coded}, dir);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const ExamText codedExam = ReadExam(pdf, dir);
    EXPECT_EQ(codedExam.Pages, plainExam.Pages);
    EXPECT_EQ(codedExam.Footers, plainExam.Footers);
  }
}

// The title is --title when given, else the text of the first comment that has any, else the
// file's name. Blanks and ';' before the text are dropped, so " \t;  Unit 9 \t" gives "Unit 9".
// ";" and ";; ;;" hold no text and are passed over, and "  ;; Unit 10 ;;" keeps the ";;" at its
// end. The coded cases show that the marker line is not taken for a title.
TEST(ExamTool, TitleIsGivenOrTheFirstCommentOrTheFileName) {
  const std::string phrases = FileOfMarks("rwrwrwrw");
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<std::string> Args;
    std::string Title;  // "@" stands for the file's name
  };
  const std::vector<Case> cases = {
      {"comment_after_blanks", Lines({"", " \t;  Unit 9 \t", "; second"}) + phrases, {}, "Unit 9"},
      {"comments_without_text_passed_over",
       Lines({";", ";; ;;", "  ;; Unit 10 ;;"}) + phrases,
       {},
       "Unit 10 ;;"},
      {"no_comment", phrases, {}, "@"},
      {"given", Lines({"; Unit 11"}) + phrases, {"--title", "Friday test"}, "Friday test"},
      // The marker line is no title, and nothing else is plain or a comment.
      {"coded_without_comments", CodedByTool(CodingScheme::FileCode200908, "k", phrases), {}, "@"},
      {"coded_comment_above_marker",
       Lines({"; Unit 12, coded"}) + CodedByTool(CodingScheme::Global, "k", phrases),
       {},
       "Unit 12, coded"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = std::string("KVT23-") + c.Name + ".txt";
    const std::string set = dir.Write(name, c.Text);
    const std::string pdf = (dir.Path() / (std::string(c.Name) + ".pdf")).string();
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--seed", "2", "-o", pdf, set});
    ASSERT_EQ(RunTool(ExamProgram, args, dir).Status, 0);
    // '@' stands for the file's name alone, not its path.
    const std::string title = c.Title == "@" ? name : c.Title;
    const std::string whole = ReadExam(pdf, dir).Whole();
    EXPECT_TRUE(whole.starts_with(title + " Name Class Date ")) << whole.substr(0, 80);
  }
}

// Each of the 60 pairs repeats a run of 12 + (i*7)%40 words, from 12 to 51: i = 5 gives 12 + 35 =
// 47 words, and i = 6 gives 12 + 2 = 14. Each problem's whole text must be found within one page,
// and the page holding each problem must not come before the page of the problem ahead of it.
TEST(ExamTool, NoProblemCrossesAPageBreak) {
  // Long phrases of different lengths, so that page ends fall everywhere.
  TempDir dir;
  std::string text;
  for (int i = 0; i < 60; ++i) {
    std::string words;
    for (int w = 0; w < 12 + (i * 7) % 40; ++w)
      words += "word" + std::to_string(i) + "x" + std::to_string(w) + " ";
    text += Lines({"r" + words + "right.", "w" + words + "wrong.|Why " + std::to_string(i)});
  }
  const std::string set = dir.Write("KVT23-long.txt", text);
  const std::string pdf = (dir.Path() / "long.pdf").string();
  ASSERT_EQ(RunTool(ExamProgram, {"--seed", "5", "--problems", "40", "-o", pdf, set}, dir).Status,
            0);
  const ExamText exam = ReadExam(pdf, dir);
  const std::vector<Problem> expected = DrillsDeal(set, ClickRightMode, 40, 5);
  ASSERT_EQ(expected.size(), 40u);
  std::size_t lastPage = 0;
  for (std::size_t p = 0; p < expected.size(); ++p) {
    SCOPED_TRACE("problem " + std::to_string(p + 1));
    const std::string problem = ProblemText(expected[p], p + 1);
    const auto page = std::find_if(exam.Pages.begin(), exam.Pages.end(), [&](const auto& pageText) {
      return pageText.find(problem) != std::string::npos;
    });
    ASSERT_NE(page, exam.Pages.end());
    // Problems are printed in dealing order, so each sits on the page of the one before it or on a
    // later page.
    EXPECT_GE(static_cast<std::size_t>(page - exam.Pages.begin()), lastPage);
    lastPage = static_cast<std::size_t>(page - exam.Pages.begin());
  }
  // lastPage is an index, so 3 means the 40 problems ran onto at least a fourth page.
  EXPECT_GE(lastPage, 3u);  // the problems did fill several pages
}

// Each case's bytes go into the set as one 'r' line, and the exam's text, read back as UTF-8, must
// hold the case's Printed text. In the last case the file's bytes are not UTF-8, yet they must
// still print as the UTF-8 in Printed.
TEST(ExamTool, AccentsQuotesAndDashesPrintAsTheWindowShowsThem) {
  struct Case {
    const char* Name;
    std::string Bytes;    // the phrase in the file
    std::string Printed;  // as UTF-8
  };
  const std::vector<Case> cases = {
      {"utf8_accents", "The caf\xc3\xa9 na\xc3\xafve", "The caf\xc3\xa9 na\xc3\xafve"},
      {"utf8_curly_quotes_and_dash", "\xe2\x80\x9cYes\xe2\x80\x9d \xe2\x80\x94 it\xe2\x80\x99s",
       "\xe2\x80\x9cYes\xe2\x80\x9d \xe2\x80\x94 it\xe2\x80\x99s"},
      {"windows_1252_quote_and_dash", "It\x92s \x96 done \x85",
       "It\xe2\x80\x99s \xe2\x80\x93 done \xe2\x80\xa6"},
  };
  TempDir dir;
  std::string text;
  for (const Case& c : cases) text += "r" + c.Bytes + "\n";
  // Three 'w' lines, the fewest ClickRight mode deals from, going by the "fewer than three wrong
  // phrases" refusal below.
  text += Lines({"wOne.", "wTwo.", "wThree."});
  const std::string set = dir.Write("KVT23-marks.txt", text);
  const std::string pdf = (dir.Path() / "marks.pdf").string();
  ASSERT_EQ(RunTool(ExamProgram, {"--seed", "1", "-o", pdf, set}, dir).Status, 0);
  const std::string whole = ReadExam(pdf, dir).Whole();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NE(whole.find(c.Printed), std::string::npos) << whole;
  }
}

// With 10 problems asked but fewer answers in the set, the program still exits 0. It prints as
// many problems as there are answers and says so in a note after the set's path; the note turns
// singular for one answer. DrillsDeal must give the same shorter count.
TEST(ExamTool, FewerAnswersThanAskedMakeAShorterExamAndSaySo) {
  struct Case {
    const char* Name;
    const char* Marks;
    std::size_t Answers;
    std::string Note;  // after the set's path
  };
  const std::vector<Case> cases = {
      // Right lines 2, 5 and 8 can be the answer; line 0 never is.
      {"three", "rwrwwrwwr", 3,
       ": note: the set has only 3 different answers for ClickRight mode, so the exam has 3 "
       "problems instead of 10; add right phrases to the set for a longer exam\n"},
      {"one", "wrwww", 1,
       ": note: the set has only 1 answer for ClickRight mode, so the exam has 1 problem instead "
       "of 10; add right phrases to the set for a longer exam\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string set =
        dir.Write(std::string("KVT23-") + c.Name + ".txt", FileOfMarks(c.Marks));
    const std::string pdf = (dir.Path() / (std::string(c.Name) + ".pdf")).string();
    const ToolRun run =
        RunTool(ExamProgram, {"--seed", "3", "--problems", "10", "-o", pdf, set}, dir);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, set + c.Note);
    const std::vector<Problem> expected = DrillsDeal(set, ClickRightMode, 10, 3);
    ASSERT_EQ(expected.size(), c.Answers);
    EXPECT_NE(
        ReadExam(pdf, dir).Whole().find(Joined(expected, ClickRightMode, false) + " Answer key "),
        std::string::npos);
  }
}

// Without --seed the program draws a seed and announces it on standard output; the back-reference
// makes the pattern demand the same number twice. Running again with that seed must give the same
// pages, and the first footer must begin with it.
TEST(ExamTool, ADrawnSeedIsShownAndMakesTheSameExamAgain) {
  TempDir dir;
  const std::string drawn = (dir.Path() / "drawn.pdf").string();
  const ToolRun run = RunTool(ExamProgram, {"-o", drawn, Bundled + "Kvt23Q1d.TXT"}, dir);
  ASSERT_EQ(run.Status, 0);
  std::smatch seed;
  ASSERT_TRUE(std::regex_match(run.Out, seed,
                               std::regex("kvt23-exam: dealt from the seed (\\d+); the same "
                                          "command with --seed \\1 makes this exam again\n")))
      << run.Out;
  const std::string again = (dir.Path() / "again.pdf").string();
  ASSERT_EQ(
      RunTool(ExamProgram, {"--seed", seed[1], "-o", again, Bundled + "Kvt23Q1d.TXT"}, dir).Status,
      0);
  const ExamText first = ReadExam(drawn, dir);
  EXPECT_EQ(first.Pages, ReadExam(again, dir).Pages);
  // rfind from position 0 returns 0 only when the footer begins with the text.
  EXPECT_EQ(first.Footers.front().rfind("Seed " + seed[1].str() + ",", 0), 0u);
}

// Status 1 marks a set that cannot be dealt from; status 2 marks wrong options, an unreadable file
// or an output that cannot be written. Only the start of standard error is compared, since the
// folder case ends with a reason the system gives. After each run dir must hold the same files as
// before, so no exam or partial file is left, and the sound set must be unchanged.
TEST(ExamTool, FailuresSayWhyAndLeaveNoFile) {
  TempDir dir;
  std::string twentyPairs;  // 20 right lines, each of which can be the answer
  for (int i = 0; i < 20; ++i) twentyPairs += "rw";
  const std::string sound = dir.Write("KVT23-sound.txt", FileOfMarks(twentyPairs));
  // The coding marker on the last line leaves no key line after it, which the loader refuses.
  const std::string refused =
      dir.Write("KVT23-refused.txt", Lines({"rA", "wB", ";Global coded file"}));
  const std::string notAccepted = dir.Write("KVT23-rights.txt", Lines({"rA", "rB", "rC"}));
  const std::string fewWrong = dir.Write("KVT23-few.txt", Lines({"rA", "wB", "wC", "rD"}));
  const std::string oneRight = dir.Write("KVT23-one-right.txt", Lines({"rA", "wB", "wC", "wD"}));
  // A plain file where a folder should be, so nothing can be created under it.
  const std::string aFile = dir.Write("not-a-folder", "x");
  struct Case {
    const char* Name;
    std::vector<std::string> Args;  // "@" stands for the output's path
    std::string Out;
    int Status;
    std::string Err;  // what standard error begins with
  };
  const std::string missing = (dir.Path() / "KVT23-missing.txt").string();
  // --problems runs from 1 to 1000, so "0" and a 20-digit number are both refused and quoted as
  // typed. --seed refuses "-1" though it takes the largest 64-bit value. --mode and --page want
  // lower-case words, so "Right" and "A4" fail. The ClickWrong case adds a note naming the mode
  // that can deal.
  const std::vector<Case> cases = {
      {"refused_coded_file",
       {refused},
       "refused.pdf",
       1,
       refused + ": error: refused: The question file " + refused +
           " cannot be used: its coding marker stands on its last line, so it has no key line.\n"},
      {"missing_file",
       {missing},
       "missing.pdf",
       2,
       missing + ": error: cannot be read: Cannot open file " + missing + "\n"},
      {"not_accepted",
       {notAccepted},
       "rights.pdf",
       1,
       notAccepted + ": error: not accepted: its first 26 lines that are not comments or blank "
                     "need an 'r' line and a 'w' line (plain)\n"},
      {"mode_cannot_deal",
       {fewWrong},
       "few.pdf",
       1,
       fewWrong + ": error: ClickRight mode cannot deal: This question set has fewer than three "
                  "wrong phrases, so it cannot be drilled in ClickRight mode.\n"},
      {"mode_cannot_deal_but_the_other_can",
       {"--mode", "wrong", oneRight},
       "one-right.pdf",
       1,
       oneRight +
           ": error: ClickWrong mode cannot deal: This question set has fewer than three "
           "right phrases, so it cannot be drilled in ClickWrong mode.\n" +
           oneRight + ": note: ClickRight mode can deal from it: --mode right\n"},
      {"no_problems",
       {"--problems", "0", sound},
       "zero.pdf",
       2,
       "kvt23-exam: --problems takes a number from 1 to 1000, not 0\n"},
      {"huge_problems",
       {"--problems", "99999999999999999999", sound},
       "huge.pdf",
       2,
       "kvt23-exam: --problems takes a number from 1 to 1000, not 99999999999999999999\n"},
      {"bad_seed",
       {"--seed", "-1", sound},
       "seed.pdf",
       2,
       "kvt23-exam: --seed takes a whole number from 0 to 18446744073709551615, not -1\n"},
      {"bad_mode",
       {"--mode", "Right", sound},
       "mode.pdf",
       2,
       "kvt23-exam: --mode takes right or wrong, not Right\n"},
      {"bad_page",
       {"--page", "A4", sound},
       "page.pdf",
       2,
       "kvt23-exam: --page takes a4 or letter, not A4\nUsage: kvt23-exam [OPTION]... -o EXAM "
       "FILE\nRun 'kvt23-exam --help' for the options.\n"},
      {"folder_cannot_be_written",
       {sound},
       "not-a-folder/exam.pdf",
       2,
       "kvt23-exam: cannot write " + aFile + "/exam.pdf: "},
      {"the_set_itself",
       {sound},
       "KVT23-sound.txt",
       2,
       "kvt23-exam: -o " + (dir.Path() / "KVT23-sound.txt").string() +
           " names the question file itself, which is never overwritten; give the exam another "
           "name\n"},
  };
  const std::string soundBytes = ReadBytes(sound);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::filesystem::path out = dir.Path() / c.Out;
    // Taken for each case; since no case may leave a file, the set of files stays the same
    // throughout.
    const std::set<std::filesystem::path> before = FilesIn(dir.Path());
    std::vector<std::string> args = {"-o", out.string()};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    // A fresh scratch folder for each run, apart from dir, so only dir's contents are judged.
    TempDir scratch;
    const ToolRun run = RunTool(ExamProgram, args, scratch);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_TRUE(run.Err.starts_with(c.Err)) << run.Err;
    EXPECT_EQ(FilesIn(dir.Path()), before);
    EXPECT_EQ(ReadBytes(sound), soundBytes);
  }
}

// A set the exam cannot use gets the very line the checker writes of it.
TEST(ExamTool, ASetItCannotUseGetsTheCheckersErrorLine) {
  // The missing file and the three sets each make the exam fail. The exam's first error line, from
  // standard error, must appear verbatim in the checker's standard output, and both programs must
  // exit with the same status.
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> sets = {
      {"KVT23-refused.txt", Lines({"rA", "wB", ";Global coded file"})},
      {"KVT23-rights.txt", Lines({"rA", "rB", "rC"})},
      {"KVT23-few.txt", Lines({"rA", "wB", "wC", "rD"})},
  };
  std::vector<std::string> paths = {(dir.Path() / "KVT23-missing.txt").string()};
  for (const auto& [name, text] : sets) paths.push_back(dir.Write(name, text));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    TempDir scratch;
    const ToolRun exam =
        RunTool(ExamProgram, {"-o", (scratch.Path() / "exam.pdf").string(), path}, scratch);
    ASSERT_NE(exam.Status, 0);
    // The line is cut after its '\n', so the match in the checker's output must run to the end of
    // a line.
    const std::string line = exam.Err.substr(0, exam.Err.find('\n') + 1);
    EXPECT_NE(line.find(": error: "), std::string::npos) << line;
    const ToolRun check = RunTool(CheckProgram, {path}, scratch);
    EXPECT_EQ(check.Status, exam.Status);
    EXPECT_NE(check.Out.find(line), std::string::npos) << line << check.Out;
  }
}
