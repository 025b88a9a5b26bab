// kvt23-check run as a program: its report, its exit status and its options.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "CodeFile.h"
#include "CodedTestFiles.h"
#include "TestFiles.h"
#include "ToolRun.h"
#include "kvt23/Version.h"

using namespace kvt23;
using namespace kvt23::testing;

namespace {

// Right and wrong lines take turns, so every line is dealt about evenly.
const std::string SoundSet = Lines({"rA|a", "wD|d", "rB", "wE|e", "rC", "wF|f"});

// Lines that are never shown: they begin with an upper-case mark.
std::string ParkedLines(int count) {
  // Each line begins with 'R', so it counts among the lines loading checks yet is never shown; the
  // number keeps every line different.
  std::string text;
  for (int i = 1; i <= count; ++i) text += "RParked " + std::to_string(i) + ".\n";
  return text;
}

// Numbered right lines, each different from the others, used to push a file's first wrong line
// past the lines loading checks.
std::string RightLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "rRight " + std::to_string(i) + ".\n";
  return text;
}

}  // namespace

// Each kind of file is checked on its own; '@' in an expected line stands for the path, as Report
// fills it in, and every message, errors included, goes to standard output.
TEST(CheckTool, ReportsTheOutcomeOfEachKindOfFile) {
  struct Case {
    const char* Name;
    // With no text, the path is built in the folder but never written, so the tool finds no file
    // and exits with 2.
    std::optional<std::string> Text;  // nullopt: no such file
    int Status;
    std::vector<std::string> Report;
  };
  // In the wrong_line_only case the comment and blank line are not counted, so 26 right lines come
  // first and the wrong line is the 27th counted line, one too late.
  const std::string NotAccepted =
      "@: error: not accepted: its first 26 lines that are not comments or blank need an 'r' "
      "line and a 'w' line (plain)";
  const std::string dealsBoth[] = {"@: ClickRight mode can deal problems",
                                   "@: ClickWrong mode can deal problems"};
  const std::string EvenInBoth = "@: deals every line about evenly in both modes";
  // Exit status 0 means accepted with both modes able to deal; 1 covers a file not accepted,
  // refused, or with a mode that cannot deal; 2 a file that cannot be read. When one mode cannot
  // deal, the evenness line names only the mode that can, and a file not accepted gets its counts
  // but no dealing lines.
  const std::vector<Case> cases = {
      {"accepted_both_modes",
       SoundSet,
       0,
       {"@: accepted (plain)", "@: 3 right and 3 wrong phrase lines", dealsBoth[0], dealsBoth[1],
        EvenInBoth}},
      {"click_wrong_cannot_deal",
       Lines({"rA", "wB|b", "wC|c", "wD|d"}),
       1,
       {"@: accepted (plain)", "@: 1 right and 3 wrong phrase lines", dealsBoth[0],
        "@: error: ClickWrong mode cannot deal: This question set has fewer than three right "
        "phrases, so it cannot be drilled in ClickWrong mode.",
        "@: deals every line about evenly in ClickRight mode"}},
      {"click_right_cannot_deal",
       Lines({"rA", "wD|d", "rB", "wE|e", "rC"}),
       1,
       {"@: accepted (plain)", "@: 3 right and 2 wrong phrase lines",
        "@: error: ClickRight mode cannot deal: This question set has fewer than three wrong "
        "phrases, so it cannot be drilled in ClickRight mode.",
        dealsBoth[1], "@: deals every line about evenly in ClickWrong mode"}},
      {"wrong_line_only_after_the_first_26",
       "; comments do not count\n\n" + RightLines(26) + "wLate.|x\n",
       1,
       {NotAccepted, "@: 26 right and 1 wrong phrase lines"}},
      {"empty_file", "", 1, {NotAccepted, "@: 0 right and 0 wrong phrase lines"}},
      {"marker_on_the_last_line",
       Lines({"rA", "wB", ";Global coded file"}),
       1,
       {"@: error: refused: The question file @ cannot be used: its coding marker stands on its "
        "last line, so it has no key line."}},
      {"empty_key_line",
       Lines({";File code scheme 2009-08", "", "abc"}),
       1,
       {"@: error: refused: The question file @ cannot be used: its key line (line 2) is empty."}},
      {"no_such_file", std::nullopt, 2, {"@: error: cannot be read: Cannot open file @"}},
      {"global_coded_with_its_notice",
       "; above the marker\n" + CodedByTool(CodingScheme::Global, "k", SoundSet),
       0,
       {"@: note: on loading, the program shows this notice: This question set is stored in the "
        "older global coded form. It will be decoded while it loads.",
        "@: accepted (coded, global scheme)", "@: 3 right and 3 wrong phrase lines", dealsBoth[0],
        dealsBoth[1], EvenInBoth}},
      {"scheme_2009_08_coded",
       CodedByTool(CodingScheme::FileCode200908, "k", SoundSet),
       0,
       {"@: accepted (coded, 2009-08 scheme)", "@: 3 right and 3 wrong phrase lines", dealsBoth[0],
        dealsBoth[1], EvenInBoth}},
  };
  // dir holds the files under test; scratch is a second folder handed to every run.
  TempDir dir;
  TempDir scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = c.Text ? dir.Write(c.Name, *c.Text) : (dir.Path() / c.Name).string();
    const ToolRun run = RunTool(CheckProgram, {path}, scratch);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(run.Out, Report(c.Report, path));
    EXPECT_EQ(run.Err, "");
  }
  // Lines that are never shown count among the 26; a blank line does not.
  const std::string parked =
      dir.Write("parked", "; a comment\n" + ParkedLines(25) + "\nrA|a\nwB|b\n");
  // --quiet keeps only the error, so the report is the one not-accepted line.
  const ToolRun run = RunTool(CheckProgram, {"--quiet", parked}, scratch);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, Report({NotAccepted}, parked));
}

