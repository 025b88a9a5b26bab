// kvt23-check --reorder run as a program: the copy it writes and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "LoadingSteps.h"
#include "TestFiles.h"
#include "ToolRun.h"

using namespace kvt23;
using namespace kvt23::testing;

namespace {

// A file cut into what the reordering must keep together: the comment and
// blank lines at the top, the lines that travel with each phrase line (the
// lines above it since the last phrase line, then the line itself), and what
// follows the last phrase line.
struct Blocks {
  std::vector<std::string> Top;
  std::map<std::string, std::vector<std::string>> WithPhrase;
  std::vector<std::string> End;
  bool operator==(const Blocks&) const = default;
};

Blocks BlocksOf(const std::string& text) {
  Blocks blocks;
  std::vector<std::string> pending;
  bool atTop = true;
  for (const std::string& line : AllLines(ListOf(text))) {
    atTop = atTop && IsCommentOrBlank(line);
    if (atTop) {
      blocks.Top.push_back(line);
      continue;
    }
    pending.push_back(line);
    if (line.starts_with('r') || line.starts_with('w')) {
      blocks.WithPhrase[line] = std::move(pending);
      pending.clear();
    }
  }
  blocks.End = pending;
  return blocks;
}

std::string Numbered(char mark, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += std::string(1, mark) + "Phrase " + mark + std::to_string(i) + ".|why\n";
  }
  return text;
}

}  // namespace

TEST(ReorderTool, WritesAnEvenlyDealtCopyThatKeepsCommentsWithTheirLines) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string LineBreak;  // every line of the copy ends with it
    std::string Note;       // a further report line after the first, "" for none
  };
  const std::vector<Case> cases = {
      // Not even accepted as written: the first 26 lines are all right.
      {"fifty_right_then_fifty_wrong", "; A set\n;\n" + Numbered('r', 50) + Numbered('w', 50), "\n",
       ""},
      {"three_right_to_each_wrong", Numbered('w', 10) + Numbered('r', 30), "\n", ""},
      {"first_and_last_share_a_mark", Lines({"rA", "wB|b", "wC|c", "rD", "wE|e", "rF"}), "\n", ""},
      {"comments_and_parked_lines_travel",
       Lines({"; head", "", "rA", "; about B", "rB", "  ; indented", "", "rC", "wD|d", "RParked",
              "; about E", "wE|e", "rF", "wG|g", "wH|h", "xParked at the end", "; last words"}),
       "\n", ""},
      {"parked_line_first", Lines({"; head", "xParked", "rA", "rB", "rC", "wD|d", "wE|e", "wF|f"}),
       "\n", ""},
      {"crlf_without_a_final_break", "; head\r\nrA\r\nrB\r\nrC\r\nwD|d\r\nwE|e\r\nwF|f", "\r\n",
       ""},
      {"cr_only", "rA\rrB\rrC\rwD|d\rwE|e\rwF|f\r", "\r", ""},
      {"utf8_byte_order_mark", "\xef\xbb\xbf; head\nrA\nrB\nrC\nwD|d\nwE|e\nwF|f\n", "\n",
       "@: note: the copy leaves out the UTF-8 byte-order mark at its start"},
  };
  TempDir dir;
  TempDir scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string in = dir.Write(c.Name, c.Text);
    const std::string out = in + ".out";
    const ToolRun run = RunTool(CheckProgram, {"--reorder", out, in}, scratch);
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_TRUE(run.Out.starts_with(Report({"@: reordered copy written to " + out}, in)));
    if (!c.Note.empty()) {
      EXPECT_NE(run.Out.find(Report({c.Note}, in)), std::string::npos);
    }
    // The report on the copy follows: accepted, and nothing about its dealing.
    EXPECT_NE(run.Out.find(Report({"@: accepted (plain)"}, out)), std::string::npos);
    EXPECT_EQ(run.Out.find("as often as"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("never the answer"), std::string::npos) << run.Out;

    const std::string copy = ReadBytes(out);
    EXPECT_FALSE(copy.starts_with("\xef\xbb\xbf"));
    std::string original = c.Text;
    if (original.starts_with("\xef\xbb\xbf")) original.erase(0, 3);
    EXPECT_EQ(BlocksOf(copy), BlocksOf(original));
    std::string rejoined;
    for (const std::string& line : AllLines(ListOf(copy))) rejoined += line + c.LineBreak;
    EXPECT_EQ(copy, rejoined);

    // The same input gives the same copy.
    const ToolRun again = RunTool(CheckProgram, {"--reorder", out + "2", in}, scratch);
    EXPECT_EQ(again.Status, 0);
    EXPECT_EQ(ReadBytes(out + "2"), copy);
  }
}

