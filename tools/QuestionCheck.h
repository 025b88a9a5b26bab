// What kvt23-check reports about a question file: the outcome of loading it
// exactly as a round does, what each mode can deal, and the lines that will
// not play as their author meant, each named by its line in the file (which
// loading records, so the file is read once).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LoadingSteps.h"
#include "PhraseList.h"
#include "Problem.h"
#include "QuestionFile.h"

namespace kvt23 {

// What the checker holds of one file at most: the loaded list with the
// origins of its lines and its duplicate table. Loading counts both against
// it, so a file that would not fit is refused with the list's capacity error.
inline constexpr std::uint64_t CheckBudget = PhraseList::MemoryBudget + PhraseList::Capacity / 4;
// The duplicate table's bytes per line: 4-byte slots, half again as many as lines.
inline constexpr std::uint64_t DuplicateTableBytesPerLine = 6;

// How CheckQuestionFile loads a file.
inline constexpr PhraseList::LoadOptions CheckLoadOptions{
    .RecordOrigins = true,
    .ReservedBytesPerLine = DuplicateTableBytesPerLine,
    .Budget = CheckBudget,
};

enum class FindingKind : std::uint8_t {
  NeverShown,               // first byte neither 'r' nor 'w'
  EmptyPhrase,              // nothing but blanks between the mark and the '|' or the end
  EmptyExplanation,         // a '|' with nothing but blanks after it
  WrongWithoutExplanation,  // a wrong line without a '|'
  RightWithoutExplanation,  // a note: a right line without a '|' where most have one
  CannotBeCoded,            // a note: kvt23-code would refuse the line
  DuplicatePhrase,          // the phrase of an earlier shown line again
  NotUtf8,                  // shows as Windows-1252
  ByteOrderMark,            // never shown: a UTF-8 byte-order mark stands before the mark
  SecondBar,                // a second '|', which the player sees in the explanation
  LongPhrase,               // more characters of phrase than the window has room for
  LongExplanation,          // more characters of explanation than the window has room for
  NeverTheAnswer,           // a line of a mode's target mark that the dealing never picks
  UnevenAnswers,            // the mode's most frequent answer, over twice the least frequent
};

// About how many characters of phrase and of explanation the window shows
// on its lines (a character of a line that is not UTF-8 is a byte).
inline constexpr std::uint32_t PhraseRoom = 80;
inline constexpr std::uint32_t ExplanationRoom = 90;

struct Finding {
  std::uint32_t FileLine = 0;  // from 1, as the author's editor counts
  FindingKind Kind = FindingKind::NeverShown;
  // NeverShown: the line's first byte. EmptyExplanation: 1 when blanks follow
  // the '|', 0 when nothing does. DuplicatePhrase: the file line of the first.
  // LongPhrase, LongExplanation: its length in characters.
  std::uint32_t Detail = 0;
  // CannotBeCoded: the line, whole; it lives as long as the list.
  std::string_view Line{};
};

// Information, a note that advises, a warning, an error.
enum class Severity { Info, Note, Warning, Error };

// How the report gives a finding: most warn, a few only advise.
Severity SeverityOf(FindingKind kind);

// The notes the line findings add where they help: the lines kvt23-code
// cannot code, in a plain file; a right line without a '|', in a file where
// most right lines have one.
struct LineNotes {
  bool Uncodable = false;
  bool UnexplainedRight = false;
};

// What the finding says about its line.
std::string FindingText(const Finding& finding);
void AppendFindingText(std::string& text, const Finding& finding);

// For each phrase of a stripped list, the first line that shows it: what
// the duplicate finding asks. It takes DuplicateTableBytesPerLine bytes per
// line.
class FirstLineOfPhrase {
 public:
  // For lines 0 .. lines - 1 of `list`, fewer than 2^31.
  FirstLineOfPhrase(const PhraseList& list, std::size_t lines);

  // The first line looked up so far that shows `phrase`, the phrase of line
  // `line`; `line` itself when none does, which is then held for later lines.
  std::int64_t FirstOrAdd(std::int64_t line, std::string_view phrase);

  // Readies the lookups of the lines after `line`, the next one looked up,
  // for a caller that goes through the lines in order: the slots, and the
  // earlier lines they name, are read in an order no cache foresees, so what
  // a line's lookup reads is asked for a few lines before it comes.
  void LookAhead(std::int64_t line);

 private:
  std::uint32_t Tag(std::uint64_t hash) const;
  std::size_t FirstSlot(std::uint64_t hash) const;

