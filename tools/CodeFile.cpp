#include "CodeFile.h"

#include "Authoring.h"
#include "LoadingSteps.h"
#include "QuestionCheck.h"
#include "cd66sau.h"

namespace kvt23 {

namespace {

// The first byte that is not printable, as "code C at column N" (from 1).
std::optional<std::string> FirstUnprintable(std::string_view text, std::string_view columnWord) {
  static_assert(cd66sau::FirstPrintableCode == 32 && cd66sau::LastPrintableCode == 126,
                "the refusal names the printable codes");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!cd66sau::IsPrintableCode(c)) {
      return "byte code " + std::to_string(c) + " at " + std::string(columnWord) + " " +
             std::to_string(i + 1) + " is outside 32..126";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<CodingScheme> SchemeFromName(std::string_view name) {
  for (const NamedScheme& named : SchemeNames) {
    if (named.Name == name) return named.Scheme;
  }
  return std::nullopt;
}

std::string_view MarkerLineOf(CodingScheme scheme) {
  return scheme == CodingScheme::Global ? GlobalMarker : FileCodeSchemeMarker;
}

char ShiftForLine(std::size_t index) { return static_cast<char>(32 + index % 95); }

static_assert(MaxCodedLineLength == 255, "the refusals name the longest key and line");

std::vector<CodingRefusal> CheckKey(std::string_view key) {
  std::vector<CodingRefusal> refusals;
  if (key.empty()) refusals.push_back({0, "the key is empty"});
  if (key.size() > MaxCodedLineLength) {
    refusals.push_back({0, "the key is longer than 255 bytes"});
  }
  if (auto where = FirstUnprintable(key, "position")) {
    refusals.push_back({0, "in the key, " + *where});
  }
  return refusals;
}

std::optional<CodingRefusal> CheckPlainLine(std::string_view line, std::int64_t index) {
  if (line.size() > MaxCodedLineLength) {
    return CodingRefusal{index + 1, "the line is longer than 255 bytes"};
  }
  if (line.starts_with(Utf8ByteOrderMark)) {
    return CodingRefusal{index + 1, std::string(ByteOrderMarkAdvice)};
  }
  if (auto where = FirstUnprintable(line, "column")) return CodingRefusal{index + 1, *where};
  return std::nullopt;
}

std::uint64_t FindCodingRefusals(const PhraseList& plain, std::string_view key,
                                 const std::function<void(const CodingRefusal&)>& refuse) {
  std::uint64_t found = 0;
  for (const CodingRefusal& refusal : CheckKey(key)) {
    refuse(refusal);
    ++found;
  }
  for (std::int64_t i = 0; i < plain.Count(); ++i) {
    if (auto refusal = CheckPlainLine(plain.Get(i), i)) {
      refuse(*refusal);
      ++found;
    }
  }
  return found;
}

std::optional<CodingRefusal> FillCodingKey(KeyArray& keyArray, std::string_view key) {
  if (auto failure = FillKeyArray(keyArray, key, ScrambleSpec())) return CodingRefusal{0, *failure};
  return std::nullopt;
}

void WriteCodedFile(const PhraseList& plain, CodingScheme scheme, std::string_view key,
                    const KeyArray& keyArray, const std::function<void(std::string_view)>& write) {
  constexpr std::size_t Piece = 64 * 1024;
  std::string text;
  text.reserve(Piece + 2 * (MaxCodedLineLength + 2));
  text.append(MarkerLineOf(scheme)).append("\n");
  text.append(key).append("\n");
  for (std::int64_t i = 0; i < plain.Count(); ++i) {
    const std::string_view line = plain.Get(i);
    if (!line.empty()) {
      text += scheme == CodingScheme::FileCode200908
                  ? CodeFileSchemeLine(keyArray, line, ShiftForLine(static_cast<std::size_t>(i)))
                  : ScrambleLine(keyArray, line);
    }
    text += '\n';
    if (text.size() >= Piece) {
      write(text);
      text.clear();
    }
  }
  write(text);
}

CodedFile CodeQuestionList(const PhraseList& plain, CodingScheme scheme, std::string_view key) {
  CodedFile coded;
  FindCodingRefusals(plain, key,
                     [&coded](const CodingRefusal& refusal) { coded.Refusals.push_back(refusal); });
  if (!coded.Refusals.empty()) return coded;
  KeyArray keyArray{};
  if (auto failure = FillCodingKey(keyArray, key)) {
    coded.Refusals.push_back(*failure);
    return coded;
  }
  WriteCodedFile(plain, scheme, key, keyArray,
                 [&coded](std::string_view piece) { coded.Text.append(piece); });
  return coded;
}

std::optional<std::int64_t> FindMarkerLine(const PhraseList& plain) {
  CollectingLoadEvents events;
  const MarkerScan scan = FindCodingMarker(plain, plain.Count(), events);
  if (scan.Scheme == CodingScheme::None) return std::nullopt;
  return scan.KeyLine - 1;
}

}  // namespace kvt23