TEST(ReorderTool, RefusesAndLeavesEveryFileAsItWas) {
  TempDir dir;
  TempDir scratch;
  const std::string plainText = Lines({"rA", "rB", "rC", "wD|d", "wE|e", "wF|f"});
  const std::string plain = dir.Write("plain", plainText);
  const std::string existing = dir.Write("existing", "keep me\n");
  for (const char* scheme : {"global", "2009-08"}) {
    const ToolRun coded =
        RunTool(CodeProgram, {"--scheme", scheme, "--key", "k", "-o", plain + "." + scheme, plain},
                scratch);
    ASSERT_EQ(coded.Status, 0) << coded.Err;
  }
  const std::string utf16 = dir.Write("utf16", Utf16("rA\r\nwB\r\n", false, true));
  const std::string fresh = (dir.Path() / "fresh").string();
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    std::string Out;  // "@" stands for the file given last
    std::string Err;
  };
  const std::vector<Case> cases = {
      {"global_coded",
       {"--reorder", fresh, plain + ".global"},
       1,
       "@: error: cannot be reordered: it is a coded file; reorder the plain set it was made "
       "from and code the copy again\n",
       ""},
      {"scheme_2009_08_coded",
       {"--reorder", fresh, plain + ".2009-08"},
       1,
       "@: error: cannot be reordered: it is a coded file; reorder the plain set it was made "
       "from and code the copy again\n",
       ""},
      {"utf16",
       {"--reorder", fresh, utf16},
       1,
       "@: error: cannot be reordered: it is saved as UTF-16; save it as UTF-8 without a "
       "byte-order mark first\n",
       ""},
      {"output_exists",
       {"--reorder", existing, plain},
       2,
       "",
       "kvt23-check: " + existing + " exists already; --reorder writes only a new file\n"},
      {"output_is_the_input",
       {"--reorder", plain, plain},
       2,
       "",
       "kvt23-check: " + plain + " exists already; --reorder writes only a new file\n"},
      {"no_such_input",
       {"--reorder", fresh, fresh + ".missing"},
       2,
       "@: error: cannot be read: Cannot open file @\n",
       ""},
      {"two_files",
       {"--reorder", fresh, plain, plain},
       2,
       "",
       "kvt23-check: --reorder takes exactly one FILE\n" + std::string(CheckUsage) +
           std::string(CheckUsageHint)},
      {"no_new_file_named",
       {plain, "--reorder"},
       2,
       "",
       "kvt23-check: --reorder needs the name of the new file\n" + std::string(CheckUsage) +
           std::string(CheckUsageHint)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ToolRun run = RunTool(CheckProgram, c.Args, scratch);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(run.Out,
              c.Out.empty() ? "" : Report({c.Out.substr(0, c.Out.size() - 1)}, c.Args.back()));
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(ReadBytes(existing), "keep me\n");
    EXPECT_EQ(ReadBytes(plain), plainText);
  }
}

namespace {

// Ten parked lines stand in one unit: its right line follows a gap no order closes.
std::string StuckSet() {
  return Lines({"rA", "wB|b", "rC", "wD|d", "rE", "wF|f", "xa", "xb", "xc", "xd", "xe", "xf", "xg",
                "xh", "xi", "xj", "rG"});
}

}  // namespace

