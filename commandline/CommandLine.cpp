#include "CommandLine.h"

#include <algorithm>
#include <utility>

#include "TextEncoding.h"

namespace kvt23 {

namespace {

// The command line's messages, all in one place.
constexpr std::string_view TooManyClps =
    "There seem to be too many clps. Some \rwill be ignored. Contact author if you think so "
    "\rmany are needed.";
// Around the entry as the user typed it.
constexpr std::string_view UnrecognisedLead = "The command-line parameter \"";
constexpr std::string_view UnrecognisedTail =
    "\" is not recognised and is ignored. The parameters this program knows are QF:file, "
    "QP:folder, QFD and SIC.";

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
    show(std::string(TooManyClps));
    clps.ClpCount = MaxClps;
  }
  for (std::size_t i = 0; i < clps.ClpCount; ++i) {
    clps.ClpTable[i] = arguments[i].substr(0, MaxClpLength);
    clps.SplitTail[i] = SplitCharacterTail(arguments[i], MaxClpLength);
  }
}

ClpKind KindOf(std::string_view entry) {
  const std::string head = UpperAscii(std::string(entry.substr(0, 3)));
  if (head == "SIC") return ClpKind::Sic;
  if (head == "QF:") return ClpKind::QuestionFile;
  if (head == "QP:") return ClpKind::QuestionDir;
  if (head == "QFD") return ClpKind::DirectFile;
  return ClpKind::Unrecognised;
}

bool CheckClp(const ClpState& clps, std::size_t index, const CentredMessage& show) {
  const bool recognised = KindOf(clps.ClpTable[index]) != ClpKind::Unrecognised;
  if (!recognised) {
    // A UTF-8 entry is quoted as the user typed it, less the character its cut split.
    std::string_view entry = clps.ClpTable[index];
    const std::string_view whole = entry.substr(0, entry.size() - clps.SplitTail[index]);
    if (clps.SplitTail[index] > 0 && kvt23::IsValidUtf8(whole)) entry = whole;
    show(std::string(UnrecognisedLead).append(entry).append(UnrecognisedTail));
  }
  return recognised;
}

void ApplyClps(const ClpState& clps, QuestionSetSettings& settings, const CentredMessage& show) {
  for (std::size_t i = 0; i < clps.ClpCount; ++i) {
    if (!CheckClp(clps, i, show)) continue;
    const std::string& entry = clps.ClpTable[i];
    switch (KindOf(entry)) {
      case ClpKind::QuestionFile:
        settings.QuestionFileName = entry.substr(3);
        break;
      case ClpKind::QuestionDir:
        settings.QuestionDir = entry.substr(3);
        if (!settings.QuestionDir.ends_with('\\')) settings.QuestionDir += '\\';
        break;
      case ClpKind::DirectFile:
        settings.DirectFile = true;
        break;
      case ClpKind::Sic:
      case ClpKind::Unrecognised:
        break;
    }
  }
}

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, QuestionSetSettings defaults,
                            const CentredMessage& show) {
  CommandLine line{{}, std::move(defaults)};
  // The table's first entry holds the sentinel until an argument takes its place: an
  // empty command line, or one whose first argument is the sentinel itself, applies nothing.
  line.Clps.ClpTable[0] = std::string(NoClpsSentinel);
  ReadClps(line.Clps, arguments, show);
  if (line.Clps.ClpTable[0] != NoClpsSentinel) ApplyClps(line.Clps, line.Settings, show);
  return line;
}

std::string FileSystemPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace kvt23