// The status is the highest any file earns, whatever the order of the files: a refused file raises
// it to 1, a missing one to 2, and any fault in the arguments gives 2.
TEST(CheckTool, ExitStatusIsTheWorstOverAllFilesAndTwoForWrongArguments) {
  TempDir dir;
  const std::string sound = dir.Write("sound", SoundSet);
  const std::string refused = dir.Write("refused", Lines({"rA", "wB", ";Global coded file"}));
  const std::string missing = (dir.Path() / "missing").string();
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
  };
  // Options count wherever they stand among the files, '--' ends them, and a run naming no file,
  // with options or without, is an argument fault.
  const std::vector<Case> cases = {
      {"two_sound_files", {sound, sound}, 0},
      {"sound_then_refused", {sound, refused}, 1},
      {"refused_then_sound", {refused, sound}, 1},
      {"missing_among_others", {sound, missing, refused}, 2},
      {"options_after_files", {sound, "--quiet"}, 0},
      {"double_dash_ends_options", {"--", sound}, 0},
      {"no_file", {}, 2},
      {"only_options", {"--quiet", "--print"}, 2},
      {"unknown_option", {"--loud", sound}, 2},
  };
  TempDir scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RunTool(CheckProgram, c.Args, scratch).Status, c.Status);
  }
  // An unknown option is named on standard error, followed by the usage text and its hint.
  const ToolRun wrong = RunTool(CheckProgram, {"--loud"}, scratch);
  EXPECT_EQ(wrong.Err, "kvt23-check: unknown option --loud\n" + std::string(CheckUsage) +
                           std::string(CheckUsageHint));

  // A file named - is a file like any other, not an option.
  dir.Write("-", SoundSet);
  // Running from the folder lets the bare name '-' reach the file; the old folder is restored at
  // once, before any expectation, so later runs and tests start where they did.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const ToolRun dash = RunTool(CheckProgram, {"-"}, scratch);
  std::filesystem::current_path(before);
  EXPECT_EQ(dash.Status, 0) << dash.Err;
  // The report names the file just as it was given, '-' included.
  EXPECT_TRUE(dash.Out.starts_with("-: accepted (plain)\n")) << dash.Out;

  // A report or phrase list that cannot be written is an error, not a success.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{sound}, std::vector<std::string>{"--print", sound}}) {
    SCOPED_TRACE(args.front());
    // Standard output goes to /dev/full, where every write fails for want of space; both a plain
    // report and a --print list must then end in status 2 and this message.
    const ToolRun full = RunTool(CheckProgram, args, scratch, "/dev/full");
    EXPECT_EQ(full.Status, 2);
    EXPECT_TRUE(full.Err.ends_with("kvt23-check: cannot write to standard output\n")) << full.Err;
  }
}

