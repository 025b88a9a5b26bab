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
#include "PhraseList.h"
#include "QuestionCheck.h"
#include "kvt23/Version.h"

namespace {

constexpr std::string_view Usage =
    "Usage: kvt23-check [--print] [--quiet] [--odds] FILE...\n"
    "       kvt23-check --reorder NEWFILE [--quiet] [--odds] FILE\n";

constexpr std::string_view Help =
    "Loads each question FILE as the drill does when a round starts and reports:\n"
    "whether it is accepted (or why not), how many right and wrong phrase lines it\n"
    "has, whether ClickRight and ClickWrong mode can deal problems from it, and the\n"
    "lines that will not play as meant, each with its line number in the file.\n"
    "Coded files are decoded as the drill decodes them; a file in the global\n"
    "scheme gets the note \"on loading, the program shows this notice\" with the\n"
    "notice the drill shows. Given several files, one that deals the very same\n"
    "lines as an earlier one (a set and its coded copy) gets the note \"deals the\n"
    "very same lines as FILE\" in place of a warning for each of its phrases.\n"
    "\n"
    "Errors: cannot be read; refused (a coded file that cannot be decoded); the\n"
    "program would end; not accepted (no 'r' or no 'w' line among the first 26\n"
    "lines once comment and blank lines are taken out; lines never shown count);\n"
    "ClickRight mode cannot deal, ClickWrong mode cannot deal (a mode needs one\n"
    "line of the mark it asks for and three of the other); the file is saved as\n"
    "UTF-16 (\"Unicode\"), said once; cannot be reordered.\n"
    "\n"
    "Warnings, which do not change the exit status:\n"
    "  never shown: the line begins with neither 'r' nor 'w' (or with a UTF-8\n"
    "    byte-order mark: save the file without one); empty phrase; the\n"
    "    explanation is empty; wrong phrase without an explanation; duplicate\n"
    "    phrase; not valid UTF-8 (shown as Windows-1252); a second '|' (shown as\n"
    "    part of the explanation); the phrase is N characters long, the\n"
    "    explanation is N characters long (the window has room for about 80 and\n"
    "    90);\n"
    "  never the answer in a mode: the first phrase line, when the last one has\n"
    "    the same mark;\n"
    "  this line is the answer N times as often as line M: in a mode, the most\n"
    "    frequent answer comes up more than twice as often as the least frequent\n"
    "    (a line that follows a run of lines of the other mark is dealt more\n"
    "    often); a note follows when --reorder would write an evenly dealt copy;\n"
    "  the phrase \"P\" stands also in FILE:LINE: given several files, a phrase\n"
    "    that stands in an earlier one, on the later file's line;\n"
    "  N phrases are left out of the check across files: past the 699050 it\n"
    "    holds;\n"
    "  --reorder: no order of its lines deals every line evenly (or, when the set\n"
    "    is too large to try every order, no order tried does).\n"
    "\n"
    "  --print    write the phrase list the drill deals from to standard output,\n"
    "             one line per entry, byte for byte, and nothing else: the report,\n"
    "             the --odds table and the lines of --reorder go to standard error\n"
    "  --odds     also print, for every phrase line, its chance of being the answer\n"
    "             in ClickRight and in ClickWrong mode, worked out exactly from the\n"
    "             way the drill deals\n"
    "  --reorder NEWFILE\n"
    "             write a copy of the plain question FILE to NEWFILE, a file that\n"
    "             must not exist yet, in the order of its lines that deals them most\n"
    "             evenly; then check the copy. The right lines keep their order from\n"
    "             FILE, and so do the wrong ones: the copy only chooses how the two\n"
    "             kinds take turns. Most evenly means: in each mode that can deal,\n"
    "             the most frequent answer's chance divided by the least frequent's\n"
    "             is as small as it can be in the worse mode, then in the other,\n"
    "             among the orders with both marks among the first 26 lines that are\n"
    "             not comments or blank; the copy is even when both are at most 2.\n"
    "             Orders that cannot beat the best found are passed over; a set too\n"
    "             large for every order to be tried gets the most even order tried.\n"
    "             A file whose own order is already the most even is copied as it is.\n"
    "             Each phrase line takes along the comment, blank and never-shown\n"
    "             lines above it; the comments at the top stay at the top and what\n"
    "             follows the last phrase line stays at the end. Lines are copied\n"
    "             byte for byte, each ended like the first line of FILE; a UTF-8\n"
    "             byte-order mark at the start is left out. Coded files are refused.\n"
    "  --quiet    report errors only (the --print lines and the --odds table are\n"
    "             still written)\n"
    "  --help     show this help\n"
    "  --version  show the release number\n"
    "  --         end the options (a FILE named - is a file of that name)\n"
    "\n"
    "Exit status: 0 when every file is accepted and both modes can deal, 1 when a\n"
    "file is refused or not accepted, is saved as UTF-16, a mode cannot deal, the\n"
    "program would end on loading it, or --reorder refuses the file, 2 when a file\n"
    "cannot be read or written, NEWFILE exists already, or the arguments are wrong.\n"
    "Given several files, the status is the highest of theirs.\n";

static_assert(kvt23::PhrasesAcrossFiles::MaxPhrases == 699050,
              "the help, the manual page, the help file and the README give this number");

int UsageError(const std::string& why) {
  std::cerr << "kvt23-check: " << why << '\n' << Usage;
  return 2;
}

// Creates `path`, which must not exist, and writes to it what `fill` gives
// its writer. Gives the reason when it cannot; a file it created but could
// not fill is removed.
template <typename Fill>
std::optional<std::string> WriteNewFile(const std::string& path, const Fill& fill) {
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (file == nullptr) {
    if (errno == EEXIST) return path + " exists already; --reorder writes only a new file";
    return "cannot create " + path + ": " + std::strerror(errno);
  }
  bool written = true;
  fill(std::function<void(std::string_view)>([&](std::string_view bytes) {
    written = written && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }));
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
  std::error_code ignored;
  if (std::filesystem::exists(std::filesystem::symlink_status(out, ignored))) {
    std::cerr << "kvt23-check: " << out << " exists already; --reorder writes only a new file\n";
    return 2;
  }
  // The file and the plan of its copy stay within the checker's budget; a
  // file too large for that is refused before the plan is made.
  kvt23::PhraseList file;
  if (auto error = file.Load(path, {.ReservedBytesPerLine = kvt23::ReorderBytesPerLine,
                                    .Budget = kvt23::CheckBudget})) {
    report << path << ": error: cannot be read: " << *error << '\n';
    return 2;
  }
  const kvt23::BalancedCopy copy = kvt23::PlanBalancedCopy(file);
  if (copy.Refusal) {
    report << path << ": error: cannot be reordered: " << *copy.Refusal << '\n';
    return 1;
  }
  if (auto error = WriteNewFile(out, [&](const auto& write) {
        kvt23::WriteBalancedCopy(file, copy, kvt23::FirstLineBreakOfFile(path), write);
      })) {
    std::cerr << "kvt23-check: " << *error << '\n';
    return 2;
  }
  if (!quiet) {
    report << path << ": reordered copy written to " << out << '\n';
    if (copy.DroppedByteOrderMark) {
      report << path << ": note: the copy leaves out the UTF-8 byte-order mark at its start\n";
    }
    if (!copy.Balanced) {
      report << path
             << (copy.Searched
                     ? ": warning: no order of its lines deals every line evenly; the copy"
                       " has the most even one\n"
                     : ": warning: no order tried deals every line evenly (the set has too"
                       " many lines to try every order); the copy has the most even one"
                       " found\n");
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  bool print = false;
  bool quiet = false;
  bool odds = false;
  std::optional<std::string> reorderTo;
  bool optionsEnded = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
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
      if (reorderTo) return UsageError("--reorder given twice");
      if (i + 1 >= argc) return UsageError("--reorder needs the name of the new file");
      reorderTo = argv[++i];
    } else if (arg == "--help") {
      std::cout << Usage << '\n' << Help;
      return 0;
    } else if (arg == "--version") {
      std::cout << "kvt23-check " << kvt23::ReleaseNumber << '\n';
      return 0;
    } else {
      return UsageError("unknown option " + std::string(arg));
    }
  }
  if (files.empty()) return UsageError("no question file given");
  // Report lines never share a stream with the phrase lines of --print.
  std::ostream& report = print ? std::cerr : std::cout;
  if (reorderTo) {
    if (files.size() != 1) return UsageError("--reorder takes exactly one FILE");
    if (auto status = WriteReorderedCopy(files[0], *reorderTo, quiet, report)) return *status;
    files[0] = *reorderTo;  // what follows is the check of the copy
  }

  int status = 0;
  kvt23::PhrasesAcrossFiles acrossFiles;
  for (const std::string& path : files) {
    try {
      kvt23::PhraseList list;
      const kvt23::FileCheck check = kvt23::CheckQuestionFile(list, path);
      const auto emit = [&](const kvt23::ReportLine& line) {
        if (!quiet || line.Level == kvt23::Severity::Error) report << line.Text << '\n';
      };
      kvt23::DescribeCheck(list, check, path, emit);
      if (files.size() > 1) acrossFiles.AddFile(list, check, path, emit);
      if (odds) {
        kvt23::DescribeOdds(list, check, path,
                            [&](const std::string& row) { report << row << '\n'; });
      }
      if (print && check.Stripped) {
        for (std::int64_t i = 0; i < list.Count(); ++i) {
          const std::string_view text = list.Get(i);
          std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
          std::cout.put('\n');
        }
      }
      status = std::max(status, kvt23::CheckExitStatus(check));
    } catch (const std::bad_alloc&) {
      // The budget keeps a file within what the machine should have; this one
      // did not fit all the same.
      report << path << ": error: cannot be checked: out of memory\n";
      status = std::max(status, 2);
    }
  }
  if (acrossFiles.LeftOut() > 0 && !quiet) {
    report << "kvt23-check: warning: " << acrossFiles.LeftOut()
           << " phrases are left out of the check across files: it holds at most "
           << kvt23::PhrasesAcrossFiles::MaxPhrases << "\n";
  }
  if (!std::cout.flush()) {
    std::cerr << "kvt23-check: cannot write to standard output\n";
    return 2;
  }
  return status;
}
