// kvt23-exam: prints a question set as a paper exam (PDF), its problems dealt
// as the drill deals them from a seeded generator, with the answer key after.
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <charconv>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "CodedFiles.h"
#include "ExamDealing.h"
#include "ExamDocument.h"
#include "LoadingSteps.h"
#include "PhraseList.h"
#include "Problem.h"
#include "QuestionCheck.h"
#include "ScreenText.h"
#include "ToolMain.h"
#include "kvt23/Version.h"

namespace {

// Goes to ToolUsageError with each argument error; -o and FILE are the only required arguments.
constexpr std::string_view Usage = "Usage: kvt23-exam [OPTION]... -o EXAM FILE\n";

// The static_asserts on the constants below keep the default, the limit and the text in step.
constexpr std::string_view Help =
    "Writes a paper exam of the question FILE as a PDF file: the title, lines for\n"
    "the learner's name, class and date, what to do, and numbered problems of four\n"
    "phrases A to D, each with a box to tick; then, on a new page, the answer key:\n"
    "each problem's answer (in ClickWrong mode with what is wrong with it) and the\n"
    "explanation of each other phrase, as the drill shows it after a wrong click.\n"
    "FILE is loaded as the drill loads it, plain or coded, and the problems are\n"
    "dealt as the drill deals them. No two problems have the same answer. The\n"
    "footer of each page gives the seed and the mode; the learners' pages and the\n"
    "answer key's pages are numbered apart, so the key can be kept back.\n"
    "A FILE named - is a file of that name, not standard input.\n"
    "\n"
    "The same FILE, seed, mode and number of problems give the same exam; with\n"
    "fewer problems, the first ones of the longer exam. Without --seed, a seed is\n"
    "drawn and printed.\n"
    "\n"
    "When FILE gives fewer different answers than --problems asks for, the exam\n"
    "has as many problems as there are answers, and a note says so.\n"
    "\n"
    "Exit status:\n"
    "  0  The exam was written.\n"
    "  1  The drill would refuse FILE or not accept it, or the mode cannot deal\n"
    "     from it.\n"
    "  2  The arguments are wrong, or a file cannot be read or written.\n"
    "Nothing is written unless the whole exam is; FILE is never written.\n"
    "\n"
    "Options:\n"
    "  -o EXAM            Write the exam to EXAM (an existing file is replaced).\n"
    "  --seed N           Deal from the seed N, a whole number from 0 to\n"
    "                     18446744073709551615.\n"
    "  --problems N       The number of problems, 1 to 1000; 20 if not given.\n"
    "  --mode MODE        right (ClickRight: tick the one phrase that has no fault,\n"
    "                     the default) or wrong (ClickWrong: tick the one phrase\n"
    "                     that is wrong).\n"
    "  --page SIZE        a4 (the default) or letter.\n"
    "  --title TEXT       The exam's title. If not given: the text of the first\n"
    "                     comment line of FILE that has any (after a coded file is\n"
    "                     decoded), or else the file's name.\n"
    "  --help             Show the help and exit.\n"
    "  --version          Show the release number and exit.\n"
    "  --                 End the options, for a FILE whose name begins with a dash.\n";

// The problem count used when --problems is not given.
constexpr std::int64_t DefaultProblems = 20;
static_assert(DefaultProblems == 20 && kvt23::MaxExamProblems == 1000,
              "--help gives the default and the most problems");

// Every argument error goes through here, and its result becomes the exit status of Run.
int UsageError(const std::string& why) { return kvt23::ToolUsageError("kvt23-exam", Usage, why); }

// The whole number `text` within first..last.
std::optional<std::uint64_t> NumberIn(std::string_view text, std::uint64_t first,
                                      std::uint64_t last) {
  std::uint64_t value = 0;
  // from_chars takes no sign and no whitespace, and it reports overflow as an error. A value that
  // parses but leaves characters behind, as in "12x", is refused by the end test. Example: "1001"
  // with last set to 1000 gives nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < first || value > last) {
    return std::nullopt;
  }
  return value;
}

// The text of the first comment line of the set with any, as the drill reads
// it (a coded file decoded, its marker line passed over); nullopt when none
// has any.
std::optional<QString> FirstCommentText(const std::string& path) {
  kvt23::PhraseList list;
  // A file that cannot be loaded gives no title, so the caller falls back to the file name.
  if (list.Load(path)) return std::nullopt;
  kvt23::CollectingLoadEvents events;
  const kvt23::MarkerScan scan = kvt23::FindCodingMarker(list, list.Count(), events);
  std::int64_t markerLine = -1;
  if (scan.Scheme != kvt23::CodingScheme::None) {
    // The marker line is the one just before the key line, so it is left out of the search for a
    // comment.
    markerLine = scan.KeyLine - 1;
    const kvt23::DecodeReport decoding =
        kvt23::DecodeQuestionFile(list, scan.Scheme, scan.KeyLine, events, kvt23::ScrambleSpec());
    // If decoding fails, the lines are not the drill's text, so they supply no title.
    if (decoding.Result != kvt23::LoadResult::Accepted) return std::nullopt;
  }
  for (std::int64_t i = 0; i < list.Count(); ++i) {
    // A comment line is one that stripping drops and that is not blank: its
    // first character above code 32 is the ';'.
    const std::string_view line = kvt23::Trim(list.Get(i));
    // This skips the marker line, blank lines and any line that is not a comment.
    if (i == markerLine || line.empty() || !kvt23::IsCommentOrBlank(line)) continue;
    // Its text is what follows its run of ';' and blanks (what Trim takes off).
    std::string_view text = line;
    // This strips the leading run of ';' and blanks. A character counts as a blank when Trim
    // leaves nothing of it, so ";;  Fractions" gives "Fractions". A line of only ';' and blanks is
    // left empty and skipped.
    while (!text.empty() && (text.front() == ';' || kvt23::Trim(text.substr(0, 1)).empty())) {
      text.remove_prefix(1);
    }
    if (!text.empty()) return ScreenText(text);
  }
  return std::nullopt;
}