TEST(CheckTool, FindingsNameTheLinesOfPlainAndCodedFiles) {
  const std::string plain = Lines({
      "; Faults, one per line",  // 1
      "rSound.|fine",            // 2
      "RUpper.|x",               // 3
      " rBlank first.",          // 4
      "wNo reason.",             // 5
      "rBar.|",                  // 6
      "w|no phrase",             // 7
      "rSound.",                 // 8
      "",                        // 9
      "wOK.|x",                  // 10
      "rOK too.",                // 11
      "wAnother.|y",             // 12
  });
  // The warnings of the plain file; a coded file has its lines `offset` further down.
  const auto warnings = [](int offset) {
    // Builds the warning prefix for a plain line number moved down by offset.
    const auto at = [&](int line) { return "@:" + std::to_string(line + offset) + ": warning: "; };
    return std::vector<std::string>{
        at(3) +
            "never shown: it begins with 'R', not with the mark 'r' or 'w' (marks are "
            "lower-case)",
        at(4) + "never shown: it begins with a space, not with the mark 'r' or 'w'",
        at(5) +
            "wrong phrase without an explanation (no '|'): all of the line after the mark "
            "shows as the phrase, and the learner sees \"<no explanation provided by author "
            "of question set>\" in ClickRight mode and \"<The question file author did not "
            "explain the flaw in this.>\" in ClickWrong mode; put a '|' after the phrase and "
            "write after it what is wrong",
        at(6) + "nothing after the '|': the explanation is empty",
        at(7) + "empty phrase: nothing to show after the mark",
        at(8) + "duplicate phrase: the same as on line " + std::to_string(2 + offset),
        // Line 6 follows four lines that are not right.
        at(6) + "in ClickRight mode this line is the answer 4.0 times as often as line " +
            std::to_string(2 + offset) +
            " (in 4 and in 1 of the drill's 9 equally likely starts): lines " +
            std::to_string(3 + offset) + " to " + std::to_string(5 + offset) +
            " just above it are not right phrases; let right and wrong lines take turns",
    };
  };
  TempDir dir;
  TempDir scratch;
  const std::string plainPath = dir.Write("plain.txt", plain);
  struct Case {
    const char* Name;
    const char* Scheme;  // nullptr: the plain file itself
    std::string Above;   // plain lines put above the marker
    int Offset;
    std::string Outcome;
  };
  // The global copy puts the phrase lines two lines further down than the plain file; the 2009-08
  // copy does the same, and its two plain lines above add two more, hence offsets 2 and 4.
  const std::vector<Case> cases = {
      {"plain", nullptr, "", 0, "@: accepted (plain)"},
      {"global", "global", "", 2, "@: accepted (coded, global scheme)"},
      {"scheme_2009_08_below_two_plain_lines", "2009-08", "; coded copy\n;\n", 4,
       "@: accepted (coded, 2009-08 scheme)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string path = plainPath;
    if (c.Scheme != nullptr) {
      // kvt23-code writes the coded file to standard output under the given scheme and key; the
      // check must then find the same faults at the shifted lines.
      const ToolRun coded = RunTool(
          CodeProgram, {"--scheme", c.Scheme, "--key", "Faulty or sound?", plainPath}, scratch);
      ASSERT_EQ(coded.Status, 0) << coded.Err;
      path = dir.Write(std::string(c.Name) + ".txt", c.Above + coded.Out);
    }
    const ToolRun run = RunTool(CheckProgram, {path}, scratch);
    // Warnings and notes leave the status at 0.
    EXPECT_EQ(run.Status, 0);
    std::vector<std::string> expected = {c.Outcome, "@: 4 right and 4 wrong phrase lines",
                                         "@: ClickRight mode can deal problems",
                                         "@: ClickWrong mode can deal problems"};
    for (const std::string& warning : warnings(c.Offset)) expected.push_back(warning);
    // Line 3 is never shown: it is to be mended before any reorder.
    expected.push_back(
        "@: note: mend the lines that are never shown (see the warnings above) and check again: "
        "--reorder would keep them as they are, and they take their place in the dealing");
    // Only the global scheme brings the loading notice, and it comes before every other line of
    // the report.
    if (c.Scheme != nullptr && std::string(c.Scheme) == "global") {
      expected.insert(expected.begin(),
                      "@: note: on loading, the program shows this notice: This question set is "
                      "stored in the older global coded form. It will be decoded while it loads.");
    }
    EXPECT_EQ(run.Out, Report(expected, path));
  }
}

// The slips a new author makes, each in an otherwise sound set, and what the
// check says of each: what the learner will see, and what to do.
TEST(CheckTool, EachUsualSlipGetsAMessageThatSaysWhatToDo) {
  // Every line explained, the marks taking turns.
  const std::vector<std::string> sound = {
      "; Phone calls",                    // 1
      "rHold the line.|Fine.",            // 2
      "wI call you back.|will",           // 3
      "rShe is out.|Fine.",               // 4
      "wHe don't answer.|does",           // 5
      "rWe spoke.|Fine.",                 // 6
      "wShe have gone.|has",              // 7
      "rThanks.|Fine.",                   // 8
      "wI am here since six.|have been",  // 9
  };
  // Replaces lines of the sound set by file line number, counted from 1, so each slip takes one or
  // two edits.
  const auto with = [&](std::initializer_list<std::pair<std::size_t, std::string>> changes) {
    std::vector<std::string> lines = sound;
    for (const auto& [fileLine, text] : changes) lines[fileLine - 1] = text;
    return Lines(lines);
  };
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<std::string> Said;  // lines of the report, each as it stands
  };
  const std::vector<Case> cases = {
      {"sound_set", Lines(sound), {"@: deals every line about evenly in both modes"}},
      {"dash_for_bar_in_a_right_line",
       with({{4, "rShe is out. - Fine."}}),
       {"@:4: note: right phrase without an explanation (no '|'), unlike most right lines of the "
        "file: all of the line after the mark shows as the phrase, and a learner who takes it "
        "for wrong in ClickWrong mode sees \"<There is nothing wrong in this phrase>\"; if the "
        "line holds an explanation (after ' - ', for example), type '|' between the phrase and "
        "the explanation"}},
      {"dash_for_bar_in_a_wrong_line",
       with({{5, "wHe don't answer. - does"}}),
       {"@:5: warning: wrong phrase without an explanation (no '|'): all of the line after the "
        "mark shows as the phrase, and the learner sees \"<no explanation provided by author of "
        "question set>\" in ClickRight mode and \"<The question file author did not explain the "
        "flaw in this.>\" in ClickWrong mode; put a '|' after the phrase and write after it what "
        "is wrong"}},
      {"upper_case_mark",
       with({{6, "RWe spoke.|Fine."}}),
       {"@:6: warning: never shown: it begins with 'R', not with the mark 'r' or 'w' (marks are "
        "lower-case)"}},
      {"curly_apostrophe",
       with({{5, "wHe don\xe2\x80\x99t answer.|does"}}),
       {"@:5: note: kvt23-code cannot code this line: \xe2\x80\x99 (U+2019) at column 8 cannot go "
        "into a coded file, which holds only plain "
        "keyboard characters; type a straight apostrophe (') instead"}},
      {"line_too_long_to_code",
       with({{2, "rHold the line.|" + std::string(250, 'x')}}),
       {"@:2: note: kvt23-code cannot code this line: the line is 266 bytes long; a coded line "
        "holds at most 255: shorten it"}},
      {"two_wrong_lines_in_a_row",
       with({{6, "wWe spoke.|spoken"}, {7, "rShe has gone.|Fine."}}),
       {"@:7: warning: in ClickRight mode this line is the answer 3.0 times as often as line 2 "
        "(in 3 and in 1 of the drill's 7 equally likely starts): lines 5 and 6 just above it are "
        "not right phrases; let right and wrong "
        "lines take turns",
        "@: note: kvt23-check --reorder NEWFILE @ writes a copy whose order deals every line "
        "about evenly"}},
      {"uneven_with_a_line_never_shown",
       with({{4, "RShe is out.|Fine."}}),
       {"@: note: mend the lines that are never shown (see the warnings above) and check again: "
        "--reorder would keep them as they are, and they take their place in the dealing"}},
  };
  TempDir dir;
  TempDir scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.Write(c.Name, c.Text);
    const ToolRun run = RunTool(CheckProgram, {path}, scratch);
    // None of these slips raises the status above 0.
    EXPECT_EQ(run.Status, 0);
    // Each expected line must appear somewhere in the report, which may hold other lines too.
    for (const std::string& said : c.Said) {
      EXPECT_NE(run.Out.find(Report({said}, path)), std::string::npos) << said << "\n" << run.Out;
    }
  }
}