  // What LookAhead found out about a line ahead.
  struct Ahead {
    std::int64_t Line = -1;
    std::uint64_t Hash = 0;    // of its phrase
    std::int64_t Likely = -1;  // the line in its first slot, when the tags match
  };
  static constexpr std::int64_t LinesAhead = 16;

  // An index of all ones is past every line, so it marks an empty slot.
  static constexpr std::uint32_t Empty = UINT32_MAX;

  const PhraseList& List_;
  // A slot holds a line index in its low bits (as few as the line count
  // needs) and bits of the phrase's hash above them, so that slots of other
  // phrases are passed without reading their line.
  int IndexBits_;
  std::uint32_t IndexMask_;
  std::vector<std::uint32_t> Slots_;
  std::int64_t Lines_;
  std::array<Ahead, LinesAhead> Ahead_{};
};

// The findings about one line, in the order the report gives them.
struct LineFindings {
  std::array<Finding, 8> Items{};  // more than a line can draw
  std::size_t Count = 0;

  const Finding* begin() const { return Items.data(); }
  const Finding* end() const { return Items.data() + Count; }
};

// The findings about line `line` of a stripped list; fileIndex[i] is the file
// index (from 0) of line i, and `firstLines` holds the phrases of the lines
// before it.
LineFindings FindLineFaults(const PhraseList& list, std::int64_t line,
                            std::span<const std::uint32_t> fileIndex, FirstLineOfPhrase& firstLines,
                            LineNotes notes = {});

// The findings about lines 0..lastLine of a stripped list, in line order,
// given one by one to `visit` as they are found.
void VisitLineFaults(const PhraseList& list, std::int64_t lastLine,
                     std::span<const std::uint32_t> fileIndex,
                     const std::function<void(const Finding&)>& visit, LineNotes notes = {});

// What some editors write at the start of a file saved as UTF-8.
inline constexpr std::string_view Utf8ByteOrderMark = "\xef\xbb\xbf";
// What both tools say of a line that begins with it.
inline constexpr std::string_view ByteOrderMarkAdvice =
    "it begins with a UTF-8 byte-order mark, which some editors put at the start of a file;"
    " save the file as UTF-8 without a byte-order mark";

// Whether the lines look like a file saved as UTF-16: the first line that
// stripping keeps begins with a UTF-16 byte-order mark, or most of the first
// kept lines hold a zero byte in every other place (the zero halves of ASCII
// characters). Comment and blank lines are passed over, so this reads a list
// as loaded or as stripped alike.
bool LooksLikeUtf16(const PhraseList& list, std::int64_t lastLine);

// A finding about how a set deals: a few per file at most, so it carries its text.
struct BalanceFinding {
  std::uint32_t FileLine = 0;  // from 1
  FindingKind Kind = FindingKind::NeverTheAnswer;
  std::string Text;
};

// The dealing balance of lines 0..lastLine of a stripped list in each mode
// that `canDeal`: a line of the target mark that is never the answer, and the
// most frequent answer when it comes up more than twice as often as the least
// frequent. fileIndex[i] is the file index of line i.
std::vector<BalanceFinding> FindBalanceFaults(const PhraseList& list, std::int64_t lastLine,
                                              std::span<const std::uint32_t> fileIndex,
                                              bool clickRightCanDeal, bool clickWrongCanDeal);

struct FileCheck {
  LoadReport Load;
  std::vector<std::string> Notices;
  std::optional<std::string> EndMessage;
  bool Stripped = false;  // the list holds the stripped lines (accepted or check failed)
  std::int64_t RightLines = 0;
  std::int64_t WrongLines = 0;
  LineNotes Notes;  // the notes the line findings add
  // For an accepted file: why each mode cannot deal, nullopt when it can.
  std::optional<std::string> ClickRightProblem;
  std::optional<std::string> ClickWrongProblem;
  // For a stripped list: the file index (from 0) of each of its lines, as
  // loading recorded it.
  std::vector<std::uint32_t> FileIndex;
  std::vector<BalanceFinding> Balance;  // for an accepted file, the modes that can deal
  // Balance findings there are, and an order of the same lines, as --reorder
  // writes it, deals every line evenly.
  bool ReorderDealsEvenly = false;
  bool SavedAsUtf16 = false;  // then the line findings are left out: every line is garbled
};

// The lines of a checked file that are neither right nor wrong lines: never shown.
std::int64_t NeverShownLines(const FileCheck& check);

// The file line (from 1) of line `index` of a stripped list, whose lines
// have the file indices `fileIndex` (FileCheck::FileIndex).
std::uint32_t FileLineOf(std::span<const std::uint32_t> fileIndex, std::int64_t index);

// Loads the file at `path` into `list` as a round does (with CheckLoadOptions)
// and checks it.
FileCheck CheckQuestionFile(PhraseList& list, const std::string& path);

struct ReportLine {
  Severity Level = Severity::Info;
  std::string Text;
};

// Appends the start of a report line of `level` to `text`, in the form
// editors read: "PATH:LINE: " for a line about line `fileLine` of the file
// (from 1), "PATH: " for one about the file as a whole (fileLine 0), then the
// level's word ("note: ", "warning: ", "error: "; none for information).
void AppendReportStart(std::string& text, std::string_view path, std::uint32_t fileLine,
                       Severity level);

// A report line: its start as above, then `body`.
ReportLine MakeReportLine(Severity level, std::string_view path, std::uint32_t fileLine,
                          std::string_view body);

// Why a file of `scheme` that fails the both-marks check is not accepted.
std::string NotAcceptedText(CodingScheme scheme);

// The error a report gives for a file the drill would not take as loaded
// (`endMessage` is what the program would say as it ends); nullopt when
// the file is accepted.
std::optional<std::string> LoadErrorText(const LoadReport& load,
                                         const std::optional<std::string>& endMessage);

// The error a report gives when `mode` cannot deal, `why` being the drill's
// own message.
std::string CannotDealText(const Mode& mode, std::string_view why);

// The report lines about one file, checked into `list`, each starting with
// `path`, given one by one to `emit`, or gathered. The line findings are
// found here, as their lines are written, so that none is held.
void DescribeCheck(const PhraseList& list, const FileCheck& check, const std::string& path,
                   const std::function<void(const ReportLine&)>& emit);
std::vector<ReportLine> DescribeCheck(const PhraseList& list, const FileCheck& check,
                                      const std::string& path);

// The table of how often each line of a loaded and stripped file is the
// answer in each mode, one row per line of the list (the file line, the mark,
// the chance in ClickRight and in ClickWrong mode, "-" where a line is not a
// mode's answer or the mode cannot deal), led by a line that names `path`.
// The rows are given one by one to `emit`; none when the file did not load
// this far, is UTF-16 or has fewer than two lines.
void DescribeOdds(const PhraseList& list, const FileCheck& check, const std::string& path,
                  const std::function<void(const std::string&)>& emit);

// Phrases that stand in more than one of the files checked together. Each
// file's shown phrases (the text after the mark, up to the first '|',
// trimmed) are looked up among those of the files before it, then added.
// Phrases are held by two independent 64-bit hashes and the place they last
// stood in, 24 bytes each, in a table of at most MaxSlots slots: past that,
// a file's phrases are still looked up but no longer added.
class PhrasesAcrossFiles {
 public:
  static constexpr std::size_t MaxSlots = std::size_t{1} << 20;
  static constexpr std::size_t MaxPhrases = MaxSlots * 2 / 3;  // the most it holds

