// What loading tells the one who asked for it: the points where pending window
// events may run, the notices that need a message box, and how it ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvt23 {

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

enum class LoadResult {
  Accepted,     // loaded, stripped and both marks seen
  LoadFailed,   // the file could not be read into the list (message: the error)
  CheckFailed,  // no right or no wrong line among the first lines
  Refused,      // a coded file that cannot be decoded (message: why)
  Ended,        // the program is ending; show nothing more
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

}  // namespace kvt23