// A file with warnings only and one whose ClickWrong mode cannot deal show that --quiet drops
// warnings yet keeps errors and their status.
TEST(CheckTool, QuietReportsErrorsOnly) {
  TempDir dir;
  TempDir scratch;
  const std::string warned = dir.Write("warned", SoundSet + "RNever shown.\nwNo reason.\n");
  const std::string short_ = dir.Write("short", Lines({"rA", "wB|b", "wC|c", "wD|d"}));

  const ToolRun verbose = RunTool(CheckProgram, {warned}, scratch);
  EXPECT_NE(verbose.Out.find("warning"), std::string::npos);
  const ToolRun quietWarned = RunTool(CheckProgram, {"--quiet", warned}, scratch);
  EXPECT_EQ(quietWarned.Status, 0);
  EXPECT_EQ(quietWarned.Out, "");

  // Checked together, only the second file's error is printed, and it sets the status to 1.
  const ToolRun quietBoth = RunTool(CheckProgram, {"--quiet", warned, short_}, scratch);
  EXPECT_EQ(quietBoth.Status, 1);
  EXPECT_EQ(quietBoth.Out,
            Report({"@: error: ClickWrong mode cannot deal: This question set has fewer than "
                    "three right phrases, so it cannot be drilled in ClickWrong mode."},
                   short_));
  EXPECT_EQ(quietBoth.Err, "");
}

