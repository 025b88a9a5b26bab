// libFuzzer target: arbitrary bytes through the whole loading pipeline (a real
// file, the marker scan, decoding, stripping, the both-marks check), then
// dealing problems in both modes and scoring clicks on whatever list it left.
//
// The first input byte chooses the form of the file:
//   form 0  the remaining bytes as they are
//   form 1  ";Global coded file" line, then the remaining bytes (their first line is the key
//           unless a fixed key line is chosen)
//   form 2  the same with ";File code scheme 2009-08"
//   form 3  Global marker, a fixed key line, then the remaining bytes made printable and
//           coded line by line, so decoding must give back exactly those lines
//   form 4  the same for the 2009-08 scheme, each line led by its shift character
// Every violated expectation ends in __builtin_trap.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Authoring.h"
#include "CodedFiles.h"
#include "LoadingSteps.h"
#include "PhraseList.h"
#include "Problem.h"
#include "QuestionFile.h"
#include "Score.h"

namespace {

using kvt23::CodingScheme;
using kvt23::LoadResult;
using kvt23::PhraseList;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The one file every input is written to: made in /dev/shm (memory) or else the
// temp folder and unlinked at once, so that no crash leaves it behind; loading
// opens it again through /proc.
class ScratchFile {
 public:
  ScratchFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string name = (folder / "kvt23-fuzz-loading-XXXXXX").string();
    Fd_ = ::mkstemp(name.data());
    Require(Fd_ >= 0);
    ::unlink(name.c_str());
    Path_ = "/proc/self/fd/" + std::to_string(Fd_);
  }
  ~ScratchFile() { ::close(Fd_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return Path_; }

  void Write(std::string_view bytes) {
    Require(::ftruncate(Fd_, 0) == 0);
    off_t offset = 0;
    while (!bytes.empty()) {
      const ssize_t wrote = ::pwrite(Fd_, bytes.data(), bytes.size(), offset);
      Require(wrote > 0);
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
      offset += wrote;
    }
  }

 private:
  int Fd_ = -1;
  std::string Path_;
};

// A line of the input and the break that ended it ("" for the last line).
struct InputLine {
  std::string_view Text;
  std::string_view Break;
};

// Cuts at CR LF, lone CR and lone LF; a break at the very end starts no further line.
std::vector<InputLine> SplitLines(std::string_view bytes) {
  std::vector<InputLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    const std::size_t breakLength =
        bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
    lines.push_back({bytes.substr(start, i - start), bytes.substr(i, breakLength)});
    i += breakLength - 1;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back({bytes.substr(start), {}});
  return lines;
}

// Whether loading keeps the line: some character above code 32, the first of them not ';'.
bool IsPhraseLine(std::string_view line) {
  for (const char c : line) {
    if (static_cast<unsigned char>(c) > 32) return c != ';';
  }
  return false;
}

std::string_view AsRead(std::string_view line) {
  return line.substr(0, std::min(line.size(), PhraseList::MaxReadLength));
}

// The longest key a line can hold: every printable code in turn, going round.
constexpr std::array<char, kvt23::MaxCodedLineLength> LongestKey = [] {
  std::array<char, kvt23::MaxCodedLineLength> key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>(32 + i % 95);
  return key;
}();

constexpr std::array<std::string_view, 3> FixedKeys = {
    "Sound or faulty? Ask the drill.",
    "k",
    std::string_view(LongestKey.data(), LongestKey.size()),
};

// The file's text for the chosen form, and for the coded forms the plain lines
// decoding must give back.
struct BuiltFile {
  std::string Bytes;
  CodingScheme Scheme = CodingScheme::None;
  std::optional<std::vector<std::string>> PlainLines;
};

BuiltFile BuildFile(unsigned char selector, std::string_view rest) {
  BuiltFile file;
  const unsigned form = selector % 5u;
  const unsigned keyChoice = selector / 5u;
  if (form == 0) {
    file.Bytes = rest;
    return file;
  }
  file.Scheme = form % 2 == 1 ? CodingScheme::Global : CodingScheme::FileCode200908;
  file.Bytes = std::string(file.Scheme == CodingScheme::Global ? kvt23::GlobalMarker
                                                               : kvt23::FileCodeSchemeMarker) +
               "\n";
  if (form <= 2) {
    // One choice in four leaves the key line to the input.
    if (keyChoice % 4 != 3) file.Bytes += std::string(FixedKeys[keyChoice % 4]) + "\n";
    file.Bytes += rest;
    return file;
  }

  const std::string_view key = FixedKeys[keyChoice % FixedKeys.size()];
  file.Bytes += std::string(key) + "\n";
  kvt23::KeyArray keyArray{};
  Require(!kvt23::FillKeyArray(keyArray, key, kvt23::ScrambleSpec()));
  file.PlainLines.emplace();
  std::size_t index = 0;
  for (const InputLine& line : SplitLines(rest)) {
    std::string plain(line.Text.substr(0, kvt23::MaxCodedLineLength));
    for (char& c : plain) {
      const auto code = static_cast<unsigned char>(c);
      if (code < 32 || code > 126) c = static_cast<char>(32 + code % 95);
    }
    const auto shift = static_cast<char>(32 + (index * 7 + selector) % 95);
    file.Bytes += file.Scheme == CodingScheme::Global
                      ? kvt23::ScrambleLine(keyArray, plain)
                      : kvt23::CodeFileSchemeLine(keyArray, plain, shift);
    file.Bytes += line.Break;
    file.PlainLines->push_back(std::move(plain));
    ++index;
  }
  return file;
}

// Input bytes taken in turn, going round; 0 when there are none.
class ByteSource {
 public:
  explicit ByteSource(std::string_view bytes) : Bytes_(bytes) {}
  unsigned char Next() {
    if (Bytes_.empty()) return 0;
    const auto byte = static_cast<unsigned char>(Bytes_[Next_ % Bytes_.size()]);
    ++Next_;
    return byte;
  }
  std::uint64_t Next64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value = value << 8 | Next();
    return value;
  }

