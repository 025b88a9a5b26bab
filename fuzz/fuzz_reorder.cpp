// libFuzzer target: arbitrary bytes as a question file given to the reorder of
// kvt23-check. The copy must hold the same lines byte for byte (the UTF-8
// byte-order mark at the start aside), each kind of phrase line in its order
// from the file; the same file must give the same copy twice; the copy must
// say truly whether the check finds its dealing even; and a file that the
// drill accepts and that deals evenly as it stands must give an even copy.
// Every violated expectation ends in __builtin_trap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BalancedOrder.h"
#include "PhraseList.h"
#include "Problem.h"
#include "QuestionCheck.h"
#include "QuestionFile.h"

namespace {

using kvt23::PhraseList;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The fuzz build has no tests/support, so it keeps its own small list helpers.
PhraseList ListOf(std::string text) {
  PhraseList list;
  list.SetText(std::move(text));
  return list;
}

std::vector<std::string> LinesOf(const PhraseList& list) {
  std::vector<std::string> lines;
  for (std::int64_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.GetUncut(i));
  return lines;
}

std::vector<std::string> PhraseLinesOf(const std::vector<std::string>& lines, char mark) {
  std::vector<std::string> kind;
  for (const std::string& line : lines) {
    if (line.starts_with(mark)) kind.push_back(line);
  }
  return kind;
}

// Whether the check of `text` finds no balance fault, and whether the drill
// accepts it.
struct Dealing {
  bool Even = false;
  bool Accepted = false;
};

Dealing DealingOf(std::string text) {
  PhraseList list = ListOf(std::move(text));
  const std::int64_t lastLine = kvt23::StripCommentsAndBlanks(list);
  std::vector<std::uint32_t> fileIndex(static_cast<std::size_t>(list.Count()));
  for (std::size_t i = 0; i < fileIndex.size(); ++i) fileIndex[i] = static_cast<std::uint32_t>(i);
  const auto canDeal = [&](const kvt23::Mode& mode) {
    return !kvt23::WhyCannotDeal(list, lastLine, mode);
  };
  return {kvt23::FindBalanceFaults(list, lastLine, fileIndex, canDeal(kvt23::ClickRightMode),
                                   canDeal(kvt23::ClickWrongMode))
              .empty(),
          kvt23::HasRightAndWrong(list, lastLine)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const PhraseList file = ListOf(input);
  const kvt23::BalancedCopy copy = kvt23::MakeBalancedCopy(file, "\n");
  const kvt23::BalancedCopy again = kvt23::MakeBalancedCopy(file, "\n");
  Require(copy.Refusal == again.Refusal && copy.Text == again.Text &&
          copy.Balanced == again.Balanced);
  if (copy.Refusal) {
    Require(copy.Text.empty());
    return 0;
  }

  std::vector<std::string> lines = LinesOf(file);
  if (copy.DroppedByteOrderMark) lines.front().erase(0, kvt23::Utf8ByteOrderMark.size());
  const std::vector<std::string> copied = LinesOf(ListOf(copy.Text));
  for (const char mark : {kvt23::RightMark, kvt23::WrongMark}) {
    Require(PhraseLinesOf(copied, mark) == PhraseLinesOf(lines, mark));
  }
  std::vector<std::string> sortedLines = lines;
  std::vector<std::string> sortedCopied = copied;
  std::sort(sortedLines.begin(), sortedLines.end());
  std::sort(sortedCopied.begin(), sortedCopied.end());
  Require(sortedLines == sortedCopied);

  Require(copy.Balanced == DealingOf(copy.Text).Even);
  std::string original;
  for (const std::string& line : lines) original += line + "\n";
  const Dealing asItStands = DealingOf(original);
  if (asItStands.Accepted && asItStands.Even) Require(copy.Balanced);
  return 0;
}
