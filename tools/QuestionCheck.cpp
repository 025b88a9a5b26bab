/*
 * Checks a question file the way the drill would load it and turns what it finds into report
 * lines. CheckQuestionFile loads and strips the list, counts right and wrong lines, asks each mode
 * whether it can deal, detects UTF-16 and looks for uneven dealing. It also keeps the origin
 * table, so that findings can name the lines of the file itself. DescribeCheck then walks that
 * FileCheck, emitting load errors, per-line findings from VisitLineFaults and balance findings,
 * and DescribeOdds prints each line's chance of being the answer. Repeated phrases are found
 * within a file through FirstLineOfPhrase and across files through PhrasesAcrossFiles.
 */
#include "QuestionCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "BalancedOrder.h"
#include "CodeFile.h"
#include "CodedFiles.h"
#include "DealingOdds.h"
#include "DrillTexts.h"
#include "PhraseLine.h"
#include "Problem.h"
#include "Score.h"
#include "TextEncoding.h"

namespace kvt23 {

namespace {

// A space and a tab are named, codes 33 to 126 are quoted, and every other byte, 127 and above
// included, is given by its number.
std::string DescribeByte(unsigned char c) {
  if (c == ' ') return "a space";
  if (c == '\t') return "a tab";
  if (c > 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
  return "the byte with code " + std::to_string(c);
}

std::string NeverShownText(unsigned char first) {
  std::string text =
      "never shown: it begins with " + DescribeByte(first) + ", not with the mark 'r' or 'w'";
  // Adds a hint for an upper-case mark, which the drill does not take as a mark.
  if (first == 'R' || first == 'W') text += " (marks are lower-case)";
  return text;
}

// Ten digits hold any uint32 (at most 4294967295), so to_chars always has room.
void AppendNumber(std::string& text, std::uint32_t number) {
  char digits[10];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  text.append(digits, end);
}

// The characters of `text` as the window shows them: UTF-8 characters when
// its line is valid UTF-8, else bytes (Windows-1252).
std::uint32_t CharacterCount(std::string_view text, bool utf8) {
  // Without UTF-8, each byte is one Windows-1252 character.
  if (!utf8) return static_cast<std::uint32_t>(text.size());
  std::uint32_t count = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx); "é" stored as C3 A9 counts as 1.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Whether every byte at even places, or every byte at odd places, is zero.
bool HasZeroInEveryOtherPlace(std::string_view line) {
  // Lines shorter than two bytes never count, so a one-byte line cannot pass for UTF-16.
  if (line.size() < 2) return false;
  for (std::size_t parity = 0; parity < 2; ++parity) {
    bool zeros = true;
    // The inner scan stops at the first nonzero byte of its parity; "a\0b\0" has zeros at every
    // odd place and returns true.
    for (std::size_t i = parity; i < line.size() && zeros; i += 2) zeros = line[i] == '\0';
    if (zeros) return true;
  }
  return false;
}

// `scaled`, a count of tenths or hundredths (`places` 1 or 2), not below 0,
// written with that many decimals.
std::string WithDecimals(std::int64_t scaled, std::size_t places) {
  std::string digits = std::to_string(scaled);
  // Pads so that there is at least one digit before the point: 5 with 2 places becomes "005", then
  // "0.05".
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return digits;
}

// `most` / `least` to one decimal; never the even spread itself ("2.0"),
// which would read as dealt evenly.
std::string Ratio(std::int64_t most, std::int64_t least) {
  // Rounds most*10/least half to even in WideInt, so the product cannot overflow: 7 and 3 give 23
  // tenths, shown as "2.3".
  const auto tenths = static_cast<std::int64_t>(RoundHalfToEven(WideInt{most} * 10, least));
  // An uneven pair can still round down to the even spread; it is then described as "just over"
  // rather than shown as the even value.
  if (tenths <= EvenSpread * 10) return "just over " + std::to_string(EvenSpread);
  return WithDecimals(tenths, 1);
}

// "k in n (p%)", the percentage to two decimals.
std::string Chance(std::int64_t starts, std::int64_t startCount) {
  // Hundredths of a percent, rounded half to even: 1 start in 3 gives 3333, shown as "33.33%".
  const auto hundredths =
      static_cast<std::int64_t>(RoundHalfToEven(WideInt{starts} * 10000, startCount));
  return std::to_string(starts) + " in " + std::to_string(startCount) + " (" +
         WithDecimals(hundredths, 2) + "%)";
}

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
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
  // Reached only for a value outside the listed enumerators.
  return "coded";
}

// The phrase a line shows: after the mark, up to the first '|', trimmed.
std::string_view ShownPhrase(std::string_view line) { return Trim(SplitPhraseLine(line).Phrase); }

// The same hash feeds the in-file table, whose slot and tag come from its low and high halves, and
// PhrasesAcrossFiles.
std::uint64_t PhraseHash(std::string_view phrase) { return std::hash<std::string_view>{}(phrase); }

// Why line `line` of a stripped list is the answer so often: the lines
// before it, back to the previous line of the `target` mark (round from the
// end of the file when none stands above it), have another mark, and a start
// on any of them deals it.
std::string RunBefore(const PhraseList& list, std::int64_t lastLine,
                      std::span<const std::uint32_t> fileIndex, std::int64_t line, char target) {
  // FileLineOf maps a stripped index to its 1-based line in the file.
  const auto fileLine = [&](std::int64_t i) { return std::to_string(FileLineOf(fileIndex, i)); };
  // "line N", "lines N and M" or "lines N to M".
  const auto span = [&](std::int64_t first, std::int64_t last) {
    if (first == last) return "line " + fileLine(first);
    return "lines " + fileLine(first) + (last - first == 1 ? " and " : " to ") + fileLine(last);
  };
  std::int64_t first = line - 1;
  while (first >= 0 && !HasMark(list.Get(first), target)) --first;
  ++first;  // the first line of the run above
  std::string text;
  std::int64_t named = line - first;
  if (first < line) text = span(first, line - 1) + " just above it";
  // With no target line above, dealing comes round from the end of the file, so the run also takes
  // in the trailing lines that lack the mark.
  if (first == 0) {
    std::int64_t last = lastLine;
    while (last > line && !HasMark(list.Get(last), target)) --last;
    if (last < lastLine) {
      const std::string atEnd =
          span(last + 1, lastLine) +
          " at the end of the file (the drill goes round from the end to the top)";
      // The end-of-file part is joined to any part above with ", and", or stands alone when there
      // is none.
      text += text.empty() ? atEnd : ", and " + atEnd + ",";
      named += lastLine - last;
    }
  }
  // `named` counts the lines of both parts, which chooses singular or plural.
  const bool one = named == 1;
  const std::string word(MarkWord(target));
  return text + (one ? " is not a " + word + " phrase" : " are not " + word + " phrases");
}

// What the learner sees of a phrase line without a '|'.
constexpr std::string_view WholeLineShows = "all of the line after the mark shows as the phrase";

}  // namespace

void AppendFindingText(std::string& text, const Finding& finding) {
  // What Detail holds depends on the kind: the first byte for NeverShown, 0 or 1 for
  // EmptyExplanation, a file line for DuplicatePhrase and a character count for the length kinds.
  switch (finding.Kind) {
    case FindingKind::NeverShown:
      text += NeverShownText(static_cast<unsigned char>(finding.Detail));
      return;
    case FindingKind::EmptyPhrase:
      text += "empty phrase: nothing to show after the mark";
      return;
    case FindingKind::EmptyExplanation:
      text += finding.Detail == 0 ? "nothing after the '|': the explanation is empty"
                                  : "only blanks after the '|': the explanation is empty";
      return;
    case FindingKind::WrongWithoutExplanation:
      text.append("wrong phrase without an explanation (no '|'): ")
          .append(WholeLineShows)
          .append(", and the learner sees \"")
          .append(drilltexts::ClickRightDefaultExplanation)
          .append("\" in ClickRight mode and \"")
          .append(drilltexts::UnexplainedFlawText)
          .append(
              "\" in ClickWrong mode; put a '|' after the phrase and write after it what is"
              " wrong");
      return;
    case FindingKind::RightWithoutExplanation:
      text.append(
              "right phrase without an explanation (no '|'), unlike most right lines of the"
              " file: ")
          .append(WholeLineShows)
          .append(", and a learner who takes it for wrong in ClickWrong mode sees \"")
          .append(drilltexts::ClickWrongDefaultExplanation)
          .append(
              "\"; if the line holds an explanation (after ' - ', for example), type '|' between"
              " the phrase and the explanation");
      return;
    case FindingKind::CannotBeCoded:
      text.append("kvt23-code cannot code this line: ")
          .append(CheckPlainLine(finding.Line, 0).value_or(CodingRefusal{}).Why);
      return;
    case FindingKind::DuplicatePhrase:
      text += "duplicate phrase: the same as on line ";
      AppendNumber(text, finding.Detail);
      return;
    case FindingKind::NotUtf8:
      text += "not valid UTF-8: it will show as Windows-1252 text";
      return;
    case FindingKind::ByteOrderMark:
      text.append("never shown: ").append(ByteOrderMarkAdvice);
      return;
    case FindingKind::SecondBar:
      text += "a second '|': the player sees it as part of the explanation";
      return;
    case FindingKind::LongPhrase:
    case FindingKind::LongExplanation: {
      const bool phrase = finding.Kind == FindingKind::LongPhrase;
      text += phrase ? "the phrase is " : "the explanation is ";
      AppendNumber(text, finding.Detail);
      text += " characters long: the window has room for about ";
      AppendNumber(text, phrase ? PhraseRoom : ExplanationRoom);
      return;
    }
    case FindingKind::NeverTheAnswer:
    case FindingKind::UnevenAnswers:
      // The text of the balance kinds lives in BalanceFinding, so nothing is added here.
      return;  // balance findings carry their own text
  }
}

// Only these two kinds are notes; every other kind is a warning, and nothing here gives Error.
Severity SeverityOf(FindingKind kind) {
  return kind == FindingKind::RightWithoutExplanation || kind == FindingKind::CannotBeCoded
             ? Severity::Note
             : Severity::Warning;
}

std::string FindingText(const Finding& finding) {
  std::string text;
  AppendFindingText(text, finding);
  return text;
}

// IndexBits_ is just wide enough for every index below `lines` (1000 lines need 10 bits, mask
// 0x3FF), and the tag takes the bits above. There are 1.5 slots per line (at least one), and each
// line adds at most one entry, so the table never fills past two thirds.
FirstLineOfPhrase::FirstLineOfPhrase(const PhraseList& list, std::size_t lines)
    : List_(list),
      IndexBits_(static_cast<int>(std::bit_width(lines))),
      IndexMask_(static_cast<std::uint32_t>((std::uint64_t{1} << IndexBits_) - 1)),
      Slots_(std::max<std::size_t>(lines + lines / 2, 1), Empty),
      Lines_(static_cast<std::int64_t>(lines)) {}

std::int64_t FirstLineOfPhrase::FirstOrAdd(std::int64_t line, std::string_view phrase) {
  // The hash from LookAhead is used only while its ring entry still belongs to this line;
  // otherwise it is computed here.
  const Ahead& ahead = Ahead_[static_cast<std::size_t>(line % LinesAhead)];
  const std::uint64_t hash = ahead.Line == line ? ahead.Hash : PhraseHash(phrase);
  // The tag has the index bits cleared, so tag | line packs both into one uint32 slot.
  const std::uint32_t tag = Tag(hash);
  // Open addressing: the table is never more than two thirds full.
  for (std::size_t at = FirstSlot(hash);; at = at + 1 == Slots_.size() ? 0 : at + 1) {
    const std::uint32_t slot = Slots_[at];
    if (slot == Empty) {
      // A phrase seen for the first time stores its own line, and returning `line` means "no
      // earlier line".
      Slots_[at] = tag | static_cast<std::uint32_t>(line);
      return line;
    }
    // A matching tag is only a hint; comparing the phrase texts rules out a hash collision.
    if ((slot & ~IndexMask_) == tag) {
      const std::int64_t earlier = slot & IndexMask_;
      if (ShownPhrase(List_.Get(earlier)) == phrase) return earlier;
    }
  }
}

// Must be called for each line in increasing order before that line's FirstOrAdd, as
// VisitLineFaults does. Ring entries are indexed by line % LinesAhead and trusted only when their
// Line matches.
void FirstLineOfPhrase::LookAhead(std::int64_t line) {
  // In three steps, each waiting for what the one before fetched: 16 lines
  // ahead the phrase's first slot; 8 ahead the table entry of the line in
  // that slot; 4 ahead that line's bytes.
  const auto at = [this](std::int64_t ahead) -> Ahead& {
    return Ahead_[static_cast<std::size_t>(ahead % LinesAhead)];
  };
  if (const std::int64_t next = line + LinesAhead; next < Lines_) {
    const std::uint64_t hash = PhraseHash(ShownPhrase(List_.Get(next)));
    // Likely = -1 marks that no candidate earlier line has been found yet.
    at(next) = {next, hash, -1};
    __builtin_prefetch(&Slots_[FirstSlot(hash)]);
  }
  // Only the phrase's first slot is examined; when the earlier line sits further along the probe
  // chain, nothing is prefetched, and only speed is affected.
  if (Ahead& ahead = at(line + LinesAhead / 2); ahead.Line == line + LinesAhead / 2) {
    const std::uint32_t slot = Slots_[FirstSlot(ahead.Hash)];
    if (slot != Empty && (slot & ~IndexMask_) == Tag(ahead.Hash)) {
      ahead.Likely = slot & IndexMask_;
      List_.Prefetch(ahead.Likely);
    }
  }
  // Likely is 0 or more only when the second step found a candidate whose tag matched.
  if (const Ahead& ahead = at(line + LinesAhead / 4);
      ahead.Line == line + LinesAhead / 4 && ahead.Likely >= 0) {
    __builtin_prefetch(List_.Get(ahead.Likely).data());
  }
}

std::uint32_t FirstLineOfPhrase::Tag(std::uint64_t hash) const {
  // The high half of the hash, with the index bits cleared so that it cannot overlap the stored
  // line.
  return static_cast<std::uint32_t>(hash >> 32) & ~IndexMask_;
}

// The hash's low 32 bits scaled onto the slots.
std::size_t FirstLineOfPhrase::FirstSlot(std::uint64_t hash) const {
  // Multiply-and-shift maps the low half onto [0, size) without a modulo: 0x8000'0000 with 1500
  // slots gives slot 750.
  return static_cast<std::size_t>(((hash & 0xFFFF'FFFFu) * Slots_.size()) >> 32);
}

LineFindings FindLineFaults(const PhraseList& list, std::int64_t line,
                            std::span<const std::uint32_t> fileIndex, FirstLineOfPhrase& firstLines,
                            LineNotes notes) {
  LineFindings found;
  const std::uint32_t fileLine = FileLineOf(fileIndex, line);
  const auto add = [&](FindingKind kind, std::uint32_t detail = 0) {
    // Items has fixed capacity; Count grows with each finding, in the order the checks run.
    found.Items[found.Count++] = Finding{fileLine, kind, detail};
  };
  const std::string_view text = list.Get(line);
  // Stripping leaves no empty lines, so an empty one has nothing to report.
  if (text.empty()) return found;  // stripping leaves none
  // Last among the line's findings: what kvt23-code would say of it.
  const auto noteIfUncodable = [&] {
    if (!notes.Uncodable) return;
    const std::string_view whole = list.GetUncut(line);
    if (CheckPlainLine(whole, 0))
      found.Items[found.Count++] = {fileLine, FindingKind::CannotBeCoded, 0, whole};
  };
  // A line without a mark gets one finding and no further checks; a leading byte-order mark gets
  // its own kind.
  if (!IsPhraseLine(text)) {
    if (text.starts_with(Utf8ByteOrderMark)) {
      add(FindingKind::ByteOrderMark);
    } else {
      add(FindingKind::NeverShown, MarkOf(text));
      noteIfUncodable();
    }
    return found;
  }
  const PhraseParts parts = SplitPhraseLine(text);
  const std::string_view phrase = Trim(parts.Phrase);
  if (phrase.empty()) add(FindingKind::EmptyPhrase);
  if (parts.HasBar && Trim(parts.Explanation).empty()) {
    // Detail is 0 when nothing follows the '|' and 1 when only blanks do.
    add(FindingKind::EmptyExplanation, parts.Explanation.empty() ? 0 : 1);
  }
  if (!parts.HasBar) {
    // A wrong line without a '|' is always reported; a right one only when most right lines of the
    // file have an explanation.
    if (HasMark(text, WrongMark)) {
      add(FindingKind::WrongWithoutExplanation);
    } else if (notes.UnexplainedRight) {
      add(FindingKind::RightWithoutExplanation);
    }
  }
  if (parts.Explanation.find('|') != std::string_view::npos) add(FindingKind::SecondBar);
  const bool utf8 = IsValidUtf8(text);
  // A text has no more characters than bytes, so most lines are not counted.
  const auto checkLength = [&](std::string_view part, std::uint32_t room, FindingKind kind) {
    // A part no longer in bytes than `room` cannot be longer in characters, so only longer parts
    // are counted.
    if (part.size() <= room) return;
    if (const std::uint32_t length = CharacterCount(part, utf8); length > room) add(kind, length);
  };
  checkLength(phrase, PhraseRoom, FindingKind::LongPhrase);
  checkLength(parts.Explanation, ExplanationRoom, FindingKind::LongExplanation);
  if (!phrase.empty()) {
    // The earliest line keeps the phrase, and every later repeat names that first line.
    if (const std::int64_t earlier = firstLines.FirstOrAdd(line, phrase); earlier != line) {
      add(FindingKind::DuplicatePhrase, FileLineOf(fileIndex, earlier));
    }
  }
  if (!utf8) add(FindingKind::NotUtf8);
  noteIfUncodable();
  return found;
}

void VisitLineFaults(const PhraseList& list, std::int64_t lastLine,
                     std::span<const std::uint32_t> fileIndex,
                     const std::function<void(const Finding&)>& visit, LineNotes notes) {
  // Clamps to the lines that exist: lastLine 9 with 5 lines gives 5, and a negative lastLine gives
  // 0.
  const std::int64_t lines = std::max<std::int64_t>(std::min(lastLine, list.Count() - 1) + 1, 0);
  // A fresh table for each visit, so repeats are found only among these lines.
  FirstLineOfPhrase firstLines(list, static_cast<std::size_t>(lines));
  for (std::int64_t i = 0; i < lines; ++i) {
    // Prefetching for later lines runs before each line is checked, in index order, as LookAhead
    // requires.
    firstLines.LookAhead(i);
    for (const Finding& finding : FindLineFaults(list, i, fileIndex, firstLines, notes)) {
      visit(finding);
    }
  }
}

bool LooksLikeUtf16(const PhraseList& list, std::int64_t lastLine) {
  // A UTF-16 file is UTF-16 throughout, so its first lines tell.
  constexpr std::int64_t LinesLookedAt = 100;
  std::int64_t looked = 0;
  std::int64_t zeroed = 0;
  for (std::int64_t i = 0; i <= lastLine && looked < LinesLookedAt; ++i) {
    const std::string_view line = list.Get(i);
    // Comments and blank lines are neither looked at nor counted.
    if (IsCommentOrBlank(line)) continue;
    // A UTF-16 byte-order mark (FF FE or FE FF) is believed only on the first line looked at.
    if (looked == 0 && (line.starts_with("\xff\xfe") || line.starts_with("\xfe\xff"))) {
      return true;
    }
    ++looked;
    if (HasZeroInEveryOtherPlace(line)) ++zeroed;
  }
  // A strict majority is needed: 51 zero-patterned lines out of 100 say UTF-16, 50 do not.
  return zeroed * 2 > looked;
}

std::vector<BalanceFinding> FindBalanceFaults(const PhraseList& list, std::int64_t lastLine,
                                              std::span<const std::uint32_t> fileIndex,
                                              bool clickRightCanDeal, bool clickWrongCanDeal) {
  std::vector<BalanceFinding> findings;
  const auto fileLine = [&](std::int64_t i) { return FileLineOf(fileIndex, i); };
  // Plain names, not a structured binding: the lambda below captures the mode.
  for (const auto& modeCanDeal : {std::pair{ClickRightMode, clickRightCanDeal},
                                  std::pair{ClickWrongMode, clickWrongCanDeal}}) {
    const Mode& mode = modeCanDeal.first;
    // A mode that cannot deal gets no balance findings.
    if (!modeCanDeal.second) continue;
    const std::string name(mode.Name);
    const std::int64_t startCount = StartCount(lastLine);
    std::optional<AnswerChance> most;
    std::optional<AnswerChance> least;
    VisitAnswerOdds(list, lastLine, mode, [&](const AnswerChance& chance) {
      // A line with zero starts is reported apart and kept out of the most and least counts.
      if (chance.Starts == 0) {
        // Only the first line can be missed: a later one always takes the
        // position just after the target before it.
        findings.push_back(
            {fileLine(chance.Line), FindingKind::NeverTheAnswer,
             "never the answer in " + name + " mode: the last phrase line is " +
                 std::string(MarkWord(mode.TargetMark)) +
                 " too, and the drill's search for the answer stops there before it goes round"
                 " to this first line; end the set with a " +
                 std::string(MarkWord(mode.TargetMark == RightMark ? WrongMark : RightMark)) +
                 " line, or let --reorder write an evenly dealt copy"});
        return;
      }
      // Keeps the lines with the most and the fewest starts; on a tie the earlier line stays.
      if (!most || chance.Starts > most->Starts) most = chance;
      if (!least || chance.Starts < least->Starts) least = chance;
    });
    // `least` is set whenever `most` is; DealsEvenly decides whether the spread between them is
    // acceptable.
    if (most && !DealsEvenly(most->Starts, least->Starts)) {
      findings.push_back(
          {fileLine(most->Line), FindingKind::UnevenAnswers,
           "in " + name + " mode this line is the answer " + Ratio(most->Starts, least->Starts) +
               " times as often as line " + std::to_string(fileLine(least->Line)) + " (in " +
               std::to_string(most->Starts) + " and in " + std::to_string(least->Starts) +
               " of the drill's " + std::to_string(startCount) + " equally likely starts): " +
               RunBefore(list, lastLine, fileIndex, most->Line, mode.TargetMark) +
               "; let right and wrong lines take turns"});
    }
  }
  return findings;
}

std::int64_t NeverShownLines(const FileCheck& check) {
  // Stripped lines with neither mark; 0 when nothing was stripped.
  return check.Stripped ? check.Load.LastLine + 1 - check.RightLines - check.WrongLines : 0;
}

std::uint32_t FileLineOf(std::span<const std::uint32_t> fileIndex, std::int64_t index) {
  // The origin table holds 0-based file lines; adding one gives the 1-based number used in
  // reports.
  return fileIndex[static_cast<std::size_t>(index)] + 1;
}

FileCheck CheckQuestionFile(PhraseList& list, const std::string& path) {
  FileCheck check;
  CollectingLoadEvents events;
  check.Load = LoadQuestionFile(list, path, events, CheckLoadOptions);
  check.Notices = events.Notices;
  check.EndMessage = events.EndMessage;
  const LoadResult result = check.Load.Result;
  // Only these two results leave a stripped list to examine.
  if (result != LoadResult::Accepted && result != LoadResult::CheckFailed) return check;

  check.Stripped = true;
  std::int64_t explainedRight = 0;
  for (std::int64_t i = 0; i <= check.Load.LastLine; ++i) {
    const std::string_view line = list.Get(i);
    const bool right = HasMark(line, RightMark);
    const bool wrong = HasMark(line, WrongMark);
    check.RightLines += right ? 1 : 0;
    check.WrongLines += wrong ? 1 : 0;
    // A right line counts as explained when it holds a '|'.
    if (right && line.find('|') != std::string_view::npos) ++explainedRight;
  }
  // Uncodable notes are made only for plain files, and UnexplainedRight needs more than half of
  // the right lines explained: 6 of 10 qualifies, 5 of 10 does not.
  check.Notes = {.Uncodable = check.Load.Scheme == CodingScheme::None,
                 .UnexplainedRight = explainedRight * 2 > check.RightLines};
  // Whether each mode can deal is asked only of an accepted file.
  if (result == LoadResult::Accepted) {
    check.ClickRightProblem = WhyCannotDeal(list, check.Load.LastLine, ClickRightMode);
    check.ClickWrongProblem = WhyCannotDeal(list, check.Load.LastLine, ClickWrongMode);
  }
  // The origins map each stripped index to its file line and are read through FileLineOf.
  check.FileIndex = list.TakeOrigins();
  check.SavedAsUtf16 = LooksLikeUtf16(list, check.Load.LastLine);
  // A UTF-16 file gets no balance search, since its findings would only repeat the encoding fault.
  if (check.SavedAsUtf16) {
    // Every line would be reported for its zero bytes.
  } else if (result == LoadResult::Accepted) {
    // Only the modes that can deal are searched for uneven dealing.
    check.Balance = FindBalanceFaults(list, check.Load.LastLine, check.FileIndex,
                                      !check.ClickRightProblem, !check.ClickWrongProblem);
    // The units are gone before the report makes the duplicate table. Lines
    // that are never shown are to be mended before any reorder, so no order is
    // sought for a file that has them.
    check.ReorderDealsEvenly =
        !check.Balance.empty() && NeverShownLines(check) == 0 &&
        SomeInterleaveIsEven(InterleaveUnitsOfStripped(list, check.Load.LastLine));
  }
  return check;
}

void AppendReportStart(std::string& text, std::string_view path, std::uint32_t fileLine,
                       Severity level) {
  text += path;
  // A fileLine of 0 leaves out the line number, giving "path: ".
  if (fileLine > 0) {
    text += ':';
    AppendNumber(text, fileLine);
  }
  text += ": ";
  switch (level) {
    case Severity::Info:
      // Info lines carry no label after the path.
      return;
    case Severity::Note:
      text += "note: ";
      return;
    case Severity::Warning:
      text += "warning: ";
      return;
    case Severity::Error:
      text += "error: ";
      return;
  }
}

ReportLine MakeReportLine(Severity level, std::string_view path, std::uint32_t fileLine,
                          std::string_view body) {
  ReportLine line{level, {}};
  AppendReportStart(line.Text, path, fileLine, level);
  line.Text += body;
  return line;
}

std::string NotAcceptedText(CodingScheme scheme) {
  return "not accepted: its first " + std::to_string(MarkCheckLines) +
         " lines that are not comments or blank need an 'r' line and a 'w' line (" +
         std::string(SchemeName(scheme)) + ")";
}

std::optional<std::string> LoadErrorText(const LoadReport& load,
                                         const std::optional<std::string>& endMessage) {
  // Each failure gets its own lead-in; Accepted gives nullopt.
  switch (load.Result) {
    case LoadResult::LoadFailed:
      return "cannot be read: " + load.Message;
    case LoadResult::Refused:
      return "refused: " + load.Message;
    case LoadResult::Ended:
      // Falls back to a generic phrase when the load recorded no end message.
      return "the program would end: " + endMessage.value_or("loading stopped");
    case LoadResult::CheckFailed:
      return NotAcceptedText(load.Scheme);
    case LoadResult::Accepted:
      break;
  }
  return std::nullopt;
}

std::string CannotDealText(const Mode& mode, std::string_view why) {
  return std::string(mode.Name) + " mode cannot deal: " + std::string(why);
}

void DescribeCheck(const PhraseList& list, const FileCheck& check, const std::string& path,
                   const std::function<void(const ReportLine&)>& emit) {
  const auto say = [&](Severity level, const std::string& text) {
    emit(MakeReportLine(level, path, 0, text));
  };
  const auto info = [&](const std::string& text) { say(Severity::Info, text); };
  const auto error = [&](const std::string& text) { say(Severity::Error, text); };
  // Load notices come first, in the order the loader gave them.
  for (const std::string& notice : check.Notices) {
    say(Severity::Note, "on loading, the program shows this notice: " + notice);
  }
  if (check.Load.Result == LoadResult::Accepted) {
    info("accepted (" + std::string(SchemeName(check.Load.Scheme)) + ")");
  } else if (check.Load.Result != LoadResult::CheckFailed) {
    error(*LoadErrorText(check.Load, check.EndMessage));
    return;
  } else if (!check.SavedAsUtf16) {
    // A UTF-16 file fails the check for its encoding alone: that is said once, below.
    error(*LoadErrorText(check.Load, check.EndMessage));
  }
  if (check.SavedAsUtf16) {
    error(
        "the file is saved as UTF-16 (what some editors call \"Unicode\"), which the drill"
        " cannot read; save it as UTF-8 without a byte-order mark");
  }
  // The counts are given even when the both-marks check failed.
  info(std::to_string(check.RightLines) + " right and " + std::to_string(check.WrongLines) +
       " wrong phrase lines");
  if (check.Load.Result == LoadResult::Accepted) {
    const auto mode = [&](const Mode& m, const std::optional<std::string>& problem) {
      if (problem) {
        error(CannotDealText(m, *problem));
      } else {
        info(std::string(m.Name) + " mode can deal problems");
      }
    };
    mode(ClickRightMode, check.ClickRightProblem);
    mode(ClickWrongMode, check.ClickWrongProblem);
  }
  // One ReportLine is reused and cleared for each finding, so its text buffer is allocated once.
  if (check.Stripped && !check.SavedAsUtf16) {
    // One buffer for every finding's line.
    ReportLine line;
    VisitLineFaults(
        list, check.Load.LastLine, check.FileIndex,
        [&](const Finding& finding) {
          line.Level = SeverityOf(finding.Kind);
          line.Text.clear();
          AppendReportStart(line.Text, path, finding.FileLine, line.Level);
          AppendFindingText(line.Text, finding);
          emit(line);
        },
        check.Notes);
  }
  for (const BalanceFinding& finding : check.Balance) {
    emit(MakeReportLine(Severity::Warning, path, finding.FileLine, finding.Text));
  }
  const bool rightDeals = check.Load.Result == LoadResult::Accepted && !check.ClickRightProblem;
  const bool wrongDeals = check.Load.Result == LoadResult::Accepted && !check.ClickWrongProblem;
  // The closing advice needs a mode that deals and a file that is not UTF-16.
  if (check.SavedAsUtf16 || !(rightDeals || wrongDeals)) return;
  // With no balance findings the file is said to deal evenly, naming both modes or only the one
  // that deals.
  if (check.Balance.empty()) {
    info(rightDeals && wrongDeals
             ? std::string("deals every line about evenly in both modes")
             : "deals every line about evenly in " +
                   std::string((rightDeals ? ClickRightMode : ClickWrongMode).Name) + " mode");
  } else if (NeverShownLines(check) > 0) {
    // Never-shown lines are to be mended first, so no reorder is suggested while they remain.
    say(Severity::Note,
        "mend the lines that are never shown (see the warnings above) and check again: --reorder"
        " would keep them as they are, and they take their place in the dealing");
  } else if (check.ReorderDealsEvenly) {
    // A plain file is given the exact command; a coded file is told to reorder the plain set and
    // code it again.
    say(Severity::Note,
        check.Load.Scheme == CodingScheme::None
            ? "kvt23-check --reorder NEWFILE " + path +
                  " writes a copy whose order deals every line about evenly"
            : "reorder the plain set with kvt23-check --reorder and code it again, so"
              " that every line is dealt about evenly");
  }
}

std::vector<ReportLine> DescribeCheck(const PhraseList& list, const FileCheck& check,
                                      const std::string& path) {
  std::vector<ReportLine> lines;
  DescribeCheck(list, check, path, [&lines](const ReportLine& line) { lines.push_back(line); });
  return lines;
}

void DescribeOdds(const PhraseList& list, const FileCheck& check, const std::string& path,
                  const std::function<void(const std::string&)>& emit) {
  // A file that fails the both-marks check still gets its table: it shows
  // how the order would deal once the check passes.
  if (!check.Stripped || check.SavedAsUtf16 || check.Load.LastLine < 1) return;
  const std::int64_t lastLine = check.Load.LastLine;
  const std::int64_t startCount = StartCount(lastLine);
  // One column per mode; a mode that cannot deal shows no chances.
  std::optional<AnswerOddsCursor> columns[2];
  for (const auto& [column, mode] :
       {std::pair{&columns[0], ClickRightMode}, std::pair{&columns[1], ClickWrongMode}}) {
    // A cursor is made only for a mode that can deal; an empty column prints '-' in every row.
    if (!WhyCannotDeal(list, lastLine, mode)) column->emplace(list, lastLine, mode);
  }
  // Wide enough for the header "line" or for the last file line number, whichever is longer.
  const std::size_t lineWidth =
      std::max<std::size_t>(4, std::to_string(FileLineOf(check.FileIndex, lastLine)).size());
  // The widest cell is "n in n (100.00%)" for n = startCount, plus two spaces between the columns.
  const std::size_t chanceWidth = Chance(startCount, startCount).size() + 2;
  emit(path + ": how often each phrase line is the answer, out of " + std::to_string(startCount) +
       " equally likely starts" +
       (check.Load.Result == LoadResult::Accepted
            ? ""
            : " (once the file is accepted: the drill refuses it as it stands)"));
  emit(PadLeft("line", lineWidth) + "  mark  " +
       PadRight(std::string(ClickRightMode.Name), chanceWidth) + std::string(ClickWrongMode.Name));
  // Each row is made and given away at once: the rows of a file of millions
  // of lines would take many times the file's own memory.
  std::string row;
  for (std::int64_t i = 0; i <= lastLine; ++i) {
    const std::string_view line = list.Get(i);
    row = PadLeft(std::to_string(FileLineOf(check.FileIndex, i)), lineWidth);
    row += "  ";
    // Shows the line's mark, or '-' when it has neither.
    row += HasMark(line, RightMark) ? RightMark : HasMark(line, WrongMark) ? WrongMark : '-';
    row += "     ";
    for (std::optional<AnswerOddsCursor>& column : columns) {
      const std::optional<std::int64_t> starts = column ? column->StartsAt(i) : std::nullopt;
      const std::string cell = starts ? Chance(*starts, startCount) : "-";
      // Only the first column is padded; the last one needs no padding.
      row += &column == &columns[0] ? PadRight(cell, chanceWidth) : cell;
    }
    emit(row);
  }
}

namespace {

// A second hash of a phrase, independent of std::hash (FNV-1a), so that two
// phrases are taken as one only when both hashes agree.
std::uint64_t CheckHash(std::string_view phrase) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : phrase) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  }
  return hash;
}

}  // namespace

PhrasesAcrossFiles::Entry* PhrasesAcrossFiles::Find(std::uint64_t hash, std::uint64_t check) {
  // The mask needs a power-of-two size, which holds because tables start at 1024 slots and double.
  // Probing returns an empty slot or the entry whose two hashes both match.
  for (std::size_t at = hash & (Slots_.size() - 1);; at = (at + 1) & (Slots_.size() - 1)) {
    Entry& entry = Slots_[at];
    if (entry.File == Empty || (entry.Hash == hash && entry.Check == check)) return &entry;
  }
}

// Doubles the table when it is two thirds full; false when it may not grow.
bool PhrasesAcrossFiles::Grow() {
  // Room is left while (Held_ + 1) * 3 <= size * 2: 1024 slots hold 682 entries, and the 683rd
  // makes the table grow.
  if (!Slots_.empty() && (Held_ + 1) * 3 <= Slots_.size() * 2) return true;
  // At MaxSlots the table stops growing, and the caller counts the phrase in LeftOut_.
  if (Slots_.size() >= MaxSlots) return false;
  std::vector<Entry> old =
      std::exchange(Slots_, std::vector<Entry>(std::max<std::size_t>(Slots_.size() * 2, 1024)));
  for (const Entry& entry : old) {
    if (entry.File != Empty) *Find(entry.Hash, entry.Check) = entry;
  }
  return true;
}

void PhrasesAcrossFiles::AddFile(const PhraseList& list, const FileCheck& check,
                                 const std::string& path,
                                 const std::function<void(const ReportLine&)>& emit) {
  // The file number is its index in Paths_; the path is recorded even for a file that is skipped,
  // so the numbers stay aligned.
  const auto file = static_cast<std::uint32_t>(Paths_.size());
  Paths_.push_back(path);
  // An unstripped or UTF-16 file is recorded by its path only.
  if (!check.Stripped || check.SavedAsUtf16) return;
  // The fingerprint combines two rolling hashes of every stripped line with LastLine.
  Fingerprint lines{0, 0, check.Load.LastLine};
  for (std::int64_t i = 0; i <= check.Load.LastLine; ++i) {
    const std::string_view line = list.Get(i);
    lines.Hash = lines.Hash * 0x9e3779b97f4a7c15u + PhraseHash(line);
    lines.Check = lines.Check * 0x100000001b3u + CheckHash(line);
  }
  // A set already seen in another form is noted once and its phrases are not compared again.
  for (const auto& [earlier, earlierFile] : Sets_) {
    if (earlier == lines) {
      emit(MakeReportLine(Severity::Note, path, 0,
                          "deals the very same lines as " + Paths_[earlierFile] +
                              " (one set in two forms), so its phrases are not compared again"));
      return;
    }
  }
  Sets_.emplace_back(lines, file);
  for (std::int64_t i = 0; i <= check.Load.LastLine; ++i) {
    const std::string_view line = list.Get(i);
    // Only phrase lines with a non-empty shown phrase are compared.
    if (!IsPhraseLine(line)) continue;
    const std::string_view phrase = ShownPhrase(line);
    if (phrase.empty()) continue;
    const std::uint64_t hash = PhraseHash(phrase);
    const std::uint64_t hashCheck = CheckHash(phrase);
    const std::uint32_t fileLine = FileLineOf(check.FileIndex, i);
    Entry* entry = Slots_.empty() ? nullptr : Find(hash, hashCheck);
    // A repeat within the same file is skipped here, since FindLineFaults reports it as a
    // duplicate.
    if (entry != nullptr && entry->File != Empty) {
      if (entry->File != file) {
        // The place moves to this file, so that a repeat further down it is
        // left to the duplicate finding, and a later file names this one.
        ReportLine warning{Severity::Warning, {}};
        AppendReportStart(warning.Text, path, fileLine, Severity::Warning);
        warning.Text.append("the phrase \"").append(phrase).append("\" stands also in ");
        warning.Text += Paths_[entry->File] + ':' + std::to_string(entry->FileLine);
        emit(warning);
        entry->File = file;
        entry->FileLine = fileLine;
      }
      continue;
    }
    // Grow may rebuild the table, so the slot is looked up again after it.
    if (!Grow()) {
      ++LeftOut_;
      continue;
    }
    *Find(hash, hashCheck) = Entry{hash, hashCheck, file, fileLine};
    ++Held_;
  }
}

int CheckExitStatus(const FileCheck& check) {
  switch (check.Load.Result) {
    case LoadResult::LoadFailed:
      return 2;
    case LoadResult::Accepted:
      // An accepted file still fails when a mode cannot deal or when it looks like UTF-16.
      return check.ClickRightProblem || check.ClickWrongProblem || check.SavedAsUtf16 ? 1 : 0;
    case LoadResult::CheckFailed:
    case LoadResult::Refused:
    case LoadResult::Ended:
      return 1;
  }
  // Reached only for a value outside the listed results.
  return 1;
}

}  // namespace kvt23
