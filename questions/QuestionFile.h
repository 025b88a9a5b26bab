// Loading a question file into the phrase list: read it, find a coding marker
// and decode a coded file in place, strip comment and blank lines, and check
// that both marks occur.
//
// The window supplies LoadEvents: the points where pending window events may
// run, and the notices that need a message box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CodedFiles.h"
#include "Marks.h"
#include "PhraseList.h"

namespace kvt23 {

// How many lines from the top the both-marks check looks at.
inline constexpr std::int64_t MarkCheckLines = 26;

class LoadEvents {
 public:
  virtual ~LoadEvents() = default;
  // Runs after each line of the marker scan and of decoding, once more when
  // decoding ends, and once after stripping. Returns false when the program is
  // ending: loading then stops.
  virtual bool LetPendingEventsRun() = 0;
  // The notice of the global scheme; returns when the user has read it.
  virtual void ShowGlobalSchemeNotice(const std::string& text) = 0;
  // The scramble spec is unusable: show `text`, then end the program.
  virtual void EndProgramWithMessage(const std::string& text) = 0;
};

// Loading events of a run without a window (the authoring tools, benchmarks,
// fuzzing): loading never stops, and the messages are kept, not shown.
class CollectingLoadEvents final : public LoadEvents {
 public:
  bool LetPendingEventsRun() override { return true; }
  void ShowGlobalSchemeNotice(const std::string& text) override { Notices.push_back(text); }
  void EndProgramWithMessage(const std::string& text) override { EndMessage = text; }

  std::vector<std::string> Notices;
  std::optional<std::string> EndMessage;
};

enum class LoadResult {
  Accepted,     // loaded, stripped and both marks seen
  LoadFailed,   // the file could not be read into the list (message: the error)
  CheckFailed,  // no right or no wrong line among the first lines
  Refused,      // a coded file that cannot be decoded (message: why)
  Ended,        // the program is ending; show nothing more
};

struct LoadReport {
  LoadResult Result = LoadResult::Accepted;
  std::string Message;  // for LoadFailed and Refused
  CodingScheme Scheme = CodingScheme::None;
  // Index of the list's last line (-1 when empty) once stripping ran; the
  // line count when loading stopped before it.
  std::int64_t LastLine = 0;
};

// Whether a file (not a folder) exists at a file-system path given as bytes.
bool FileExists(const std::string& path);

// Loads the file at `path` into `list` and prepares it for play. Messages
// name the file by `path`. `options` go to the list's Load; running out of
// memory at any step is reported as the list's capacity error.
LoadReport LoadQuestionFile(PhraseList& list, const std::string& path, LoadEvents& events,
                            const PhraseList::LoadOptions& options = {});

// The steps of loading, each on a list that holds the lines as loaded.

struct MarkerScan {
  CodingScheme Scheme = CodingScheme::None;
  std::int64_t KeyLine = 0;  // the index after the marker line
  bool Ended = false;
};
// Looks for the first line that begins with a coding marker, among lines
// 0..lineCount-1.
MarkerScan FindCodingMarker(const PhraseList& list, std::int64_t lineCount, LoadEvents& events);

// Takes out the key line at `keyLine` and decodes every later line in place,
// dropping those that decode into nothing. `lineCount` follows the list, and
// the report's LastLine is that count.
LoadReport DecodeQuestionFile(PhraseList& list, CodingScheme scheme, std::int64_t keyLine,
                              std::int64_t& lineCount, LoadEvents& events,
                              std::string_view scrambleSpec, const std::string& path);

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