// When no order deals evenly, the reorder says so, and neither the check of
// the file nor that of the copy sends the author to --reorder again.
TEST(ReorderTool, NoteAndWarningOnlyWhereAReorderWouldHelp) {
  TempDir dir;
  TempDir scratch;
  const std::string stuck = dir.Write("stuck", StuckSet());
  const std::string out = stuck + ".out";
  const ToolRun run = RunTool(CheckProgram, {"--reorder", out, stuck}, scratch);
  EXPECT_EQ(run.Status, 0);
  // Four right lines and three wrong: one more wrong line may help too.
  EXPECT_NE(run.Out.find(Report({"@: warning: no order deals every line evenly while the right "
                                 "lines and the wrong lines each keep their order; the copy has "
                                 "the most even one: mend the lines that are never shown, or add "
                                 "wrong lines, and reorder again"},
                                stuck)),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("as often as"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("note: kvt23-check --reorder"), std::string::npos) << run.Out;
  // The lines that are never shown are to be mended before any reorder.
  const ToolRun check = RunTool(CheckProgram, {stuck}, scratch);
  EXPECT_NE(check.Out.find("as often as"), std::string::npos) << check.Out;
  EXPECT_EQ(check.Out.find("note: kvt23-check --reorder"), std::string::npos) << check.Out;
  EXPECT_NE(check.Out.find(Report({"@: note: mend the lines that are never shown (see the "
                                   "warnings above) and check again: --reorder would keep them "
                                   "as they are, and they take their place in the dealing"},
                                  stuck)),
            std::string::npos)
      << check.Out;

  // Five right lines then five wrong deal unevenly, and a reorder mends it.
  const std::string mendable = dir.Write(
      "mendable", Lines({"rA", "rB", "rC", "rD", "rE", "wF|f", "wG|g", "wH|h", "wI|i", "wJ|j"}));
  const ToolRun before = RunTool(CheckProgram, {mendable}, scratch);
  EXPECT_NE(before.Out.find(Report({"@: note: kvt23-check --reorder NEWFILE @ writes a copy whose "
                                    "order deals every line about evenly"},
                                   mendable)),
            std::string::npos)
      << before.Out;
  const ToolRun after = RunTool(CheckProgram, {"--reorder", mendable + ".out", mendable}, scratch);
  EXPECT_EQ(after.Out.find("warning"), std::string::npos) << after.Out;
  EXPECT_EQ(after.Out.find("note"), std::string::npos) << after.Out;
}

// With --print the phrase lines alone go to standard output; the warning that no
// order is even goes with the rest of the report.
TEST(ReorderTool, WithPrintTheWarningStaysOffThePhraseLines) {
  TempDir dir;
  TempDir scratch;
  const std::string stuck = dir.Write("stuck", StuckSet());
  const std::string out = stuck + ".out";
  const ToolRun run = RunTool(CheckProgram, {"--print", "--reorder", out, stuck}, scratch);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, RunTool(CheckProgram, {"--print", "--quiet", out}, scratch).Out);
  EXPECT_NE(run.Err.find(stuck + ": warning: "), std::string::npos) << run.Err;
}

// A copy that must move phrase lines below another heading to deal evenly
// names them; one that need not moves none.
TEST(ReorderTool, NamesTheLinesItMovesBelowAnotherHeading) {
  TempDir dir;
  TempDir scratch;
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    std::optional<std::string> Warning;
  };
  const std::vector<Case> cases = {
      {"sections_of_one_kind",
       {"; Unit 8", "; Calls", "rA1|x", "rA2|x", "rA3|x", "rA4|x", "; Homework", "wB1|x", "wB2|x",
        "wB3|x", "wB4|x"},
       "@: warning: the copy puts lines 4, 5 and 6 of @ below another heading (they are lines "
       "6, 8 and 10 of @.out), because no order found that keeps every phrase line below its own "
       "heading deals as evenly; if the sections matter more, move those lines back by hand"},
      {"sections_that_can_be_kept",
       {"; Unit 7", "; Calls", "rA1|x", "rA2|x", "wB1|x", "wB2|x", "; Homework", "rA3|x", "rA4|x",
        "wB3|x", "wB4|x"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = dir.Write(c.Name, Lines(c.Lines));
    const ToolRun run = RunTool(CheckProgram, {"--reorder", file + ".out", file}, scratch);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.find("below another heading") != std::string::npos, c.Warning.has_value())
        << run.Out;
    if (c.Warning) {
      EXPECT_NE(run.Out.find(Report({*c.Warning}, file)), std::string::npos) << run.Out;
    }
    EXPECT_NE(run.Out.find("deals every line about evenly in both modes"), std::string::npos);
  }
}