// Parsed options. A Seed without a value means a seed is drawn and printed; Title and Out are
// taken as given.
struct Options {
  std::optional<std::uint64_t> Seed;
  std::int64_t Problems = DefaultProblems;
  kvt23::Mode ExamMode = kvt23::ClickRightMode;
  QPageSize::PageSizeId Page = QPageSize::A4;
  std::optional<std::string> Title;
  std::optional<std::string> Out;
  std::optional<std::string> File;
};

// The tool speaks for itself on standard error; Qt's own remarks (such as a
// missing runtime folder, which the offscreen platform does not need) would
// only stand among its messages.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Only critical and fatal Qt messages reach standard error, with the tool's prefix; all other Qt
  // messages are dropped.
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::cerr << "kvt23-exam: " << message.toStdString() << '\n';
  }
}

// Run parses and checks the arguments, loads the set as the drill does and checks that the mode
// can deal from it. It then deals the problems from the seed, picks the title, starts an offscreen
// Qt application and writes the PDF all at once.
int Run(int argc, char** argv) {
  Options options;
  bool optionsEnded = false;
  // These raw texts are checked only after the loop, so an unknown or repeated option is reported
  // before a bad value.
  std::optional<std::string> seed, problems, mode, page;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || !arg.starts_with('-') || arg == "-") {
      if (options.File) return UsageError("only one FILE can be made into an exam at a time");
      options.File = arg;
      continue;
    }
    if (auto status = kvt23::AnswerInfoOption(arg, "kvt23-exam", Usage, Help)) return *status;
    // A nullptr target means the option is not known.
    std::optional<std::string>* target = arg == "--seed"       ? &seed
                                         : arg == "--problems" ? &problems
                                         : arg == "--mode"     ? &mode
                                         : arg == "--page"     ? &page
                                         : arg == "--title"    ? &options.Title
                                         : arg == "-o"         ? &options.Out
                                                               : nullptr;
    if (target == nullptr) return UsageError("unknown option " + std::string(arg));
    if (*target) return UsageError(std::string(arg) + " given twice");
    // The value is the next argument whatever it looks like, even one that begins with '-'.
    if (i + 1 >= argc) return UsageError(std::string(arg) + " needs a value");
    *target = argv[++i];
  }
  if (!options.Out) return UsageError("-o EXAM is missing");
  if (!options.File) return UsageError("FILE is missing");
  if (seed) {
    // The full 64-bit range is accepted; "18446744073709551616" overflows in NumberIn and is
    // refused.
    options.Seed = NumberIn(*seed, 0, UINT64_MAX);
    if (!options.Seed)
      return UsageError("--seed takes a whole number from 0 to " + std::to_string(UINT64_MAX) +
                        ", not " + *seed);
  }
  if (problems) {
    const auto count = NumberIn(*problems, 1, kvt23::MaxExamProblems);
    if (!count) {
      return UsageError("--problems takes a number from 1 to " +
                        std::to_string(kvt23::MaxExamProblems) + ", not " + *problems);
    }
    options.Problems = static_cast<std::int64_t>(*count);
  }
  // A word of two, for --mode and --page.
  const auto choose = [](const std::string& option, const std::string& value, auto& target,
                         std::string_view first, auto firstValue, std::string_view second,
                         auto secondValue) -> std::optional<int> {
    if (value == first) {
      target = firstValue;
    } else if (value == second) {
      target = secondValue;
    } else {
      return UsageError(option + " takes " + std::string(first) + " or " + std::string(second) +
                        ", not " + value);
    }
    return std::nullopt;
  };
  if (mode) {
    if (auto status = choose("--mode", *mode, options.ExamMode, "right", kvt23::ClickRightMode,
                             "wrong", kvt23::ClickWrongMode)) {
      return *status;
    }
  }
  if (page) {
    if (auto status = choose("--page", *page, options.Page, "a4", QPageSize::A4, "letter",
                             QPageSize::Letter)) {
      return *status;
    }
  }
  const std::string& path = *options.File;
  // Checked before loading, so a bad -o stops the run without reading FILE.
  if (auto status = kvt23::RefuseToOverwrite("kvt23-exam", *options.Out, path, "the exam")) {
    return *status;
  }

  kvt23::PhraseList list;
  kvt23::CollectingLoadEvents events;
  // The file is loaded as the drill loads it, plain or coded, and every finding goes to events.
  const kvt23::LoadReport load = kvt23::LoadQuestionFile(list, path, events);
  // Findings about the set are report lines, as kvt23-check writes them.
  const auto say = [&](kvt23::Severity level, const std::string& text) {
    std::cerr << kvt23::MakeReportLine(level, path, 0, text).Text << '\n';
  };
  const auto fail = [&](int status, const std::string& why) {
    say(kvt23::Severity::Error, why);
    return status;
  };
  // A file that could not be read gives status 2; a file the drill would refuse or not accept
  // gives status 1.
  if (auto why = kvt23::LoadErrorText(load, events.EndMessage)) {
    return fail(load.Result == kvt23::LoadResult::LoadFailed ? 2 : 1, *why);
  }
  // If this mode cannot deal from the set, the other mode is tried, and the note appears only when
  // that one can deal.
  if (auto why = kvt23::WhyCannotDeal(list, load.LastLine, options.ExamMode)) {
    say(kvt23::Severity::Error, kvt23::CannotDealText(options.ExamMode, *why));
    // Modes are compared by TargetMark to tell ClickRight from ClickWrong.
    const bool right = options.ExamMode.TargetMark == kvt23::ClickRightMode.TargetMark;
    const kvt23::Mode& other = right ? kvt23::ClickWrongMode : kvt23::ClickRightMode;
    if (!kvt23::WhyCannotDeal(list, load.LastLine, other)) {
      say(kvt23::Severity::Note, std::string(other.Name) + " mode can deal from it: --mode " +
                                     (right ? "wrong" : "right"));
    }
    return 1;
  }

  kvt23::ExamSheet sheet;
  sheet.ExamMode = options.ExamMode;
  sheet.Page = options.Page;
  // A drawn seed is below 1000000000, while --seed accepts the whole 64-bit range; a drawn seed is
  // printed at the end so the exam can be made again.
  sheet.Seed = options.Seed ? *options.Seed : std::random_device()() % 1000000000;
  kvt23::SeededRandom random(sheet.Seed);
  // This may deal fewer problems than asked, one for each different answer.
  sheet.Problems =
      kvt23::DealExamProblems(list, load.LastLine, options.ExamMode, options.Problems, random);
  const auto dealt = static_cast<std::int64_t>(sheet.Problems.size());
  if (dealt < options.Problems) {
    const bool one = dealt == 1;
    const bool right = options.ExamMode.TargetMark == kvt23::ClickRightMode.TargetMark;
    say(kvt23::Severity::Note,
        "the set has only " + std::to_string(dealt) + (one ? " answer" : " different answers") +
            " for " + std::string(options.ExamMode.Name) + " mode, so the exam has " +
            std::to_string(dealt) + (one ? " problem" : " problems") + " instead of " +
            std::to_string(options.Problems) + "; add " + (right ? "right" : "wrong") +
            " phrases to the set for a longer exam");
  }
  if (options.Title) {
    sheet.Title = ScreenText(*options.Title);
  } else {
    // Without a comment title, the name part of the path is used, so "sets/fractions.txt" gives
    // "fractions.txt".
    sheet.Title = FirstCommentText(path).value_or(
        QFileInfo(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())))
            .fileName());
  }

  // The fonts need the application; no display does, so the tool sets the
  // offscreen platform itself.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Installed before the application starts, so that Qt's own startup messages also pass through
  // QuietQt.
  qInstallMessageHandler(QuietQt);
  // With qtArgc at 1, Qt sees only the program name and parses none of the tool's options; it must
  // live as long as the application.
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);

  // Written beside the target and renamed over it only once whole.
  const QString out =
      QString::fromLocal8Bit(options.Out->data(), static_cast<qsizetype>(options.Out->size()));
  // QSaveFile writes beside the target and renames over it only on commit.
  QSaveFile file(out);
  const auto cannotWrite = [&] {
    std::cerr << "kvt23-exam: cannot write " << *options.Out << ": "
              << file.errorString().toStdString() << '\n';
    return 2;
  };
  if (!file.open(QIODevice::WriteOnly)) return cannotWrite();
  // A failed write or commit gives status 2. The message is taken before cancelWriting, so it
  // shows the error from the failure.
  if (!kvt23::WriteExamPdf(file, sheet) || !file.commit()) {
    const int status = cannotWrite();
    file.cancelWriting();
    return status;
  }
  // Goes to standard output, and only for a drawn seed.
  if (!options.Seed) {
    std::cout << "kvt23-exam: dealt from the seed " << sheet.Seed
              << "; the same command with --seed " << sheet.Seed << " makes this exam again\n";
  }
  return 0;
}

}  // namespace

// ToolMain runs Run under the tool's name and passes its result back as the exit status.
int main(int argc, char** argv) { return kvt23::ToolMain("kvt23-exam", Run, argc, argv); }
