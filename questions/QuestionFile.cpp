/*
 * Runs the loading steps in order for the window: load the file into the list, look for a coding
 * marker, decode a coded file from its key line, strip comment and blank lines, then check that
 * both marks occur near the top. A failing step, or an end asked for through the events, returns
 * at once, and Result tells which. A refusal's reason is wrapped with the path. Running out of
 * memory anywhere becomes the capacity error, and LastLine is taken from the list however loading
 * ended.
 */
#include "QuestionFile.h"

#include <new>

#include "LoaderTexts.h"
#include "LoadingSteps.h"

namespace kvt23 {

namespace {

std::string RefusalText(const std::string& path, const std::string& why) {
  return std::string(loadertexts::RefusedLead)
      .append(path)
      .append(loadertexts::RefusedMiddle)
      .append(why);
}

LoadReport LoadAndPrepare(PhraseList& list, const std::string& path, LoadEvents& events,
                          const PhraseList::LoadOptions& options) {
  LoadReport report;
  if (auto error = list.Load(path, options)) {
    report.Result = LoadResult::LoadFailed;
    report.Message = *error;
    return report;
  }
  // The scan covers every loaded line, and its Scheme is kept in the report even when the scan
  // ends early.
  const MarkerScan scan = FindCodingMarker(list, list.Count(), events);
  report.Scheme = scan.Scheme;
  if (scan.Ended) {
    report.Result = LoadResult::Ended;
    return report;
  }
  if (scan.Scheme != CodingScheme::None) {
    const DecodeReport decoding =
        DecodeQuestionFile(list, scan.Scheme, scan.KeyLine, events, ScrambleSpec());
    if (decoding.Result != LoadResult::Accepted) {
      report.Result = decoding.Result;
      // Only a refusal carries a message; an Ended decode returns with an empty Message.
      if (decoding.Result == LoadResult::Refused) report.Message = RefusalText(path, decoding.Why);
      return report;
    }
  }
  const std::int64_t lastLine = StripCommentsAndBlanks(list);
  if (!events.LetPendingEventsRun()) {
    report.Result = LoadResult::Ended;
    return report;
  }
  // When stripping leaves nothing, lastLine is -1, so the check looks at no line and fails.
  if (!HasRightAndWrong(list, lastLine)) report.Result = LoadResult::CheckFailed;
  return report;
}

}  // namespace

LoadReport LoadQuestionFile(PhraseList& list, const std::string& path, LoadEvents& events,
                            const PhraseList::LoadOptions& options) {
  LoadReport report;
  try {
    report = LoadAndPrepare(list, path, events, options);
  } catch (const std::bad_alloc&) {
    report = LoadReport{};
    report.Result = LoadResult::LoadFailed;
    report.Message = loadertexts::CapacityError;
  }
  // Whatever the outcome, the list as loading left it.
  report.LastLine = list.Count() - 1;
  return report;
}

}  // namespace kvt23