 private:
  std::string_view Bytes_;
  std::size_t Next_ = 0;
};

__extension__ typedef __int128 Wide;

// The percentage is shown from the fourth problem on once a click was counted,
// and then is 100 minus the share of wrong clicks rounded to the nearest
// integer, a half to the even one. Counters that broke their invariant (a
// round never makes them) still give a figure.
void CheckPercentage(const kvt23::Score& score) {
  const std::optional<kvt23::Percentage> percentage = kvt23::ComputePercentage(score);
  const bool shown = score.ProblemsDone > kvt23::ProblemsBeforePercentage && score.ClicksUsed != 0;
  Require(percentage.has_value() == shown);
  if (!percentage) return;
  // The share is numerator / divisor, with a positive divisor.
  const Wide clicks = score.ClicksUsed;
  const Wide product = (clicks - score.ProblemsDone) * 100;
  const Wide numerator = clicks < 0 ? -product : product;
  const Wide divisor = clicks < 0 ? -clicks : clicks;
  const Wide rounded = 100 - Wide{percentage->Shown};
  const Wide twiceError = 2 * numerator - 2 * rounded * divisor;
  Require(twiceError <= divisor && -twiceError <= divisor);
  if (twiceError == divisor || -twiceError == divisor) Require(rounded % 2 == 0);
  Require(percentage->ShareAbove100 == (numerator > 100 * divisor));
  if (score.ClicksUsed >= score.ProblemsDone) {
    Require(percentage->Shown >= 0 && percentage->Shown <= 100);
    Require(percentage->WrongShare >= 0 && percentage->WrongShare < 100);
  }
}

void CheckProblem(const PhraseList& list, std::int64_t lastLine, const kvt23::Mode& mode,
                  const kvt23::ChosenLines& chosen, const kvt23::Problem& problem) {
  int targets = 0;
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    Require(chosen[k] >= 0 && chosen[k] <= lastLine);
    for (std::size_t j = 0; j < k; ++j) Require(chosen[j] != chosen[k]);
    const std::string_view line = list.Get(chosen[k]);
    Require(!line.empty());
    const bool isTarget = line.front() == mode.TargetMark;
    Require(isTarget || line.front() == mode.OtherMark);
    targets += isTarget ? 1 : 0;

    const kvt23::Option& option = problem.Options[k];
    Require(option.Line == chosen[k]);
    Require(option.Mark == static_cast<unsigned char>(line.front()));
    Require(kvt23::IsCorrectClick(option.Mark, mode) == isTarget);
    // The phrase and the explanation are the line after its mark, cut at its first '|'.
    const std::string_view body = line.substr(1);
    const std::size_t bar = body.find('|');
    Require(option.Phrase == body.substr(0, bar));
    const std::string_view own = bar == std::string_view::npos ? "" : body.substr(bar + 1);
    Require(option.Explanation == (own.empty() ? kvt23::DefaultExplanation(mode) : own));
  }
  Require(targets == 1);
  Require(problem.Marks()[0] == problem.Options[0].Mark);
}

