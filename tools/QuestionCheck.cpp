#include "QuestionCheck.h"

#include <algorithm>
#include <functional>
#include <string>

#include "CodedFiles.h"
#include "Problem.h"
#include "TextEncoding.h"

namespace kvt23 {

namespace {

std::string DescribeByte(unsigned char c) {
  if (c == ' ') return "a space";
  if (c == '\t') return "a tab";
  if (c > 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
  return "the byte with code " + std::to_string(c);
}

std::string NeverShownText(unsigned char first) {
  std::string text =
      "never shown: it begins with " + DescribeByte(first) + ", not with the mark 'r' or 'w'";
  if (first == 'R' || first == 'W') text += " (marks are lower-case)";
  return text;
}

std::string_view SchemeName(CodingScheme scheme) {
  switch (scheme) {
    case CodingScheme::None:
      return "plain";
    case CodingScheme::Global:
      return "coded, global scheme";
    case CodingScheme::FileCode200908:
      return "coded, 2009-08 scheme";
  }
  return "coded";
}

// For each phrase, the first line that shows it: open addressing over 4-byte
// slots, half again as many as lines. A slot holds a line index in its low 28
// bits and 4 bits of the phrase's hash above them, so that most slots of other
// phrases are passed without reading their line.
class FirstLineTable {
 public:
  explicit FirstLineTable(std::size_t lines)
      : Slots_(std::max<std::size_t>(lines + lines / 2, 1), Empty) {}

  // The first line added with `phrase`; adds `line` when there is none.
  // phraseOf(i) gives the phrase of an added line i.
  template <typename PhraseOf>
  std::int64_t FindOrAdd(std::int64_t line, std::string_view phrase, const PhraseOf& phraseOf) {
    const std::uint64_t hash = std::hash<std::string_view>{}(phrase);
    const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 60) << IndexBits;
    // The hash's low 32 bits scaled onto the slots.
    std::size_t at = static_cast<std::size_t>(((hash & 0xFFFF'FFFFu) * Slots_.size()) >> 32);
    for (;; at = at + 1 == Slots_.size() ? 0 : at + 1) {
      const std::uint32_t slot = Slots_[at];
      if (slot == Empty) {
        Slots_[at] = tag | static_cast<std::uint32_t>(line);
        return line;
      }
      if ((slot & ~IndexMask) == tag) {
        const std::int64_t earlier = slot & IndexMask;
        if (phraseOf(earlier) == phrase) return earlier;
      }
    }
  }

 private:
  static constexpr int IndexBits = 28;
  static constexpr std::uint32_t IndexMask = (1u << IndexBits) - 1;
  // No line has this index: the checker's budget holds far fewer lines.
  static constexpr std::uint32_t Empty = UINT32_MAX;
  static_assert(CheckBudget / (PhraseList::LineEntryBytes + DuplicateTableBytesPerLine) <
                IndexMask);

  std::vector<std::uint32_t> Slots_;
};

}  // namespace

std::string FindingText(const Finding& finding) {
  switch (finding.Kind) {
    case FindingKind::NeverShown:
      return NeverShownText(static_cast<unsigned char>(finding.Detail));
    case FindingKind::EmptyPhrase:
      return "empty phrase: nothing to show after the mark";
    case FindingKind::EmptyExplanation:
      return finding.Detail == 0 ? "nothing after the '|': the explanation is empty"
                                 : "only blanks after the '|': the explanation is empty";
    case FindingKind::WrongWithoutExplanation:
      return "wrong phrase without an explanation (no '|')";
    case FindingKind::DuplicatePhrase:
      return "duplicate phrase: the same as on line " + std::to_string(finding.Detail);
    case FindingKind::NotUtf8:
      return "not valid UTF-8: it will show as Windows-1252 text";
  }
  return {};
}

LineFaults FindLineFaults(const PhraseList& list, std::int64_t lastLine,
                          std::span<const std::uint32_t> fileIndex, std::size_t maxFindings) {
  LineFaults faults;
  const std::int64_t last = std::min(lastLine, list.Count() - 1);
  const auto phraseOf = [&list](std::int64_t i) {
    return Trim(SplitPhraseLine(list.Get(i)).Phrase);
  };
  FirstLineTable firstOfPhrase(static_cast<std::size_t>(std::max<std::int64_t>(last + 1, 0)));
  for (std::int64_t i = 0; i <= last; ++i) {
    const std::uint32_t fileLine = fileIndex[static_cast<std::size_t>(i)] + 1;
    const auto add = [&](FindingKind kind, std::uint32_t detail = 0) {
      if (faults.Findings.size() < maxFindings) {
        faults.Findings.push_back(Finding{fileLine, kind, detail});
      } else {
        ++faults.LeftOut;
      }
    };
    const std::string_view line = list.Get(i);
    if (line.empty()) continue;  // stripping leaves none
    const auto first = static_cast<unsigned char>(line.front());
    if (first != static_cast<unsigned char>(RightMark) &&
        first != static_cast<unsigned char>(WrongMark)) {
      add(FindingKind::NeverShown, first);
      continue;
    }
    const PhraseParts parts = SplitPhraseLine(line);
    const std::string_view phrase = Trim(parts.Phrase);
    const bool hasBar = line.find('|') != std::string_view::npos;
    if (phrase.empty()) add(FindingKind::EmptyPhrase);
    if (hasBar && Trim(parts.Explanation).empty()) {
      add(FindingKind::EmptyExplanation, parts.Explanation.empty() ? 0 : 1);
    }
    if (first == static_cast<unsigned char>(WrongMark) && !hasBar) {
      add(FindingKind::WrongWithoutExplanation);
    }
    if (!phrase.empty()) {
      const std::int64_t earlier = firstOfPhrase.FindOrAdd(i, phrase, phraseOf);
      if (earlier != i) {
        add(FindingKind::DuplicatePhrase, fileIndex[static_cast<std::size_t>(earlier)] + 1);
      }
    }
    if (!IsValidUtf8(line)) add(FindingKind::NotUtf8);
  }
  return faults;
}

std::int64_t FileLineOf(const FileCheck& check, std::int64_t index) {
  return static_cast<std::int64_t>(check.FileIndex[static_cast<std::size_t>(index)]) + 1;
}

FileCheck CheckQuestionFile(PhraseList& list, const std::string& path) {
  FileCheck check;
  CollectingLoadEvents events;
  check.Load = LoadQuestionFile(list, path, events, CheckLoadOptions);
  check.Notices = events.Notices;
  check.EndMessage = events.EndMessage;
  const LoadResult result = check.Load.Result;
  if (result != LoadResult::Accepted && result != LoadResult::CheckFailed) return check;

  check.Stripped = true;
  for (std::int64_t i = 0; i <= check.Load.LastLine; ++i) {
    const std::string_view line = list.Get(i);
    if (line.starts_with(RightMark)) ++check.RightLines;
    if (line.starts_with(WrongMark)) ++check.WrongLines;
  }
  if (result == LoadResult::Accepted) {
    check.ClickRightProblem = WhyCannotDeal(list, check.Load.LastLine, ClickRightMode);
    check.ClickWrongProblem = WhyCannotDeal(list, check.Load.LastLine, ClickWrongMode);
  }
  // The findings take what the list and the duplicate table leave of the
  // budget; a vector that grows by doubling holds at most three times its
  // length while it grows.
  const std::uint64_t held =
      list.HeldBytes() + static_cast<std::uint64_t>(list.Count()) * DuplicateTableBytesPerLine;
  const std::uint64_t left = held < CheckBudget ? CheckBudget - held : 0;
  check.FileIndex = list.TakeOrigins();
  LineFaults faults = FindLineFaults(list, check.Load.LastLine, check.FileIndex,
                                     static_cast<std::size_t>(left / (3 * sizeof(Finding))));
  check.Findings = std::move(faults.Findings);
  check.FindingsLeftOut = faults.LeftOut;
  return check;
}

void DescribeCheck(const FileCheck& check, const std::string& path,
                   const std::function<void(const ReportLine&)>& emit) {
  const auto info = [&](const std::string& text) { emit({Severity::Info, path + ": " + text}); };
  const auto error = [&](const std::string& text) {
    emit({Severity::Error, path + ": error: " + text});
  };
  for (const std::string& notice : check.Notices) {
    info("note: on loading, the program shows this notice: " + notice);
  }
  switch (check.Load.Result) {
    case LoadResult::LoadFailed:
      error("cannot be read: " + check.Load.Message);
      return;
    case LoadResult::Refused:
      error("refused: " + check.Load.Message);
      return;
    case LoadResult::Ended:
      error("the program would end: " + check.EndMessage.value_or("loading stopped"));
      return;
    case LoadResult::CheckFailed:
      error("not accepted: its first " + std::to_string(MarkCheckLines) +
            " phrase lines need an 'r' line and a 'w' line (" +
            std::string(SchemeName(check.Load.Scheme)) + ")");
      break;
    case LoadResult::Accepted:
      info("accepted (" + std::string(SchemeName(check.Load.Scheme)) + ")");
      break;
  }
  info(std::to_string(check.RightLines) + " right and " + std::to_string(check.WrongLines) +
       " wrong phrase lines");
  if (check.Load.Result == LoadResult::Accepted) {
    const auto mode = [&](const Mode& m, const std::optional<std::string>& problem) {
      if (problem) {
        error(std::string(m.Name) + " mode cannot deal: " + *problem);
      } else {
        info(std::string(m.Name) + " mode can deal problems");
      }
    };
    mode(ClickRightMode, check.ClickRightProblem);
    mode(ClickWrongMode, check.ClickWrongProblem);
  }
  // One buffer for every finding's line.
  ReportLine line{Severity::Warning, {}};
  for (const Finding& finding : check.Findings) {
    line.Text.assign(path);
    line.Text += ':';
    line.Text += std::to_string(finding.FileLine);
    line.Text += ": warning: ";
    line.Text += FindingText(finding);
    emit(line);
  }
  if (check.FindingsLeftOut > 0) {
    emit({Severity::Warning, path + ": warning: " + std::to_string(check.FindingsLeftOut) +
                                 " further findings are left out: the checker holds at most " +
                                 std::to_string(check.Findings.size()) + " of this file"});
  }
}

std::vector<ReportLine> DescribeCheck(const FileCheck& check, const std::string& path) {
  std::vector<ReportLine> lines;
  DescribeCheck(check, path, [&lines](const ReportLine& line) { lines.push_back(line); });
  return lines;
}

int CheckExitStatus(const FileCheck& check) {
  switch (check.Load.Result) {
    case LoadResult::LoadFailed:
      return 2;
    case LoadResult::Accepted:
      return check.ClickRightProblem || check.ClickWrongProblem ? 1 : 0;
    case LoadResult::CheckFailed:
    case LoadResult::Refused:
    case LoadResult::Ended:
      return 1;
  }
  return 1;
}

}  // namespace kvt23