TEST(CheckTool, PrintWritesThePhraseListByteForByte) {
  // The input mixes line ends (CR LF, a lone CR, LF), a NUL byte, blank and whitespace-only lines,
  // a 5001-byte line and bytes that are not UTF-8; counting the lone CR as a line end makes the
  // non-UTF-8 line the tenth file line, where the warning points.
  const std::string text = "; head\r\nrCR LF|x\r\nwLone CR|y\rw" + std::string("Nul\0byte|z", 10) +
                           "\n\n  \t\nr" + std::string(5000, 'a') +
                           "\nrThird\nrFourth\nw\xe9t\xe9|w\n";
  // The list keeps every byte of each phrase line, NUL included, ends each with LF, drops the
  // comment and the blank lines, and cuts the long line to 'r' plus 4095 a's, 4096 bytes in all.
  const std::string expected = "rCR LF|x\nwLone CR|y\nw" + std::string("Nul\0byte|z", 10) + "\nr" +
                               std::string(4095, 'a') + "\nrThird\nrFourth\nw\xe9t\xe9|w\n";
  TempDir dir;
  TempDir scratch;
  const std::string path = dir.Write("mixed", text);
  const ToolRun run = RunTool(CheckProgram, {"--print", path}, scratch);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, expected);
  // The report goes to standard error instead.
  EXPECT_NE(run.Err.find(path + ": accepted (plain)\n"), std::string::npos);
  EXPECT_NE(
      run.Err.find(path + ":10: warning: not valid UTF-8: it will show as Windows-1252 text\n"),
      std::string::npos);

  // --quiet leaves the list unchanged and empties standard error.
  const ToolRun quiet = RunTool(CheckProgram, {"--print", "--quiet", path}, scratch);
  EXPECT_EQ(quiet.Out, expected);
  EXPECT_EQ(quiet.Err, "");

  // A file that is not accepted still shows the list it left; a refused one shows none.
  const std::string late = dir.Write("late", RightLines(26) + "wLate.|x\n");
  EXPECT_EQ(RunTool(CheckProgram, {"--print", late}, scratch).Out, RightLines(26) + "wLate.|x\n");
  const std::string refused = dir.Write("refused", Lines({"rA", "wB", ";Global coded file"}));
  // The refused file prints nothing yet sets the status to 1; the later file's list still follows
  // in full.
  const ToolRun none = RunTool(CheckProgram, {"--print", refused, path}, scratch);
  EXPECT_EQ(none.Status, 1);
  EXPECT_EQ(none.Out, expected);
}

