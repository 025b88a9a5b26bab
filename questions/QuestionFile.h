// Loading a question file into the phrase list: read it, find a coding marker
// and decode a coded file in place, strip comment and blank lines, and check
// that both marks occur. This is what the window calls; the steps one by one,
// for the tools and the tests, are in LoadingSteps.h.
//
// The window supplies LoadEvents: the points where pending window events may
// run, and the notices that need a message box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "CodedFiles.h"
#include "LoadEvents.h"
#include "PhraseList.h"

namespace kvt23 {

struct LoadReport {
  LoadResult Result = LoadResult::Accepted;
  std::string Message;  // for LoadFailed and Refused
  CodingScheme Scheme = CodingScheme::None;
  // The index of the last line the list holds as loading left it, -1 when it
  // is empty: for Accepted and CheckFailed, the last line of the stripped list,
  // which play reads up to.
  std::int64_t LastLine = -1;
};

// Loads the file at `path` into `list` and prepares it for play. Messages
// name the file by `path`. `options` go to the list's Load; running out of
// memory at any step is reported as the list's capacity error.
LoadReport LoadQuestionFile(PhraseList& list, const std::string& path, LoadEvents& events,
                            const PhraseList::LoadOptions& options = {});

}  // namespace kvt23
