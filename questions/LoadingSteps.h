// The steps of loading one by one, for the authoring tools, the benchmarks
// and the tests; the window loads through LoadQuestionFile (QuestionFile.h)
// alone. Each step works on a list that holds the lines as loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CodedFiles.h"
#include "LoadEvents.h"
#include "PhraseList.h"

namespace kvt23 {

// How many lines from the top the both-marks check looks at.
inline constexpr std::int64_t MarkCheckLines = 26;

struct MarkerScan {
  CodingScheme Scheme = CodingScheme::None;
  std::int64_t KeyLine = 0;  // the index after the marker line
  bool Ended = false;
};
// Looks for the first line that begins with a coding marker, among lines
// 0..lineCount-1.
MarkerScan FindCodingMarker(const PhraseList& list, std::int64_t lineCount, LoadEvents& events);

struct DecodeReport {
  LoadResult Result = LoadResult::Accepted;  // Accepted (decoded), Refused or Ended
  std::string Why;  // for Refused: why the file cannot be decoded, to follow its name
};

// Takes out the key line at `keyLine` and decodes every later line in place
// under `scrambleSpec` (the program's own, ScrambleSpec(), or a test's),
// dropping those that decode into nothing.
DecodeReport DecodeQuestionFile(PhraseList& list, CodingScheme scheme, std::int64_t keyLine,
                                LoadEvents& events, std::string_view scrambleSpec);

// Whether stripping removes `line`: its first character above code 32 is ';',
// or it has no such character.
bool IsCommentOrBlank(std::string_view line);

// Removes every line whose first character above code 32 is ';' and every
// line without such a character. Returns the index of the last line left.
std::int64_t StripCommentsAndBlanks(PhraseList& list);

// Whether a line beginning "r" and one beginning "w" occur among lines 0 to
// min(25, lastLine).
bool HasRightAndWrong(const PhraseList& list, std::int64_t lastLine);

// Trims the leading and trailing characters with codes 0 to 32.
std::string_view Trim(std::string_view text);

}  // namespace kvt23