// With --print, standard output carries phrase lines only: the reorder's
// report and its errors go to standard error with the rest of the report.
TEST(CheckTool, PrintKeepsTheReordersReportOffThePhraseLines) {
  TempDir dir;
  TempDir scratch;
  const std::string plain = dir.Write("plain", SoundSet);
  const std::string copy = (dir.Path() / "copy").string();
  // Standard output must match the list --print gives for the written copy, and the line saying
  // where the copy went goes to standard error.
  const ToolRun written = RunTool(CheckProgram, {"--print", "--reorder", copy, plain}, scratch);
  EXPECT_EQ(written.Status, 0);
  EXPECT_EQ(written.Out, RunTool(CheckProgram, {"--print", "--quiet", copy}, scratch).Out);
  EXPECT_NE(written.Err.find(plain + ": reordered copy written to " + copy + "\n"),
            std::string::npos)
      << written.Err;

  struct Case {
    const char* Name;
    std::string File;
    int Status;
    std::string Error;
  };
  // A missing file cannot be read (status 2); a coded one cannot be reordered (status 1).
  const std::vector<Case> cases = {
      {"cannot_be_read", (dir.Path() / "missing").string(), 2, ": error: cannot be read: "},
      {"cannot_be_reordered",
       dir.Write("coded", CodedByTool(CodingScheme::FileCode200908, "key", SoundSet)), 1,
       ": error: cannot be reordered: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const bool print : {false, true}) {
      // The copy's target is named after the case, inside the folder.
      std::vector<std::string> args = {"--reorder", (dir.Path() / c.Name).string(), c.File};
      if (print) args.insert(args.begin(), "--print");
      const ToolRun run = RunTool(CheckProgram, args, scratch);
      EXPECT_EQ(run.Status, c.Status);
      // Without --print the error leads standard output; with it, the error leads standard error,
      // and the other stream stays empty either way.
      EXPECT_TRUE((print ? run.Err : run.Out).starts_with(c.File + c.Error)) << run.Out << run.Err;
      EXPECT_EQ(print ? run.Out : run.Err, "");
    }
  }
}

// A phrase in two of the files checked together is a warning on the later
// file's line; it leaves the exit status alone and --quiet leaves it out.
TEST(CheckTool, NamesAPhraseThatStandsInTwoFilesWithoutChangingTheStatus) {
  TempDir dir;
  TempDir scratch;
  const std::string first = dir.Write("first", SoundSet);
  const std::string second =
      dir.Write("second", Lines({"rX|x", "wY|y", "rZ|z", "wD|other", "rW", "wV|v"}));
  const ToolRun both = RunTool(CheckProgram, {first, second}, scratch);
  EXPECT_EQ(both.Status, 0);
  EXPECT_TRUE(
      both.Out.ends_with(second + ":4: warning: the phrase \"D\" stands also in " + first + ":2\n"))
      << both.Out;
  // The first and the last match are the same, so the repeat is named once only.
  EXPECT_EQ(both.Out.find("stands also"), both.Out.rfind("stands also"));
  EXPECT_EQ(RunTool(CheckProgram, {"--quiet", first, second}, scratch).Out, "");
  // Checked alone, the second file has nothing to repeat.
  EXPECT_EQ(RunTool(CheckProgram, {second}, scratch).Out.find("stands also"), std::string::npos);
}

