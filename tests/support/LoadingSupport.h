// What tests of loading need beside their files: load events that record what
// loading did, and the key array of a key line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CodedFiles.h"
#include "PhraseList.h"
#include "QuestionFile.h"

namespace kvt23::testing {

// Counts the pending-event turns, records the notices and the end messages,
// and can answer false from a chosen turn on, as the window does once the
// program is ending.
class RecordingLoadEvents final : public LoadEvents {
 public:
  // stopAtTurn 0 never stops. `watched` is read at each notice.
  explicit RecordingLoadEvents(int stopAtTurn = 0, const PhraseList* watched = nullptr,
                               std::int64_t watchedLine = 0)
      : StopAtTurn_(stopAtTurn), Watched_(watched), WatchedLine_(watchedLine) {}

  bool LetPendingEventsRun() override {
    ++Turns;
    return StopAtTurn_ == 0 || Turns < StopAtTurn_;
  }
  void ShowGlobalSchemeNotice(const std::string& text) override {
    Notices.push_back(text);
    TurnsBeforeNotice.push_back(Turns);
    if (Watched_ != nullptr) WatchedAtNotice.emplace_back(Watched_->Get(WatchedLine_));
  }
  void EndProgramWithMessage(const std::string& text) override { EndMessages.push_back(text); }

  int Turns = 0;
  std::vector<std::string> Notices;
  std::vector<int> TurnsBeforeNotice;  // one per notice
  std::vector<std::string> WatchedAtNotice;
  std::vector<std::string> EndMessages;

 private:
  int StopAtTurn_;
  const PhraseList* Watched_;
  std::int64_t WatchedLine_;
};

// The key array of the key line `key` under the program's scramble spec.
// Throws when the scramble spec cannot make one.
KeyArray KeyArrayFor(std::string_view key);

}  // namespace kvt23::testing