// Deals a few problems, clicking options the input chooses until each is solved
// (or the clicks run out), and checks every problem and the score.
void DealAndScore(const PhraseList& list, std::int64_t lastLine, const kvt23::Mode& mode,
                  ByteSource& bytes) {
  int targets = 0;
  int others = 0;
  for (std::int64_t i = 0; i <= lastLine; ++i) {
    const std::string_view line = list.Get(i);
    if (line.empty()) continue;
    targets += line.front() == mode.TargetMark ? 1 : 0;
    others += line.front() == mode.OtherMark ? 1 : 0;
  }
  const bool canDeal = targets >= 1 && others >= 3;
  const std::optional<std::string> why = kvt23::WhyCannotDeal(list, lastLine, mode);
  Require(why.has_value() != canDeal);
  if (!canDeal) return;

  kvt23::SeededRandom random(bytes.Next64());
  kvt23::Score score;
  constexpr int Problems = 5;
  constexpr int ClicksPerProblem = 4;
  for (int p = 0; p < Problems; ++p) {
    const kvt23::ChosenLines chosen = kvt23::ChooseLines(list, lastLine, mode, random);
    const kvt23::Problem problem = kvt23::MakeProblem(list, chosen, mode);
    CheckProblem(list, lastLine, mode, chosen, problem);
    const kvt23::OptionMarks marks = problem.Marks();
    for (int c = 0; c < ClicksPerProblem; ++c) {
      ++score.ClicksUsed;
      if (kvt23::IsCorrectClick(marks[bytes.Next() % marks.size()], mode)) {
        ++score.ProblemsDone;
        break;
      }
    }
    CheckPercentage(score);
  }
}

// Counters straight from the input, in and beyond what a round can reach. A
// round adds one click at a time, so 2^40 of them is far beyond any real one.
void ScoreInputCounters(ByteSource& bytes) {
  constexpr std::uint64_t Reach = std::uint64_t{1} << 40;
  const auto counter = [&] {
    return static_cast<std::int64_t>(bytes.Next64() % (2 * Reach)) -
           static_cast<std::int64_t>(Reach);
  };
  CheckPercentage({counter(), counter()});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto selector = static_cast<unsigned char>(input.front());
  const std::string_view rest = input.substr(1);
  const BuiltFile file = BuildFile(selector, rest);
  static ScratchFile scratch;
  scratch.Write(file.Bytes);

  PhraseList list;
  kvt23::CollectingLoadEvents events;
  const kvt23::LoadReport report = kvt23::LoadQuestionFile(list, scratch.Path(), events);

  // Our own scramble spec is sound and the events never stop, so loading never ends
  // the program, and the file was just written.
  Require(!events.EndMessage);
  Require(report.Result != LoadResult::Ended && report.Result != LoadResult::LoadFailed);
  // A marker on the first line sets the scheme.
  if (file.Scheme != CodingScheme::None) Require(report.Scheme == file.Scheme);
  for (std::int64_t i = 0; i < list.Count(); ++i) {
    Require(list.Get(i).size() <= PhraseList::MaxReadLength);
  }
  if (report.Result == LoadResult::Refused) {
    Require(report.Scheme != CodingScheme::None && !report.Message.empty());
    Require(!file.PlainLines);  // every coded line fits, under a key line that is not empty
    return 0;
  }

  // Accepted or CheckFailed: the list holds exactly the phrase lines.
  Require(report.LastLine == list.Count() - 1);
  std::vector<std::string_view> expected;
  if (file.PlainLines) {
    for (const std::string& line : *file.PlainLines) {
      if (IsPhraseLine(line)) expected.push_back(line);
    }
  } else if (report.Scheme == CodingScheme::None) {
    for (const InputLine& line : SplitLines(rest)) {
      if (IsPhraseLine(AsRead(line.Text))) expected.push_back(AsRead(line.Text));
    }
  }
  bool right = false;
  bool wrong = false;
  for (std::int64_t i = 0; i <= report.LastLine; ++i) {
    const std::string_view line = list.Get(i);
    Require(IsPhraseLine(line));
    if (i < kvt23::MarkCheckLines) {
      right = right || line.front() == kvt23::RightMark;
      wrong = wrong || line.front() == kvt23::WrongMark;
    }
  }
  Require((report.Result == LoadResult::Accepted) == (right && wrong));
  if (file.PlainLines || report.Scheme == CodingScheme::None) {
    Require(static_cast<std::int64_t>(expected.size()) == list.Count());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      Require(list.Get(static_cast<std::int64_t>(i)) == expected[i]);
    }
  }

  ByteSource bytes(rest);
  DealAndScore(list, report.LastLine, kvt23::ClickRightMode, bytes);
  DealAndScore(list, report.LastLine, kvt23::ClickWrongMode, bytes);
  ScoreInputCounters(bytes);
  return 0;
}