TEST(CheckTool, OddsTableGivesEachLinesChanceAndBalanceWarningsLeaveTheStatusAlone) {
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<std::string> Errors;  // what --quiet keeps besides the table
    std::vector<std::string> Warnings;
    std::vector<std::string> Table;
  };
  const std::vector<Case> cases = {
      // Kept lines 0..6; the walk starts at 1..6. In ClickRight mode line 9
      // stops every walk before it wraps round to line 2, and line 7 takes the
      // four starts after line 2; in ClickWrong mode line 8 takes three.
      {"both_modes",
       Lines({"; head", "rA", "wB|b", ";", "wC|c", "xParked", "rD", "wE|e", "rF"}),
       {},
       {"@:6: warning: never shown: it begins with 'x', not with the mark 'r' or 'w'",
        "@:2: warning: never the answer in ClickRight mode: the last phrase line is right too, "
        "and the drill's search for the answer stops there before it goes round to this first "
        "line; end the set with a wrong line, or let --reorder write an evenly dealt copy",
        "@:8: warning: in ClickWrong mode this line is the answer 3.0 times as often as line 5 "
        "(in 3 and in 1 of the drill's 6 equally likely starts): lines 6 and 7 just above it are "
        "not wrong phrases; let right and wrong "
        "lines take turns"},
       {"@: how often each phrase line is the answer, out of 6 equally likely starts",
        "line  mark  ClickRight        ClickWrong",  //
        "   2  r     0 in 6 (0.00%)    -",           //
        "   3  w     -                 2 in 6 (33.33%)",
        "   5  w     -                 1 in 6 (16.67%)",
        "   6  -     -                 -",  //
        "   7  r     4 in 6 (66.67%)   -",  //
        "   8  w     -                 3 in 6 (50.00%)", "   9  r     2 in 6 (33.33%)   -"}},
      // ClickWrong mode cannot deal, so it shows no chances.
      {"one_right_line",
       Lines({"wA|a", "wB|b", "rC", "wD|d"}),
       {"@: error: ClickWrong mode cannot deal: This question set has fewer than three right "
        "phrases, so it cannot be drilled in ClickWrong mode."},
       {},
       {"@: how often each phrase line is the answer, out of 3 equally likely starts",
        "line  mark  ClickRight        ClickWrong",  //
        "   1  w     -                 -",           //
        "   2  w     -                 -",           //
        "   3  r     3 in 3 (100.00%)  -",           //
        "   4  w     -                 -"}},
  };
  TempDir dir;
  TempDir scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.Write(c.Name, c.Text);
    // With --quiet only errors and the table remain, errors first.
    const ToolRun quiet = RunTool(CheckProgram, {"--quiet", "--odds", path}, scratch);
    EXPECT_EQ(quiet.Out, Report(c.Errors, path) + Report(c.Table, path));
    const ToolRun full = RunTool(CheckProgram, {"--odds", path}, scratch);
    // Warnings do not change the status that errors set.
    EXPECT_EQ(full.Status, quiet.Status);
    for (const std::string& warning : c.Warnings) {
      EXPECT_NE(full.Out.find(Report({warning}, path)), std::string::npos) << warning;
    }
    // Without --quiet the table still comes last in the report.
    EXPECT_TRUE(full.Out.ends_with(Report(c.Table, path)));
  }
  // Warnings about dealing alone leave the status at 0.
  EXPECT_EQ(RunTool(CheckProgram, {dir.Path() / "both_modes"}, scratch).Status, 0);

  // An exact half of a hundredth goes to the even one: 1 in 32 is 3.125%, 3
  // in 32 is 9.375%.
  std::vector<std::string> halves(33, "wW|w");
  halves[1] = "rA";
  halves[4] = "rB";
  halves[32] = "rC";
  const std::string table =
      RunTool(CheckProgram, {"--odds", dir.Write("halves", Lines(halves))}, scratch).Out;
  EXPECT_NE(table.find("\n   2  r     1 in 32 (3.12%)"), std::string::npos) << table;
  EXPECT_NE(table.find("\n   5  r     3 in 32 (9.38%)"), std::string::npos) << table;
}

