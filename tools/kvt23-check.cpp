// kvt23-check: loads question files exactly as a round of the drill does and
// reports whether each is accepted, what each mode can deal, the lines that
// will not play as their author meant and how evenly each line is dealt; and
// writes a copy of a set in an evenly dealt order.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BalancedOrder.h"
#include "CodedFiles.h"
#include "DealingOdds.h"
#include "LoaderTexts.h"
#include "LoadingSteps.h"
#include "PhraseList.h"
#include "Problem.h"
#include "QuestionCheck.h"
#include "ToolMain.h"
#include "kvt23/Version.h"

namespace {

// Printed after every argument error and before the help text. It must end with a newline, because
// ToolUsageError writes its "Run ... --help" line straight after it.
constexpr std::string_view Usage =
    "Usage: kvt23-check [--print] [--quiet] [--odds] FILE...\n"
    "  or:  kvt23-check --reorder NEWFILE [--print] [--quiet] [--odds] FILE\n";

// --help prints this after Usage and a blank line. The numbers it gives for limits are pinned by
// the static_asserts below, so changing one of those constants stops the build until this text is
// changed to match.
constexpr std::string_view Help =
    "Loads each question FILE exactly as the drill does when a round starts, plain\n"
    "and coded files alike, and reports: whether the drill accepts it, or why not;\n"
    "how many right and wrong phrase lines (lines beginning with 'r' or 'w') it\n"
    "has; whether ClickRight mode and ClickWrong mode can deal problems from it;\n"
    "the lines that will not play as meant; and how evenly the drill deals its\n"
    "lines as the answer. A finding about a file names the file and, where the\n"
    "finding is about one line, that line's number in the file. A FILE named - is a\n"
    "file of that name, not standard input.\n"
    "\n"
    "A comment line begins with ';'; bytes with codes 0 to 32 (spaces, tabs and\n"
    "control characters) may stand before it. A blank line holds nothing but such\n"
    "bytes. The drill reads only the first 4096 bytes of a line (about 4,000\n"
    "letters, fewer if accented) and ignores the rest, a '|' there too; so does the\n"
    "check.\n"
    "\n"
    "The order of the lines matters: a line that comes after several lines without\n"
    "its mark comes up more often than the others, and the first phrase line may\n"
    "never come up. The check warns of this, and --reorder writes a copy in a\n"
    "better order.\n"
    "\n"
    "Errors:\n"
    "  cannot be read     The file cannot be opened, is a folder or a device, or is\n"
    "                     too large for the drill: over 256 MiB, too many lines, or\n"
    "                     more than the memory left on the machine holds (the error\n"
    "                     then reads \"cannot be read: Text exceeds memo capacity\",\n"
    "                     as the drill says it). If memory runs out later, while\n"
    "                     the file is checked, the error reads \"cannot be checked:\n"
    "                     out of memory\".\n"
    "  refused            A coded file that cannot be decoded: its marker line\n"
    "                     stands on its last line, its key line is empty, or a\n"
    "                     coded line is longer than 255 characters, not counting\n"
    "                     the shift character that leads each line of the 2009-08\n"
    "                     scheme.\n"
    "  the program would end\n"
    "                     The program's own decoding table is damaged, so the drill\n"
    "                     would stop on loading any coded file. The file is not at\n"
    "                     fault: install kvt23 again.\n"
    "  not accepted       Among its first 26 lines that are not comments or blank\n"
    "                     (in a coded file, once the marker and key lines are taken\n"
    "                     out), there is no 'r' line or no 'w' line. Lines that are\n"
    "                     never shown count among the 26.\n"
    "  ClickRight mode cannot deal, ClickWrong mode cannot deal\n"
    "                     ClickRight mode needs at least 1 right and 3 wrong lines;\n"
    "                     ClickWrong mode at least 1 wrong and 3 right lines.\n"
    "  the file is saved as UTF-16\n"
    "                     The file was saved as UTF-16 (what some editors call\n"
    "                     \"Unicode\"). This error is given once, and no warnings\n"
    "                     about single lines follow. Save the file as UTF-8\n"
    "                     without a byte-order mark.\n"
    "  cannot be reordered\n"
    "                     --reorder refuses the file: it is coded, saved as\n"
    "                     UTF-16, or has no right or no wrong phrase line.\n"
    "\n"
    "Warnings:\n"
    "  never shown        A line that is not a comment or blank begins with neither\n"
    "                     a lower-case 'r' nor a lower-case 'w' (it begins with an\n"
    "                     upper-case R or W, a blank or any other character). When\n"
    "                     it begins with a UTF-8 byte-order mark, which some\n"
    "                     editors put at the start of a file, the warning says\n"
    "                     so: save the file as UTF-8 without one.\n"
    "  empty phrase       Nothing, or only blanks, between the mark and the '|' or\n"
    "                     the end of the line.\n"
    "  the explanation is empty\n"
    "                     Nothing, or only blanks, after the '|'.\n"
    "  wrong phrase without an explanation\n"
    "                     A 'w' line with no '|': all of the line after the mark\n"
    "                     shows as the phrase. The warning quotes what the\n"
    "                     learner sees in place of an explanation in each mode.\n"
    "  duplicate phrase   The phrase of an earlier line again, whatever the marks.\n"
    "                     A line's phrase is its text after the mark, up to the\n"
    "                     first '|', without the blanks around it.\n"
    "  not valid UTF-8    The line will be shown as Windows-1252 text.\n"
    "  a second '|'       The player sees it as part of the explanation.\n"
    "  the phrase is N characters long, the explanation is N characters long\n"
    "                     The phrase is longer than 80 characters, or the\n"
    "                     explanation longer than 90: about as much as the window\n"
    "                     has room for. In a line that is not valid UTF-8, each\n"
    "                     byte counts as a character.\n"
    "  never the answer   In the mode named, the first line that is not a comment\n"
    "                     or blank is never the answer, because the last such line\n"
    "                     has the same mark: end the set with a line of the other\n"
    "                     mark, or use --reorder.\n"
    "  this line is the answer N times as often as line M\n"
    "                     In the mode named, the most frequent answer comes up\n"
    "                     more than twice as often as the least frequent of the\n"
    "                     lines that come up at all; one warning per mode, on the\n"
    "                     most frequent line. It names the cause, the lines just\n"
    "                     above that line that lack the mode's mark, and what to\n"
    "                     do: let right and wrong lines take turns. A note after\n"
    "                     these warnings points to --reorder when the copy it\n"
    "                     writes would deal evenly; when the file has lines that\n"
    "                     are never shown, it asks to mend those first instead,\n"
    "                     as the copy would keep them. When no line of an\n"
    "                     accepted file is dealt unevenly, the report says in\n"
    "                     one line that the file deals every line about evenly.\n"
    "  the phrase \"P\" stands also in FILE:LINE\n"
    "                     Given several files: the phrase stands in an earlier\n"
    "                     file too. The warning is on the later file's line.\n"
    "  N phrases are left out of the check across files\n"
    "                     The checker holds 699050 phrases for the check across\n"
    "                     files; the phrases past them are still compared with\n"
    "                     those held, but not with one another.\n"
    "  the copy puts lines N of FILE below another heading\n"
    "                     Given by --reorder: no order found that keeps every\n"
    "                     phrase line below its own heading deals as evenly as\n"
    "                     the copy. The warning names the lines in FILE and in\n"
    "                     the copy, up to 10 of each; move those lines back, or\n"
    "                     the headings, by hand if the sections matter more.\n"
    "  no order deals every line evenly while the right lines and the wrong lines\n"
    "  each keep their order\n"
    "                     Given by --reorder: the copy has the most even of the\n"
    "                     orders it may choose (see --reorder). The numbers of\n"
    "                     right and wrong lines, or lines that are never shown\n"
    "                     (which move with the line below them), make an even\n"
    "                     order impossible. For a set too large to try every\n"
    "                     order, the warning says instead that no order tried\n"
    "                     deals every line evenly, and the copy has the most even\n"
    "                     order tried.\n"
    "\n"
    "Notes:\n"
    "  right phrase without an explanation\n"
    "                     An 'r' line with no '|' in a file where most 'r' lines\n"
    "                     have one: often a slip, such as \" - \" typed for '|',\n"
    "                     which shows the explanation as part of the phrase.\n"
    "  kvt23-code cannot code this line\n"
    "                     In a plain file, a line that is not a comment or blank\n"
    "                     holds a character outside printable ASCII (the note\n"
    "                     names it, and what to type instead where there is a\n"
    "                     plain form) or is longer than 255 bytes, so kvt23-code\n"
    "                     refuses it. kvt23-code refuses comment lines on the same\n"
    "                     grounds; the check does not look at those.\n"
    "  on loading, the program shows this notice\n"
    "                     A file in the global scheme: the note quotes the notice\n"
    "                     the drill shows before it decodes the file.\n"
    "  deals the very same lines as FILE\n"
    "                     Given several files: this file deals the very same\n"
    "                     lines, in the same order, as an earlier one (a set and\n"
    "                     its coded copy), so its phrases are not compared across\n"
    "                     files again (the earlier file's have been), and it gets\n"
    "                     no \"stands also in\" warnings. Its own warnings are still\n"
    "                     given.\n"
    "\n"
    "Exit status:\n"
    "  0  Every file is accepted and both modes can deal from it (with --reorder:\n"
    "     the copy is written and accepted, and both modes can deal from it).\n"
    "  1  A file is refused, is saved as UTF-16, is not accepted, a mode cannot\n"
    "     deal from it, or the program would end on loading it; or --reorder\n"
    "     refuses the file.\n"
    "  2  A file cannot be read or written, NEWFILE exists already, or the\n"
    "     arguments are wrong.\n"
    "Given several files, the exit status is the highest of theirs. Warnings and\n"
    "notes do not change it.\n"
    "\n"
    "Options:\n"
    "  --print            Write the list the drill deals from to standard output,\n"
    "                     and nothing else: every line that is not a comment or\n"
    "                     blank (lines never shown too), as the drill holds it,\n"
    "                     each ended by LF; with --reorder, the copy's list. The\n"
    "                     report, the --odds table and the lines --reorder prints\n"
    "                     about the copy then go to standard error. Given several\n"
    "                     files, their lists follow one another.\n"
    "  --odds             After the report on each file, print a table with one row\n"
    "                     per line that is not a comment or blank: its line\n"
    "                     number in the file, its mark ('r', 'w', or '-' for a\n"
    "                     line that is never shown), and its chance of being the\n"
    "                     answer in ClickRight mode and in ClickWrong mode, as\n"
    "                     \"k in n\" (the line is picked from k of the drill's n\n"
    "                     equally likely starts) and as a percentage. The chances\n"
    "                     are worked out exactly from the way the drill deals, not\n"
    "                     by sampling. A line without the mark the mode asks for,\n"
    "                     and every line of a mode that cannot deal, shows '-'. A\n"
    "                     file that is not accepted only because its first 26\n"
    "                     lines that are not comments or blank lack one of the\n"
    "                     marks still gets its table, which says so.\n"
    "  --reorder NEWFILE  Write a copy of the plain question FILE to NEWFILE,\n"
    "                     which must not exist yet (no file is ever overwritten,\n"
    "                     and FILE itself is never written), then check the copy\n"
    "                     as above. What is kept: the right lines keep their order\n"
    "                     from FILE, and so do the wrong ones; the copy only\n"
    "                     chooses how the two kinds take turns. The comment and\n"
    "                     blank lines above the first line that is not a comment\n"
    "                     or blank (a phrase line or one never shown) stay at the\n"
    "                     top; every other comment or blank line, and every line\n"
    "                     that is never shown, moves with the phrase line below\n"
    "                     it; whatever follows the last phrase line stays at the\n"
    "                     end. Headings: a comment line below the top ones opens a\n"
    "                     section, up to the next such comment. Among the orders\n"
    "                     that deal evenly, the copy takes one that keeps every\n"
    "                     phrase line below its own heading: each section keeps\n"
    "                     its lines, and the line below the heading stays first.\n"
    "                     When no such order is even, the copy has the most even\n"
    "                     order as below, and a warning names the phrase lines it\n"
    "                     puts below another heading. A file without headings\n"
    "                     gets the most even order.\n"
    "                     How the order is chosen: for each mode that can deal,\n"
    "                     take the chance of the line that comes up most often\n"
    "                     divided by that of the line that comes up least often.\n"
    "                     The copy makes this figure as small as it can be in the\n"
    "                     worse mode, then in the other, among the orders with\n"
    "                     both marks among the first 26 lines that are not\n"
    "                     comments or blank. The copy is even, and its check gives\n"
    "                     no warning about dealing, when the figure is at most 2\n"
    "                     in both modes. A set too large for every order to be\n"
    "                     tried gets the most even order tried. A file whose own\n"
    "                     order is already the most even keeps it, and the same\n"
    "                     FILE always gives the same copy. How lines are copied:\n"
    "                     byte for byte, each line, the last one too, ended as the\n"
    "                     first line of FILE ends (LF, CR LF or CR). A UTF-8\n"
    "                     byte-order mark at the start of FILE is left out of the\n"
    "                     copy, with a note; a phrase line that the byte-order\n"
    "                     mark hid is then shown in the copy. A coded file is\n"
    "                     refused: reorder the plain set and code the copy again\n"
    "                     with kvt23-code.\n"
    "  --quiet            Report errors only. The --print lines and the --odds\n"
    "                     table are still written.\n"
    "  --help             Show the help and exit.\n"
    "  --version          Show the release number and exit.\n"
    "  --                 End the options, for a FILE whose name begins with a dash.\n";

// Each assert ties a figure stated in Help to the constant the checker really uses. If the
// constant changes, the build fails here, so the help and the manual page cannot quietly drift
// from the code.
static_assert(kvt23::PhrasesAcrossFiles::MaxPhrases == 699050,
              "--help, and so the manual page, gives this number");
static_assert(kvt23::PhraseList::MaxReadLength == 4096, "--help gives this number");
static_assert(kvt23::PhraseList::Capacity == 256ull * 1024 * 1024, "--help gives this size");
static_assert(kvt23::MaxCodedLineLength == 255, "--help gives this number");
static_assert(kvt23::MarkCheckLines == 26, "--help gives this number");
static_assert(kvt23::PhraseRoom == 80 && kvt23::ExplanationRoom == 90,
              "--help gives these numbers");
static_assert(kvt23::DistractorCount == 3, "--help gives the lines a mode needs");
static_assert(kvt23::EvenSpread == 2, "--help gives the spread of even dealing");
static_assert(kvt23::loadertexts::CapacityError == "Text exceeds memo capacity",
              "--help quotes this error");

// "line 5", "lines 5 and 9", "lines 5, 9, 12 and 3 more": the first few of
// `lines`.
std::string LinesText(const std::vector<std::uint32_t>& lines) {
  // At most ten numbers are written out, which is the "up to 10 of each" that Help promises for
  // the heading warning.
  constexpr std::size_t Named = 10;
  // The singular is chosen only for exactly one entry.
  std::string text = lines.size() == 1 ? "line " : "lines ";
  const std::size_t shown = std::min(lines.size(), Named);
  for (std::size_t k = 0; k < shown; ++k) {
    if (k > 0) text += k + 1 == lines.size() ? " and " : ", ";
    text += std::to_string(lines[k]);
  }
  // Counts what the ten named ones left out: 11 entries end in "and 1 more".
  if (lines.size() > shown) text += " and " + std::to_string(lines.size() - shown) + " more";
  return text;
}

// The warning that the copy at `out` puts lines of `path` below other headings.
std::string MovedLinesText(const kvt23::BalancedCopy& copy, const std::string& path,
                           const std::string& out) {
  // The singular or plural wording ("it is", "the line") follows the number of lines in FILE. The
  // copy's line numbers are joined in the same sentence by LinesText.
  const bool one = copy.MovedAcrossHeadings.size() == 1;
  // The sentence names the lines by their numbers in FILE and, in brackets, by their numbers in
  // the copy at `out`. This lets the user find them in either file before moving them back.
  return "the copy puts " + LinesText(copy.MovedAcrossHeadings) + " of " + path +
         " below another heading (" + (one ? "it is " : "they are ") +
         LinesText(copy.MovedToCopyLines) + " of " + out +
         "), because no order found that keeps every phrase line below its own heading deals as"
         " evenly; if the sections matter more, move " +
         (one ? "the line" : "those lines") + " back by hand";
}

// What may let an even order be found, as ": ..." after the warning that
// none is; empty when the set shows nothing to mend.
std::string WhatEvensTheSet(const kvt23::PhraseList& file) {
  // Counts the lines by kind. A right mark is tested before a wrong one, and a line with neither
  // mark that is not a comment or blank counts as never shown.
  std::int64_t rights = 0, wrongs = 0, neverShown = 0;
  for (std::int64_t i = 0; i < file.Count(); ++i) {
    const std::string_view line = file.Get(i);
    if (kvt23::HasMark(line, kvt23::RightMark)) {
      ++rights;
    } else if (kvt23::HasMark(line, kvt23::WrongMark)) {
      ++wrongs;
    } else if (!kvt23::IsCommentOrBlank(line)) {
      ++neverShown;
    }
  }
  std::string steps;
  // Lines that are never shown are named first, because the copy keeps them and they move with the
  // line below them.
  if (neverShown > 0) steps = "mend the lines that are never shown";
  // Unequal counts suggest adding lines of the scarcer kind. 5 right and 8 wrong lines give "add
  // right lines".
  if (rights != wrongs) {
    steps += steps.empty() ? "add " : ", or add ";
    steps += rights < wrongs ? "right lines" : "wrong lines";
  }
  // Equal counts with nothing unshown give no advice, and the warning then ends at "the most even
  // one".
  if (steps.empty()) return steps;
  // A comma is added before " and reorder again" only when two steps were joined by ", or". For
  // example, 5 right, 8 wrong and 1 unshown line give ": mend the lines that are never shown, or
  // add right lines, and reorder again". Only 8 right and 5 wrong give ": add wrong lines and
  // reorder again".
  return ": " + steps + (steps.find(", or") != std::string::npos ? "," : "") + " and reorder again";
}

// Why --reorder refuses a new file's name.
std::string ExistsAlready(const std::string& path) {
  // Used both by the early existence test in WriteReorderedCopy and by WriteNewFile when the
  // create fails with EEXIST, so both cases read the same.
  return path + " exists already; --reorder writes only a new file";
}

// Fixes the tool name and usage text for every argument error; the status it returns is always 2.
int UsageError(const std::string& why) { return kvt23::ToolUsageError("kvt23-check", Usage, why); }

// Creates `path`, which must not exist, and writes to it what `fill` gives
// its writer. Gives the reason when it cannot; a file it created but could
// not fill is removed.
template <typename Fill>
std::optional<std::string> WriteNewFile(const std::string& path, const Fill& fill) {
  // The "x" mode makes the create fail if the file already exists, so the existence test and the
  // creation are one step. A file made after the earlier check is still not overwritten. Binary
  // mode writes the bytes as given, with no translation of line ends.
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (file == nullptr) {
    // An existing file gets the same wording as the earlier test. Any other failure is reported
    // with the system's reason.
    if (errno == EEXIST) return ExistsAlready(path);
    return "cannot create " + path + ": " + std::strerror(errno);
  }
  // Once one write falls short, `written` stays false, and the && skips every later fwrite.
  bool written = true;
  // `fill` receives a std::function writer. Each call appends one piece of bytes to the new file.
  fill(std::function<void(std::string_view)>([&](std::string_view bytes) {
    written = written && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }));
  // fclose is checked as well, since buffered bytes may fail only when they are flushed. On either
  // failure the partly written file is passed to std::remove.
  if (std::fclose(file) != 0 || !written) {
    std::remove(path.c_str());
    return "cannot write " + path;
  }
  return std::nullopt;
}

// Writes the reordered copy of `path` to `out`, its report lines to `report`;
// gives the exit status when that fails, nullopt when the copy stands ready
// to be checked.
std::optional<int> WriteReorderedCopy(const std::string& path, const std::string& out, bool quiet,
                                      std::ostream& report) {
  const auto say = [&](kvt23::Severity level, std::string_view text) {
    report << kvt23::MakeReportLine(level, path, 0, text).Text << '\n';
  };
  std::error_code ignored;
  // symlink_status makes a dangling link named `out` count as existing too, so no link is followed
  // into a write. This test gives its message before FILE is even loaded.
  if (std::filesystem::exists(std::filesystem::symlink_status(out, ignored))) {
    std::cerr << "kvt23-check: " << ExistsAlready(out) << '\n';
    return 2;
  }
  // The file and the plan of its copy stay within the checker's budget; a
  // file too large for that is refused before the plan is made.
  kvt23::PhraseList file;
  // The file is loaded under the checker's budget, with room reserved per line for the plan. A
  // file too large is refused here with status 2, before any plan is made.
  if (auto error = file.Load(path, {.ReservedBytesPerLine = kvt23::ReorderBytesPerLine,
                                    .Budget = kvt23::CheckBudget})) {
    say(kvt23::Severity::Error, "cannot be read: " + *error);
    return 2;
  }
  // The plan is made before anything is created, so a refused file leaves no new file behind.
  const kvt23::BalancedCopy copy = kvt23::PlanBalancedCopy(file);
  // A refusal (a coded file, UTF-16, or no right or no wrong line) gives status 1, as Help lists
  // it, not 2.
  if (copy.Refusal) {
    say(kvt23::Severity::Error, "cannot be reordered: " + *copy.Refusal);
    return 1;
  }
  // The copy's lines all end like the first line of the original FILE: LF, CR LF or CR.
  if (auto error = WriteNewFile(out, [&](const auto& write) {
        kvt23::WriteBalancedCopy(file, copy, kvt23::FirstLineBreakOfFile(path), write);
      })) {
    std::cerr << "kvt23-check: " << *error << '\n';
    return 2;
  }
  // With --quiet, only the errors above are said; the info line, the note and the warnings are
  // dropped.
  if (!quiet) {
    say(kvt23::Severity::Info, "reordered copy written to " + out);
    if (copy.DroppedByteOrderMark) {
      say(kvt23::Severity::Note, "the copy leaves out the UTF-8 byte-order mark at its start");
    }
    // `Searched` tells an exhaustive search from a limited one. Only after the exhaustive one does
    // the warning go on to advise, through WhatEvensTheSet, what would let an even order exist.
    if (!copy.Balanced) {
      say(kvt23::Severity::Warning,
          copy.Searched ? "no order deals every line evenly while the right lines and the wrong"
                          " lines each keep their order; the copy has the most even one" +
                              WhatEvensTheSet(file)
                        : "no order tried deals every line evenly (the set has too many lines"
                          " to try every order); the copy has the most even one found");
    }
    // This warning may come as well as the one above, since the copy can be uneven and move lines
    // across headings too.
    if (!copy.MovedAcrossHeadings.empty()) {
      say(kvt23::Severity::Warning, MovedLinesText(copy, path, out));
    }
  }
  // nullopt means the copy is written and main goes on to check it in place of FILE.
  return std::nullopt;
}

}  // namespace

