#include "CommandLine.h"

#include <algorithm>

namespace kvt23 {

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return UpperAscii(c); });
  return text;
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
  }
}

bool CheckClp(const ClpState& clps, std::size_t index, const CentredMessage& show) {
  const std::string head = UpperAscii(clps.ClpTable[index]).substr(0, 3);
  const bool recognised = head == "SIC" || head == "QF:" || head == "QP:" || head == "QFD";
  if (!recognised) {
    show("The command-line parameter \"" + clps.ClpTable[index] +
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
