#include "CommandLine.h"

#include <algorithm>

#include "TextEncoding.h"

namespace kvt23 {

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return UpperAscii(c); });
  return text;
}

// How many of the first `cut` bytes of `argument`, at their end, begin a
// well-formed UTF-8 character that goes on past the cut.
std::size_t SplitCharacterTail(std::string_view argument, std::size_t cut) {
  if (argument.size() <= cut) return 0;
  const auto isContinuation = [&](std::size_t i) {
    return (static_cast<unsigned char>(argument[i]) & 0xC0) == 0x80;
  };
  std::size_t lead = cut;
  while (lead > 0 && cut - lead < 3 && isContinuation(lead - 1)) --lead;
  if (lead == 0) return 0;
  --lead;
  const auto code = static_cast<unsigned char>(argument[lead]);
  const std::size_t length = code >= 0xF0 ? 4 : code >= 0xE0 ? 3 : code >= 0xC0 ? 2 : 1;
  if (lead + length <= cut || lead + length > argument.size()) return 0;
  return kvt23::IsValidUtf8(argument.substr(lead, length)) ? cut - lead : 0;
}

}  // namespace

void ReadClps(ClpState& clps, const std::vector<std::string>& arguments,
              const CentredMessage& show) {
  if (arguments.empty()) return;
  clps.ClpCount = arguments.size();
  if (clps.ClpCount > MaxClps) {
    show(
        "There seem to be too many clps. Some \rwill be ignored. Contact author if you think so "
        "\rmany are needed.");
    clps.ClpCount = MaxClps;
  }
  for (std::size_t i = 0; i < clps.ClpCount; ++i) {
    clps.ClpTable[i] = arguments[i].substr(0, MaxClpLength);
    clps.SplitTail[i] = SplitCharacterTail(arguments[i], MaxClpLength);
  }
}

bool CheckClp(const ClpState& clps, std::size_t index, const CentredMessage& show) {
  const std::string head = UpperAscii(clps.ClpTable[index]).substr(0, 3);
  const bool recognised = head == "SIC" || head == "QF:" || head == "QP:" || head == "QFD";
  if (!recognised) {
    // A UTF-8 entry is quoted as the user typed it, less the character its cut split.
    std::string_view entry = clps.ClpTable[index];
    const std::string_view whole = entry.substr(0, entry.size() - clps.SplitTail[index]);
    if (clps.SplitTail[index] > 0 && kvt23::IsValidUtf8(whole)) entry = whole;
    show("The command-line parameter \"" + std::string(entry) +
         "\" is not recognised and is ignored. The parameters this program knows are QF:file, "
         "QP:folder, QFD and SIC.");
  }
  return recognised;
}

void ApplyClps(const ClpState& clps, QuestionSetSettings& settings, const CentredMessage& show) {
  for (std::size_t i = 0; i < clps.ClpCount; ++i) {
    CheckClp(clps, i, show);
    const std::string& entry = clps.ClpTable[i];
    if (entry.size() < 3 || UpperAscii(entry[0]) != 'Q') continue;
    const char second = UpperAscii(entry[1]);
    if (second == 'F' && entry[2] == ':') settings.QuestionFileName = entry.substr(3);
    if (second == 'P' && entry[2] == ':') {
      settings.QuestionDir = entry.substr(3);
      if (!settings.QuestionDir.ends_with('\\')) settings.QuestionDir += '\\';
    }
    if (second == 'F' && UpperAscii(entry[2]) == 'D') settings.DirectFile = true;
  }
}

std::string FileSystemPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace kvt23