TEST(CheckTool, AFileSavedAsUtf16IsNamedOnceAsSuch) {
  const std::string set = "; A set\r\n" + SoundSet;
  TempDir dir;
  TempDir scratch;
  for (const bool bigEndian : {false, true}) {
    for (const bool byteOrderMark : {false, true}) {
      SCOPED_TRACE(std::string(bigEndian ? "big" : "little") + "-endian" +
                   (byteOrderMark ? " with" : " without") + " a byte-order mark");
      // All four byte orders and mark choices are written over the same file in turn.
      const std::string path = dir.Write("set", Utf16(set, bigEndian, byteOrderMark));
      const ToolRun run = RunTool(CheckProgram, {path}, scratch);
      EXPECT_EQ(run.Status, 1);
      const std::string named = Report(
          {"@: error: the file is saved as UTF-16 (what some editors call \"Unicode\"), which "
           "the drill cannot read; save it as UTF-8 without a byte-order mark"},
          path);
      EXPECT_NE(run.Out.find(named), std::string::npos) << run.Out;
      // No later text names UTF-16 again and no warning appears, so the encoding fault is not
      // followed by the faults it brings about.
      EXPECT_EQ(run.Out.find("UTF-16", run.Out.find(named) + named.size()), std::string::npos);
      EXPECT_EQ(run.Out.find("warning"), std::string::npos) << run.Out;
      // No line begins with a mark, so the both-marks check fails too; the
      // encoding is the one error named.
      EXPECT_EQ(RunTool(CheckProgram, {"--quiet", path}, scratch).Out, named);
    }
  }
}

TEST(CheckTool, HelpAndVersion) {
  TempDir scratch;
  const ToolRun version = RunTool(CheckProgram, {"--version"}, scratch);
  EXPECT_EQ(version.Status, 0);
  // The release number, as the package and the manual pages give it.
  EXPECT_EQ(version.Out, std::string("kvt23-check ") + kvt23::ReleaseNumber + "\n");
  // The version output must not contain VersionText.
  EXPECT_EQ(version.Out.find(kvt23::VersionText), std::string::npos);
  const ToolRun help = RunTool(CheckProgram, {"--help"}, scratch);
  EXPECT_EQ(help.Status, 0);
  // Help goes to standard output with status 0, starting with the usage text and naming --print.
  EXPECT_TRUE(help.Out.starts_with(CheckUsage));
  EXPECT_NE(help.Out.find("--print"), std::string::npos);
}

// The bundled coded set is a faithful copy of the bundled plain set.
TEST(CheckTool, BundledCodedSetDealsFromTheSameListAsThePlainSet) {
  TempDir scratch;
  const std::string plain = KVT23_SOURCE_DIR "/data/Kvt23Q1d.TXT";
  // Both bundled sets are read from the source tree's data folder; the coded one must print the
  // very same phrase list as the plain one.
  const std::string coded = KVT23_SOURCE_DIR "/data/Kvt23Q2c.TXT";
  const ToolRun plainRun = RunTool(CheckProgram, {"--print", plain}, scratch);
  const ToolRun codedRun = RunTool(CheckProgram, {"--print", coded}, scratch);
  EXPECT_EQ(plainRun.Status, 0);
  EXPECT_EQ(codedRun.Status, 0);
  // More than 100 printed lines shows that a real list came out, not two empty ones that would
  // match.
  EXPECT_GT(std::count(plainRun.Out.begin(), plainRun.Out.end(), '\n'), 100);
  EXPECT_EQ(codedRun.Out, plainRun.Out);
  // With --print the report goes to standard error, where the coded set must be named as 2009-08
  // coded.
  EXPECT_NE(codedRun.Err.find(coded + ": accepted (coded, 2009-08 scheme)\n"), std::string::npos);
}

// Every set that comes with the program plays as its author meant: accepted,
// both modes can deal, and not one warning.
TEST(CheckTool, EveryBundledSetPassesWithoutAWarning) {
  TempDir scratch;
  int sets = 0;
  // Every entry of the data folder is checked, each with status 0, no warning and nothing on
  // standard error.
  for (const auto& entry : std::filesystem::directory_iterator(KVT23_SOURCE_DIR "/data")) {
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    const ToolRun run = RunTool(CheckProgram, {path}, scratch);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.find("warning"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Err, "");
    ++sets;
  }
  // At least 11 entries, so an empty or wrong folder cannot pass.
  EXPECT_GE(sets, 11);
}