  // Looks up and then adds the phrases of a checked file, named `path` in
  // the report; gives a warning to `emit` for each line whose phrase stands
  // in an earlier file (a repeat within the file is the duplicate finding's).
  // A file that deals the very same lines as an earlier one (a set and its
  // coded copy) is one set in two forms: it gets one note naming that file
  // instead of a warning for every phrase.
  void AddFile(const PhraseList& list, const FileCheck& check, const std::string& path,
               const std::function<void(const ReportLine&)>& emit);

  // The phrases not added for want of room; 0 when every one was.
  std::uint64_t LeftOut() const { return LeftOut_; }

 private:
  struct Entry {
    std::uint64_t Hash = 0;
    std::uint64_t Check = 0;
    std::uint32_t File = Empty;
    std::uint32_t FileLine = 0;
  };
  static constexpr std::uint32_t Empty = UINT32_MAX;

  Entry* Find(std::uint64_t hash, std::uint64_t check);
  bool Grow();

  struct Fingerprint {
    std::uint64_t Hash = 0;
    std::uint64_t Check = 0;
    std::int64_t LastLine = 0;
    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
  };

  std::vector<Entry> Slots_;
  std::size_t Held_ = 0;
  std::vector<std::string> Paths_;
  std::vector<std::pair<Fingerprint, std::uint32_t>> Sets_;  // each file's lines, and the file
  std::uint64_t LeftOut_ = 0;
};

// 0 when the file is accepted and both modes can deal, 1 when it is refused,
// saved as UTF-16 or a mode cannot deal, 2 when it cannot be read.
int CheckExitStatus(const FileCheck& check);

}  // namespace kvt23