// Options and files may be mixed in any order. Arguments are read left to right, and the first bad
// option or info option ends the run at once.
int main(int argc, char** argv) {
  bool print = false;
  bool quiet = false;
  bool odds = false;
  std::optional<std::string> reorderTo;
  bool optionsEnded = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // After "--", or for any argument without a leading dash, or for "-" itself, the argument is a
    // file name; "-" is never standard input.
    if (optionsEnded || !arg.starts_with('-') || arg == "-") {
      files.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--print") {
      print = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--odds") {
      odds = true;
    } else if (arg == "--reorder") {
      // A second --reorder is refused, not allowed to replace the first name.
      if (reorderTo) return UsageError("--reorder given twice");
      // The next argument is taken as the new file's name even if it begins with a dash.
      if (i + 1 >= argc) return UsageError("--reorder needs the name of the new file");
      reorderTo = argv[++i];
    } else if (auto status = kvt23::AnswerInfoOption(arg, "kvt23-check", Usage, Help)) {
      return *status;
    } else {
      return UsageError("unknown option " + std::string(arg));
    }
  }
  // Also reached by --reorder NEWFILE with no FILE.
  if (files.empty()) return UsageError("no question file given");
  // Report lines never share a stream with the phrase lines of --print.
  std::ostream& report = print ? std::cerr : std::cout;
  // The reordered copy is written before any checking, and its report goes to the same stream as
  // the check's report.
  if (reorderTo) {
    // The copy is planned from exactly one FILE; any other count is an argument error.
    if (files.size() != 1) return UsageError("--reorder takes exactly one FILE");
    // A failed copy ends the run with its status; nothing is checked then.
    if (auto status = WriteReorderedCopy(files[0], *reorderTo, quiet, report)) return *status;
    // From here on, only the copy is checked, so the exit status is about NEWFILE.
    files[0] = *reorderTo;  // what follows is the check of the copy
  }

  // Ends as the highest status of any file: 0 accepted, 1 refused or unplayable, 2 unreadable.
  int status = 0;
  // Collects phrases from each file in turn, so that later files are compared with earlier ones.
  kvt23::PhrasesAcrossFiles acrossFiles;
  // Under --quiet only errors pass; warnings, notes and info lines are dropped.
  const auto emit = [&](const kvt23::ReportLine& line) {
    if (!quiet || line.Level == kvt23::Severity::Error) report << line.Text << '\n';
  };
  for (const std::string& path : files) {
    // bad_alloc is caught per file, so one file that does not fit in memory is reported and the
    // files after it are still checked.
    try {
      kvt23::PhraseList list;
      // CheckQuestionFile fills `list`, which the report, the cross-file check, the odds table and
      // --print all then read.
      const kvt23::FileCheck check = kvt23::CheckQuestionFile(list, path);
      kvt23::DescribeCheck(list, check, path, emit);
      // The cross-file comparison runs only when several files are given.
      if (files.size() > 1) acrossFiles.AddFile(list, check, path, emit);
      // The odds table goes to the report stream, so with --print it stays out of the phrase lines
      // on standard output.
      if (odds) {
        kvt23::DescribeOdds(list, check, path,
                            [&](const std::string& row) { report << row << '\n'; });
      }
      // Lines are printed only when check.Stripped is set; otherwise the file adds nothing to
      // standard output.
      if (print && check.Stripped) {
        for (std::int64_t i = 0; i < list.Count(); ++i) {
          const std::string_view text = list.Get(i);
          // Each line is written with its exact size and ended by LF, whatever line end the file
          // used.
          std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
          std::cout.put('\n');
        }
      }
      // Warnings do not raise the status; only CheckExitStatus of the check does.
      status = std::max(status, kvt23::CheckExitStatus(check));
    } catch (const std::bad_alloc&) {
      // The budget keeps a file within what the machine should have; this one
      // did not fit all the same.
      emit(kvt23::MakeReportLine(kvt23::Severity::Error, path, 0,
                                 "cannot be checked: out of memory"));
      // An out-of-memory failure counts as "cannot be read or written", status 2.
      status = std::max(status, 2);
    }
  }
  // Said once, after all files, under the tool's name instead of a file, since the phrases left
  // out may come from several files.
  if (acrossFiles.LeftOut() > 0) {
    emit(kvt23::MakeReportLine(
        kvt23::Severity::Warning, "kvt23-check", 0,
        std::to_string(acrossFiles.LeftOut()) +
            " phrases are left out of the check across files: it holds at most " +
            std::to_string(kvt23::PhrasesAcrossFiles::MaxPhrases)));
  }
  // Output to standard output is buffered, so a failed write (a full disk, a closed pipe) may show
  // only at this flush. Checking it keeps a lost --print list from ending with status 0.
  if (!std::cout.flush()) {
    std::cerr << "kvt23-check: cannot write to standard output\n";
    return 2;
  }
  // With --reorder, this is the status of the copy's check.
  return status;
}
