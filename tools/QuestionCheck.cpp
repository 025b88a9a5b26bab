#include "QuestionCheck.h"

#include "TextEncoding.h"

#include <string>
#include <unordered_map>

#include "CodedFiles.h"
#include "Problem.h"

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

}  // namespace

std::vector<std::int64_t> DecodedLineOrigins(const PhraseList& raw, const MarkerScan& scan) {
  std::vector<std::int64_t> origins;
  for (std::int64_t f = 0; f < raw.Count(); ++f) {
    if (scan.Scheme == CodingScheme::None || f < scan.KeyLine) {
      origins.push_back(f);
      continue;
    }
    if (f == scan.KeyLine) continue;  // loading takes the key line out
    // Decoding keeps a coded line's length, less the shift character of the
    // 2009-08 scheme; a line left empty is dropped.
    std::string coded(raw.Get(f));
    std::size_t length = coded.size();
    if (scan.Scheme == CodingScheme::FileCode200908) {
      length = ApplyFirstCharShift(coded.data(), length);
    }
    if (length > 0) origins.push_back(f);
  }
  return origins;
}

std::optional<std::vector<std::int64_t>> MatchKeptLines(const PhraseList& kept,
                                                        const PhraseList& all,
                                                        const std::vector<std::int64_t>& origins) {
  if (static_cast<std::int64_t>(origins.size()) != all.Count()) return std::nullopt;
  std::vector<std::int64_t> matched;
  matched.reserve(static_cast<std::size_t>(kept.Count()));
  for (std::int64_t i = 0; i < all.Count(); ++i) {
    const auto next = static_cast<std::int64_t>(matched.size());
    if (next == kept.Count()) break;
    if (all.Get(i) == kept.Get(next)) {
      matched.push_back(origins[static_cast<std::size_t>(i)]);
    }
  }
  if (static_cast<std::int64_t>(matched.size()) != kept.Count()) return std::nullopt;
  return matched;
}

std::optional<std::vector<std::int64_t>> FileLinesOfLoadedList(const PhraseList& loaded,
                                                               const std::string& path) {
  PhraseList raw;
  if (raw.Load(path)) return std::nullopt;
  CollectingLoadEvents events;
  const MarkerScan scan = FindCodingMarker(raw, raw.Count(), events);
  const std::vector<std::int64_t> origins = DecodedLineOrigins(raw, scan);
  if (scan.Scheme != CodingScheme::None) {
    std::int64_t lineCount = raw.Count();
    const LoadReport report =
        DecodeQuestionFile(raw, scan.Scheme, scan.KeyLine, lineCount, events, ScrambleSpec(), path);
    if (report.Result != LoadResult::Accepted) return std::nullopt;
  }
  return MatchKeptLines(loaded, raw, origins);
}


std::vector<Finding> FindLineFaults(const PhraseList& list, std::int64_t lastLine,
                                    const std::vector<std::int64_t>& fileIndex) {
  std::vector<Finding> findings;
  std::unordered_map<std::string_view, std::int64_t> firstLineOfPhrase;
  for (std::int64_t i = 0; i <= lastLine && i < list.Count(); ++i) {
    const std::int64_t fileLine = fileIndex[static_cast<std::size_t>(i)] + 1;
    const auto add = [&](FindingKind kind, std::string text) {
      findings.push_back(Finding{fileLine, kind, std::move(text)});
    };
    const std::string_view line = list.Get(i);
    if (line.empty()) continue;  // stripping leaves none
    const auto first = static_cast<unsigned char>(line.front());
    if (first != static_cast<unsigned char>(RightMark) &&
        first != static_cast<unsigned char>(WrongMark)) {
      add(FindingKind::NeverShown, NeverShownText(first));
      continue;
    }
    const PhraseParts parts = SplitPhraseLine(line);
    const std::string_view phrase = Trim(parts.Phrase);
    const bool hasBar = line.find('|') != std::string_view::npos;
    if (phrase.empty())
      add(FindingKind::EmptyPhrase, "empty phrase: nothing to show after the mark");
    if (hasBar && Trim(parts.Explanation).empty()) {
      add(FindingKind::EmptyExplanation,
          parts.Explanation.empty() ? "nothing after the '|': the explanation is empty"
                                    : "only blanks after the '|': the explanation is empty");
    }
    if (first == static_cast<unsigned char>(WrongMark) && !hasBar) {
      add(FindingKind::WrongWithoutExplanation, "wrong phrase without an explanation (no '|')");
    }
    if (!phrase.empty()) {
      const auto [earlier, isNew] = firstLineOfPhrase.emplace(phrase, fileLine);
      if (!isNew) {
        add(FindingKind::DuplicatePhrase,
            "duplicate phrase: the same as on line " + std::to_string(earlier->second));
      }
    }
    if (!IsValidUtf8(line)) {
      add(FindingKind::NotUtf8, "not valid UTF-8: it will show as Windows-1252 text");
    }
  }
  return findings;
}

FileCheck CheckQuestionFile(PhraseList& list, const std::string& path) {
  FileCheck check;
  CollectingLoadEvents events;
  check.Load = LoadQuestionFile(list, path, events);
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
  if (auto fileLines = FileLinesOfLoadedList(list, path)) {
    check.LinesMapped = true;
    check.Findings = FindLineFaults(list, check.Load.LastLine, *fileLines);
  }
  return check;
}

std::vector<ReportLine> DescribeCheck(const FileCheck& check, const std::string& path) {
  std::vector<ReportLine> lines;
  const auto info = [&](std::string text) {
    lines.push_back({Severity::Info, path + ": " + std::move(text)});
  };
  const auto error = [&](std::string text) {
    lines.push_back({Severity::Error, path + ": error: " + std::move(text)});
  };
  for (const std::string& notice : check.Notices) {
    info("note: on loading, the program shows this notice: " + notice);
  }
  switch (check.Load.Result) {
    case LoadResult::LoadFailed:
      error("cannot be read: " + check.Load.Message);
      return lines;
    case LoadResult::Refused:
      error("refused: " + check.Load.Message);
      return lines;
    case LoadResult::Ended:
      error("the program would end: " + check.EndMessage.value_or("loading stopped"));
      return lines;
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
  if (!check.LinesMapped) {
    lines.push_back({Severity::Warning, path + ": warning: the file changed while it was checked;"
                                               " the line findings are left out"});
  }
  for (const Finding& finding : check.Findings) {
    lines.push_back({Severity::Warning,
                     path + ":" + std::to_string(finding.FileLine) + ": warning: " + finding.Text});
  }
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
