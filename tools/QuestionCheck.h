// What kvt23-check reports about a question file: the outcome of loading it
// exactly as a round does, what each mode can deal, and the lines that will
// not play as their author meant, each named by its line in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PhraseList.h"
#include "QuestionFile.h"

namespace kvt23 {

// Line mapping. A loaded list holds, in file order, the lines that survived
// decoding and then stripping; these find the file line of each.

// The file index of each line of `raw` (the file as read) once a coded file's
// key line is taken out and the coded lines that decode into nothing are
// dropped: for a coded file, decoded line keyLine + j comes from file line
// keyLine + 1 + j. For a plain file every index stays.
std::vector<std::int64_t> DecodedLineOrigins(const PhraseList& raw, const MarkerScan& scan);

// Pairs each line of `kept` with the line of `all` it was kept from, where
// `kept` is `all` less the lines that a rule on the text alone removed (so
// the first unused line of `all` equal to the next kept line is its source).
// Gives origins[j] for each pairing, or nullopt when `kept` is not such a
// subsequence of `all`.
std::optional<std::vector<std::int64_t>> MatchKeptLines(const PhraseList& kept,
                                                        const PhraseList& all,
                                                        const std::vector<std::int64_t>& origins);

// The file index of each line of `loaded`, the list that LoadQuestionFile made
// of the file at `path` and stripped. Reads and decodes the file once more
// with the loading functions. Nullopt when that gives other lines (the file
// changed in between) or the file no longer loads.
std::optional<std::vector<std::int64_t>> FileLinesOfLoadedList(const PhraseList& loaded,
                                                               const std::string& path);

enum class FindingKind {
  NeverShown,               // first byte neither 'r' nor 'w'
  EmptyPhrase,              // nothing but blanks between the mark and the '|' or the end
  EmptyExplanation,         // a '|' with nothing but blanks after it
  WrongWithoutExplanation,  // a wrong line without a '|'
  DuplicatePhrase,          // the phrase of an earlier shown line again
  NotUtf8,                  // shows as Windows-1252
  ByteOrderMark,            // never shown: a UTF-8 byte-order mark stands before the mark
  NeverTheAnswer,           // a line of a mode's target mark that the dealing never picks
  UnevenAnswers,            // the mode's most frequent answer, over twice the least frequent
};

struct Finding {
  std::int64_t FileLine = 0;  // from 1, as the author's editor counts
  FindingKind Kind = FindingKind::NeverShown;
  std::string Text;
};

// The findings about lines 0..lastLine of a stripped list; fileIndex[i] is the
// file index (from 0) of line i.
std::vector<Finding> FindLineFaults(const PhraseList& list, std::int64_t lastLine,
                                    const std::vector<std::int64_t>& fileIndex);

// What some editors write at the start of a file saved as UTF-8.
inline constexpr std::string_view Utf8ByteOrderMark = "\xef\xbb\xbf";

// Whether the lines look like a file saved as UTF-16: the first line that
// stripping keeps begins with a UTF-16 byte-order mark, or most of the first
// kept lines hold a zero byte in every other place (the zero halves of ASCII
// characters). Comment and blank lines are passed over, so this reads a list
// as loaded or as stripped alike.
bool LooksLikeUtf16(const PhraseList& list, std::int64_t lastLine);

// The dealing balance of lines 0..lastLine of a stripped list in each mode
// that `canDeal`: a line of the target mark that is never the answer, and the
// most frequent answer when it comes up more than twice as often as the least
// frequent. fileIndex[i] is the file index of line i.
std::vector<Finding> FindBalanceFaults(const PhraseList& list, std::int64_t lastLine,
                                       const std::vector<std::int64_t>& fileIndex,
                                       bool clickRightCanDeal, bool clickWrongCanDeal);

struct FileCheck {
  LoadReport Load;
  std::vector<std::string> Notices;
  std::optional<std::string> EndMessage;
  bool Stripped = false;  // the list holds the stripped lines (accepted or check failed)
  std::int64_t RightLines = 0;
  std::int64_t WrongLines = 0;
  // For an accepted file: why each mode cannot deal, nullopt when it can.
  std::optional<std::string> ClickRightProblem;
  std::optional<std::string> ClickWrongProblem;
  bool LinesMapped = false;  // false: the findings could not be tied to file lines
  std::vector<Finding> Findings;
  std::vector<std::int64_t> FileLines;  // the file index of each list line, when mapped
  bool SavedAsUtf16 = false;  // then the line findings are left out: every line is garbled
};

// Loads the file at `path` into `list` as a round does and checks it.
FileCheck CheckQuestionFile(PhraseList& list, const std::string& path);

enum class Severity { Info, Warning, Error };

struct ReportLine {
  Severity Level = Severity::Info;
  std::string Text;
};

// The report lines about one file, each starting with `path`.
std::vector<ReportLine> DescribeCheck(const FileCheck& check, const std::string& path);

// The table of how often each line of a loaded and stripped file is the
// answer in each mode, one row per line of the list (the file line, the mark,
// the chance in ClickRight and in ClickWrong mode, "-" where a line is not a
// mode's answer or the mode cannot deal), led by a line that names `path`.
// Empty when the file did not load this far, is UTF-16, has fewer than two
// lines, or its lines could not be tied to file lines.
std::vector<std::string> DescribeOdds(const PhraseList& list, const FileCheck& check,
                                      const std::string& path);

// 0 when the file is accepted and both modes can deal, 1 when it is refused,
// saved as UTF-16 or a mode cannot deal, 2 when it cannot be read.
int CheckExitStatus(const FileCheck& check);

}  // namespace kvt23
