#include "LoadingSteps.h"

#include <algorithm>

#include "LoaderTexts.h"
#include "MessageTexts.h"
#include "PhraseLine.h"

namespace kvt23 {

std::string_view Trim(std::string_view text) {
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

MarkerScan FindCodingMarker(const PhraseList& list, std::int64_t lineCount, LoadEvents& events) {
  static_assert(GlobalMarker.front() == ';' && FileCodeSchemeMarker.front() == ';');
  MarkerScan scan;
  std::int64_t k = 0;
  while (k < lineCount && scan.Scheme == CodingScheme::None) {
    const std::string_view line = list.Get(k);
    // Both markers begin with ';': most lines are passed over at their first byte.
    if (!line.empty() && line.front() == ';') {
      if (line.starts_with(GlobalMarker)) scan.Scheme = CodingScheme::Global;
      if (line.starts_with(FileCodeSchemeMarker)) scan.Scheme = CodingScheme::FileCode200908;
    }
    ++k;
    if (!events.LetPendingEventsRun()) {
      scan.Ended = true;
      return scan;
    }
  }
  scan.KeyLine = k;
  return scan;
}

DecodeReport DecodeQuestionFile(PhraseList& list, CodingScheme scheme, std::int64_t keyLine,
                                LoadEvents& events, std::string_view scrambleSpec) {
  DecodeReport report;
  const bool hasKeyLine = keyLine < list.Count();
  const std::string keyText(list.Get(keyLine));
  list.Delete(keyLine);

  if (keyText.empty()) {
    report.Result = LoadResult::Refused;
    report.Why = hasKeyLine ? std::string(loadertexts::EmptyKeyLineLead)
                                  .append(std::to_string(keyLine + 1))
                                  .append(loadertexts::EmptyKeyLineTail)
                            : std::string(loadertexts::NoKeyLine);
    return report;
  }
  KeyArray keyArray{};
  if (auto failure = FillKeyArray(keyArray, keyText, scrambleSpec)) {
    events.EndProgramWithMessage(*failure);
    report.Result = LoadResult::Ended;
    return report;
  }
  if (scheme == CodingScheme::Global) {
    events.ShowGlobalSchemeNotice(texts::DescrambleJoined(texts::GlobalSchemeNoticePieces));
  }

  // Each coded line is replaced by its decoded text where it stands (a decoded
  // line is never longer than its coded line); the lines that decoded into
  // nothing are dropped together whenever decoding stops, which leaves the list
  // as dropping each at once would.
  const std::size_t shiftLength = scheme == CodingScheme::FileCode200908 ? 1 : 0;
  std::int64_t decodedEnd = keyLine;
  std::int64_t emptied = 0;  // decoded lines left empty, still to be dropped
  const auto dropEmptyDecodedLines = [&] {
    if (emptied > 0) {
      list.KeepIf([&](std::int64_t index, std::string_view line) {
        return index < keyLine || index >= decodedEnd || !line.empty();
      });
    }
  };
  // Rewriting in place keeps the count until the empty lines are dropped.
  const std::int64_t lineCount = list.Count();
  while (decodedEnd < lineCount) {
    if (list.Get(decodedEnd).size() > MaxCodedLineLength + shiftLength) {
      dropEmptyDecodedLines();
      report.Result = LoadResult::Refused;
      // Empty decoded lines still stand in the list, the key line stood above,
      // and file lines count from 1.
      static_assert(MaxCodedLineLength == 255, "the refusal names the longest coded line");
      report.Why = std::string(loadertexts::LongCodedLineLead)
                       .append(std::to_string(decodedEnd + 2))
                       .append(loadertexts::LongCodedLineTail);
      return report;
    }
    list.RewriteInPlace(decodedEnd, [&](char* line, std::size_t length) {
      const std::size_t decodedLength = DecodeCodedLine(keyArray, scheme, line, length);
      if (decodedLength == 0) ++emptied;
      return decodedLength;
    });
    ++decodedEnd;
    if (!events.LetPendingEventsRun()) {
      dropEmptyDecodedLines();
      report.Result = LoadResult::Ended;
      return report;
    }
  }
  dropEmptyDecodedLines();
  return report;
}

bool IsCommentOrBlank(std::string_view line) {
  // The trimmed line is empty or begins with ';' exactly when the line's first
  // character above code 32 is missing or ';', so the line's end is never read.
  for (const char c : line) {
    if (static_cast<unsigned char>(c) > 32) return c == ';';
  }
  return true;
}

std::int64_t StripCommentsAndBlanks(PhraseList& list) {
  list.KeepIf([](std::int64_t, std::string_view line) { return !IsCommentOrBlank(line); });
  return list.Count() - 1;
}

bool HasRightAndWrong(const PhraseList& list, std::int64_t lastLine) {
  bool right = false;
  bool wrong = false;
  const std::int64_t last = std::min(lastLine, MarkCheckLines - 1);
  for (std::int64_t i = 0; i <= last && !(right && wrong); ++i) {
    const std::string_view line = list.Get(i);
    right = right || HasMark(line, RightMark);
    wrong = wrong || HasMark(line, WrongMark);
  }
  return right && wrong;
}

}  // namespace kvt23
