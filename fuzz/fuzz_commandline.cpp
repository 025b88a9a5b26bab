// libFuzzer target: the input split at NUL bytes into 0 to 9 command-line
// arguments, read as the program reads them at start-up, then turned into a
// file-system path. Every violated expectation ends in __builtin_trap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"

using kvt23::CentredMessage;
using kvt23::ClpState;
using kvt23::FileSystemPath;
using kvt23::MaxClpLength;
using kvt23::MaxClps;
using kvt23::NoClpsSentinel;
using kvt23::QuestionSetSettings;

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::size_t MaxArguments = 9;

// Pieces between NUL bytes; an empty input gives no argument, and pieces
// beyond the ninth are dropped.
std::vector<std::string> SplitArguments(std::string_view input) {
  std::vector<std::string> arguments;
  if (input.empty()) return arguments;
  for (;;) {
    const std::size_t nul = input.find('\0');
    arguments.emplace_back(input.substr(0, nul));
    if (nul == std::string_view::npos || arguments.size() == MaxArguments) break;
    input.remove_prefix(nul + 1);
  }
  return arguments;
}

bool IsRecognised(std::string_view entry) {
  std::string head(entry.substr(0, 3));
  for (char& c : head) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return head == "SIC" || head == "QF:" || head == "QP:" || head == "QFD";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> arguments = SplitArguments(input);

  int messages = 0;
  const CentredMessage count = [&messages](const std::string& text) {
    Require(!text.empty());
    ++messages;
  };
  const kvt23::CommandLine line = kvt23::ReadCommandLine(arguments, QuestionSetSettings{}, count);
  const ClpState& clps = line.Clps;
  const QuestionSetSettings& settings = line.Settings;
  Require(clps.ClpCount <= MaxClps);
  Require(clps.ClpCount == std::min(arguments.size(), MaxClps));
  int unrecognised = 0;
  for (std::size_t i = 0; i < clps.ClpCount; ++i) {
    Require(clps.ClpTable[i].size() <= MaxClpLength);
    Require(std::string_view(arguments[i]).starts_with(clps.ClpTable[i]));
    Require(clps.ClpTable[i].size() == std::min(arguments[i].size(), MaxClpLength));
    unrecognised += IsRecognised(clps.ClpTable[i]) ? 0 : 1;
  }
  // A first argument that is the sentinel itself leaves the table unread.
  const bool applied = clps.ClpCount > 0 && clps.ClpTable[0] != NoClpsSentinel;
  if (!applied) Require(settings == QuestionSetSettings{});
  // One message when there are too many, then one for each entry not recognised.
  Require(messages == (arguments.size() > MaxClps ? 1 : 0) + (applied ? unrecognised : 0));
  Require(settings.QuestionDir.ends_with('\\'));
  Require(settings.QuestionDir.size() <= MaxClpLength - 3 + 1);
  Require(settings.QuestionFileName.size() <= MaxClpLength);

  const std::string path = FileSystemPath(settings.QuestionDir + settings.QuestionFileName);
  Require(path.size() == settings.QuestionDir.size() + settings.QuestionFileName.size());
  Require(path.find('\\') == std::string::npos);
  Require(path.ends_with(FileSystemPath(settings.QuestionFileName)));
  return 0;
}
