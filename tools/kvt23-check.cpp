// kvt23-check: loads question files exactly as a round of the drill does and
// reports whether each is accepted, what each mode can deal, and the lines
// that will not play as their author meant.
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "PhraseList.h"
#include "QuestionCheck.h"
#include "kvt23/Version.h"

namespace {

constexpr std::string_view Usage = "Usage: kvt23-check [--print] [--quiet] FILE...\n";

constexpr std::string_view Help =
    "Loads each question FILE as the drill does when a round starts and reports:\n"
    "whether it is accepted (or why not), how many right and wrong phrase lines it\n"
    "has, whether ClickRight and ClickWrong mode can deal problems from it, and the\n"
    "lines that will not play as meant (never shown, empty phrase or explanation,\n"
    "wrong phrase without explanation, duplicate phrase, not UTF-8), each with its\n"
    "line number in the file. Coded files are decoded as the drill decodes them.\n"
    "\n"
    "  --print    write the phrase list the drill deals from to standard output,\n"
    "             one line per entry, byte for byte; the report then goes to\n"
    "             standard error\n"
    "  --quiet    report errors only\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 when every file is accepted and both modes can deal, 1 when a\n"
    "file is refused or a mode cannot deal, 2 when a file cannot be read or the\n"
    "arguments are wrong.\n";

}  // namespace

int main(int argc, char** argv) {
  bool print = false;
  bool quiet = false;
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
    } else if (arg == "--help") {
      std::cout << Usage << '\n' << Help;
      return 0;
    } else if (arg == "--version") {
      std::cout << "kvt23-check " << kvt23::VersionText << '\n';
      return 0;
    } else {
      std::cerr << "kvt23-check: unknown option " << arg << '\n' << Usage;
      return 2;
    }
  }
  if (files.empty()) {
    std::cerr << "kvt23-check: no question file given\n" << Usage;
    return 2;
  }

  std::ostream& report = print ? std::cerr : std::cout;
  int status = 0;
  for (const std::string& path : files) {
    kvt23::PhraseList list;
    const kvt23::FileCheck check = kvt23::CheckQuestionFile(list, path);
    for (const kvt23::ReportLine& line : kvt23::DescribeCheck(check, path)) {
      if (!quiet || line.Level == kvt23::Severity::Error) report << line.Text << '\n';
    }
    if (print && check.Stripped) {
      for (std::int64_t i = 0; i < list.Count(); ++i) {
        const std::string_view text = list.Get(i);
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cout.put('\n');
      }
    }
    status = std::max(status, kvt23::CheckExitStatus(check));
  }
  if (!std::cout.flush()) {
    std::cerr << "kvt23-check: cannot write to standard output\n";
    return 2;
  }
  return status;
}
