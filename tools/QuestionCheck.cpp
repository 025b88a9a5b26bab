#include "QuestionCheck.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "CodedFiles.h"
#include "DealingOdds.h"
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

// Whether every byte at even places, or every byte at odd places, is zero.
bool HasZeroInEveryOtherPlace(std::string_view line) {
  if (line.size() < 2) return false;
  for (std::size_t parity = 0; parity < 2; ++parity) {
    bool zeros = true;
    for (std::size_t i = parity; i < line.size() && zeros; i += 2) zeros = line[i] == '\0';
    if (zeros) return true;
  }
  return false;
}

// `most` / `least` to one decimal, rounded down; never "2.0", which would
// read as no more than twice.
std::string Ratio(std::int64_t most, std::int64_t least) {
  const std::int64_t tenths = most * 10 / least;
  if (tenths <= 20) return "just over 2";
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// "k in n (p%)", the percentage to two decimals.
std::string Chance(std::int64_t starts, std::int64_t startCount) {
  const std::int64_t hundredths = (starts * 20000 + startCount) / (2 * startCount);
  const std::int64_t fraction = hundredths % 100;
  return std::to_string(starts) + " in " + std::to_string(startCount) + " (" +
         std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") +
         std::to_string(fraction) + "%)";
}

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

bool IsBalanceFinding(const Finding& finding) {
  return finding.Kind == FindingKind::NeverTheAnswer || finding.Kind == FindingKind::UnevenAnswers;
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
      if (line.starts_with(Utf8ByteOrderMark)) {
        add(FindingKind::ByteOrderMark,
            "never shown: it begins with a UTF-8 byte-order mark, which some editors put at the"
            " start of a file; save the file as UTF-8 without a byte-order mark");
      } else {
        add(FindingKind::NeverShown, NeverShownText(first));
      }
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

bool LooksLikeUtf16(const PhraseList& list, std::int64_t lastLine) {
  // A UTF-16 file is UTF-16 throughout, so its first lines tell.
  constexpr std::int64_t LinesLookedAt = 100;
  std::int64_t looked = 0;
  std::int64_t zeroed = 0;
  for (std::int64_t i = 0; i <= lastLine && looked < LinesLookedAt; ++i) {
    const std::string_view line = list.Get(i);
    if (IsCommentOrBlank(line)) continue;
    if (looked == 0 && (line.starts_with("\xff\xfe") || line.starts_with("\xfe\xff"))) {
      return true;
    }
    ++looked;
    if (HasZeroInEveryOtherPlace(line)) ++zeroed;
  }
  return zeroed * 2 > looked;
}

std::vector<Finding> FindBalanceFaults(const PhraseList& list, std::int64_t lastLine,
                                       const std::vector<std::int64_t>& fileIndex,
                                       bool clickRightCanDeal, bool clickWrongCanDeal) {
  std::vector<Finding> findings;
  const auto fileLine = [&](std::int64_t i) { return fileIndex[static_cast<std::size_t>(i)] + 1; };
  for (const auto& [mode, canDeal] : {std::pair{ClickRightMode, clickRightCanDeal},
                                      std::pair{ClickWrongMode, clickWrongCanDeal}}) {
    if (!canDeal) continue;
    const std::string name(mode.Name);
    const AnswerOdds odds = ComputeAnswerOdds(list, lastLine, mode);
    const AnswerChance* most = nullptr;
    const AnswerChance* least = nullptr;
    for (const AnswerChance& chance : odds.Targets) {
      if (chance.Starts == 0) {
        // Only the first line can be missed: a later one always takes the
        // position just after the target before it.
        findings.push_back(
            {fileLine(chance.Line), FindingKind::NeverTheAnswer,
             "never the answer in " + name + " mode: the last phrase line is " +
                 std::string(MarkWord(mode.TargetMark)) +
                 " too, and the search for the answer always stops there before it wraps round"
                 " to this first line"});
        continue;
      }
      if (most == nullptr || chance.Starts > most->Starts) most = &chance;
      if (least == nullptr || chance.Starts < least->Starts) least = &chance;
    }
    if (most != nullptr && most->Starts > 2 * least->Starts) {
      findings.push_back(
          {fileLine(most->Line), FindingKind::UnevenAnswers,
           "in " + name + " mode this line is the answer " + Ratio(most->Starts, least->Starts) +
               " times as often as line " + std::to_string(fileLine(least->Line)) + " (" +
               std::to_string(most->Starts) + " and " + std::to_string(least->Starts) + " in " +
               std::to_string(odds.StartCount) + ")"});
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
    check.FileLines = std::move(*fileLines);
  }
  check.SavedAsUtf16 = LooksLikeUtf16(list, check.Load.LastLine);
  if (check.SavedAsUtf16) {
    check.Findings.clear();  // every line would be reported for its zero bytes
  } else if (check.LinesMapped && result == LoadResult::Accepted) {
    const std::vector<Finding> balance =
        FindBalanceFaults(list, check.Load.LastLine, check.FileLines, !check.ClickRightProblem,
                          !check.ClickWrongProblem);
    check.Findings.insert(check.Findings.end(), balance.begin(), balance.end());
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
  if (check.SavedAsUtf16) {
    error(
        "the file is saved as UTF-16 (what some editors call \"Unicode\"), which the drill"
        " cannot read; save it as UTF-8 without a byte-order mark");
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
  if (std::any_of(check.Findings.begin(), check.Findings.end(), IsBalanceFinding)) {
    info(check.Load.Scheme == CodingScheme::None
             ? "note: kvt23-check --reorder NEWFILE " + path +
                   " writes a copy whose order deals every line about evenly"
             : "note: reorder the plain set with kvt23-check --reorder and code it again, so"
               " that every line is dealt about evenly");
  }
  return lines;
}

std::vector<std::string> DescribeOdds(const PhraseList& list, const FileCheck& check,
                                      const std::string& path) {
  std::vector<std::string> rows;
  // A file that fails the both-marks check still gets its table: it shows
  // how the order would deal once the check passes.
  if (!check.Stripped || !check.LinesMapped || check.SavedAsUtf16 || check.Load.LastLine < 1) {
    return rows;
  }
  const std::int64_t lastLine = check.Load.LastLine;
  const std::int64_t startCount = lastLine;
  // One column per mode; a mode that cannot deal shows no chances.
  struct Column {
    AnswerOdds Odds;
    std::size_t Next = 0;
  };
  const auto column = [&](const Mode& mode) {
    return Column{WhyCannotDeal(list, lastLine, mode) ? AnswerOdds{}
                                                      : ComputeAnswerOdds(list, lastLine, mode)};
  };
  Column columns[] = {column(ClickRightMode), column(ClickWrongMode)};
  const std::size_t lineWidth =
      std::max<std::size_t>(4, std::to_string(check.FileLines.back() + 1).size());
  const std::size_t chanceWidth = Chance(startCount, startCount).size() + 2;
  rows.push_back(path + ": how often each phrase line is the answer, out of " +
                 std::to_string(startCount) + " equally likely starts" +
                 (check.Load.Result == LoadResult::Accepted
                      ? ""
                      : " (once the file is accepted: the drill refuses it as it stands)"));
  rows.push_back(PadLeft("line", lineWidth) + "  mark  " +
                 PadRight(std::string(ClickRightMode.Name), chanceWidth) +
                 std::string(ClickWrongMode.Name));
  for (std::int64_t i = 0; i <= lastLine; ++i) {
    const std::string_view line = list.Get(i);
    const char mark = line.empty() ? '-' : line.front();
    std::string row =
        PadLeft(std::to_string(check.FileLines[static_cast<std::size_t>(i)] + 1), lineWidth) +
        "  " + (mark == RightMark || mark == WrongMark ? mark : '-') + "     ";
    for (Column& c : columns) {
      std::string cell = "-";
      if (c.Next < c.Odds.Targets.size() && c.Odds.Targets[c.Next].Line == i) {
        cell = Chance(c.Odds.Targets[c.Next++].Starts, startCount);
      }
      row += &c == &columns[0] ? PadRight(cell, chanceWidth) : cell;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int CheckExitStatus(const FileCheck& check) {
  switch (check.Load.Result) {
    case LoadResult::LoadFailed:
      return 2;
    case LoadResult::Accepted:
      return check.ClickRightProblem || check.ClickWrongProblem || check.SavedAsUtf16 ? 1 : 0;
    case LoadResult::CheckFailed:
    case LoadResult::Refused:
    case LoadResult::Ended:
      return 1;
  }
  return 1;
}

}  // namespace kvt23
