// Loads generated question files twice: once with LoadQuestionFile, once with
// a plain step-by-step walk that edits the phrase list one line at a time
// through Get, Delete and Insert. Both must leave the same lines and report
// the same outcome, also when loading is stopped at any pending-event turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Authoring.h"
#include "LoadingSteps.h"
#include "LoadingSupport.h"
#include "MessageTexts.h"
#include "TestFiles.h"

using kvt23::CodingScheme;
using kvt23::LoadResult;
using kvt23::PhraseList;
using kvt23::testing::AllLines;
using kvt23::testing::RecordingLoadEvents;
using kvt23::testing::TempDir;

namespace {

// ---- The walk, written out step by step ----

namespace walk {

using Keys = std::array<int, 256>;

// Gives a byte's value as 0 to 255, so bytes above 127 compare and count as large numbers instead
// of negative chars.
int Code(char c) { return static_cast<unsigned char>(c); }

// Drops leading and trailing bytes of value 32 or less, which covers space, tab, NUL and the other
// control bytes; bytes from 128 up are kept.
std::string Trim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && Code(text[first]) <= 32) ++first;
  std::size_t last = text.size();
  while (last > first && Code(text[last - 1]) <= 32) --last;
  return std::string(text.substr(first, last - first));
}

// Fills the 256 key values from the key line, then swaps pairs of them as the scramble spec's
// letter triples say. It returns a message when the spec holds anything outside A-Z or a letter
// twice in a row. key must not be empty, since each index is taken modulo its length; both callers
// check that first.
std::optional<std::string> FillKeys(Keys& keys, const std::string& key,
                                    const std::string& letters) {
  // Entry i is the key's byte at i modulo its length, reduced modulo 95: with key "ab" the entries
  // run 2, 3, 2, 3 and so on.
  for (std::size_t i = 0; i <= 255; ++i) keys[i] = Code(key[i % key.size()]) % 95;
  for (char c : letters) {
    if (c < 'A' || c > 'Z') return "Scramble spec needs change... something outside A-Z present.";
  }
  for (std::size_t j = 1; j < letters.size(); ++j) {
    if (letters[j] == letters[j - 1]) return "Scramble spec needs change... a letter repeats.";
  }
  // Letters counted from 1: the triple at j is S[j], S[j+1], S[j+2].
  for (std::size_t j = 1; j + 2 <= letters.size(); ++j) {
    const int a = Code(letters[j - 1]);
    const int b = Code(letters[j]);
    const int c = Code(letters[j + 1]);
    const auto p = static_cast<std::size_t>(a - 65);
    // q is at most 25 times 10, so both indexes stay inside the 256 entries. With letters "BCD", p
    // is 1 and q is 2 times 3, so entries 1 and 6 trade places.
    const auto q = static_cast<std::size_t>((b - 65) * ((c - 65) % 11));
    std::swap(keys[p], keys[q]);
  }
  return std::nullopt;
}

// Shifts each byte back by the key value for its 1-based position, wrapping within the 95 codes
// from 32 to 126. keys[0] is never used, so a line can be at most 255 bytes. With keys[1] = 2, 'A'
// (65) gives (33 + 93) % 95 + 32 = 63, which is '?'.
std::string Descramble(const Keys& keys, std::string line) {
  for (std::size_t i = 1; i <= line.size(); ++i) {
    const int code = ((Code(line[i - 1]) - 32) + 95 - keys[i]) % 95 + 32;
    line[i - 1] = static_cast<char>(static_cast<unsigned char>(code));
  }
  return line;
}

// Removes the first byte and uses it as a seed: the new first byte is lowered by the seed minus
// 32, and 95 is added when the result falls below 32. With "Ab", 98 - 65 + 32 = 65 gives "A". With
// "z!", 33 - 122 + 32 is negative, so 95 is added for 38, which is '&'. Later bytes are untouched.
std::string FirstCharShift(std::string line) {
  if (line.empty()) return line;
  const int s = Code(line[0]);
  line.erase(0, 1);
  if (!line.empty()) {
    int r = Code(line[0]) - s + 32;
    if (r < 32) r += 95;
    line[0] = static_cast<char>(static_cast<unsigned char>(r));
  }
  return line;
}

// Problem matters only for a refusal. LastLine is the index of the list's last line, so it is -1
// when the list is empty.
struct Outcome {
  LoadResult Result = LoadResult::Accepted;
  CodingScheme Scheme = CodingScheme::None;
  std::int64_t LastLine = 0;
  std::string Problem;  // what a refusal message must say besides the path
};

// Goes through the loader's four stages: find a marker, remove the key line and decode what
// follows, strip blank and ';' lines, then check for marks. Each scanned marker line, each coded
// line and the end of stripping take one pending-event turn. A false answer ends the load at once
// with Ended and the list as it stands.
Outcome Load(PhraseList& list, const std::string& path, kvt23::LoadEvents& events) {
  Outcome out;
  // A failed read gives LoadFailed with the reader's message as the problem and takes no turns.
  if (auto error = list.Load(path)) {
    out.Result = LoadResult::LoadFailed;
    out.Problem = *error;
    out.LastLine = list.Count() - 1;
    return out;
  }
  std::int64_t lineCount = list.Count();
  // Every early exit records the result and the list's count at that moment, so a stopped or
  // refused load reports how far the list got.
  const auto stop = [&](LoadResult result, std::string problem = "") {
    out.Result = result;
    out.Problem = std::move(problem);
    out.LastLine = list.Count() - 1;
    return out;
  };

  // Marker scan.
  std::int64_t k = 0;
  // Stops on the first marker. k has already moved past it, so it ends on the line after the
  // marker, the key line.
  while (k < lineCount && out.Scheme == CodingScheme::None) {
    const std::string line(list.Get(k));
    if (line.substr(0, 18) == ";Global coded file") out.Scheme = CodingScheme::Global;
    if (line.substr(0, 25) == ";File code scheme 2009-08") {
      out.Scheme = CodingScheme::FileCode200908;
    }
    k++;
    if (!events.LetPendingEventsRun()) return stop(LoadResult::Ended);
  }

  // Decoding.
  if (out.Scheme != CodingScheme::None) {
    const std::int64_t keyLine = k;
    // When the marker was the last line, this index is past the end, so the key reads as empty and
    // nothing is deleted before the refusal.
    const bool noKeyLine = keyLine >= lineCount;
    const std::string key(list.Get(keyLine));
    list.Delete(keyLine);
    // This is decremented even when no line was deleted; that path returns right after.
    lineCount--;  // it still holds the line count
    if (noKeyLine) return stop(LoadResult::Refused, "no key line");
    if (key.empty()) {
      return stop(LoadResult::Refused,
                  "key line (line " + std::to_string(keyLine + 1) + ") is empty");
    }
    Keys keys{};
    if (auto failure = FillKeys(keys, key, kvt23::ScrambleSpec())) {
      // A scramble spec the walk cannot use ends the program with the spec's message instead of
      // refusing the file.
      events.EndProgramWithMessage(*failure);
      return stop(LoadResult::Ended);
    }
    if (out.Scheme == CodingScheme::Global) {
      // Only the global scheme shows the notice. It comes before any coded line is touched, so
      // TurnsBeforeNotice equals the marker-scan turns.
      events.ShowGlobalSchemeNotice(
          kvt23::texts::DescrambleJoined(kvt23::texts::GlobalSchemeNoticePieces));
    }
    // The 2009-08 scheme allows one byte more because FirstCharShift drops a byte before
    // Descramble, which can use key positions only up to 255.
    const std::size_t longest = out.Scheme == CodingScheme::FileCode200908 ? 256 : 255;
    // This is the 1-based file line of the first coded line. The marker is still in the list, so
    // index keyLine now holds file line keyLine + 2. It keeps counting dropped lines, while d does
    // not.
    std::int64_t fileLine = keyLine + 2;
    std::int64_t d = keyLine;
    while (d < lineCount) {
      std::string line(list.Get(d));
      // The length is checked before the line is deleted, so a refusal leaves this line and all
      // later ones still coded.
      if (line.size() > longest) {
        return stop(LoadResult::Refused,
                    "coded line " + std::to_string(fileLine) + " is longer than 255");
      }
      list.Delete(d);
      if (out.Scheme == CodingScheme::FileCode200908) line = FirstCharShift(line);
      line = Descramble(keys, line);
      // Decoded lines that come out empty are dropped; others go back in at the same index.
      if (!line.empty()) {
        list.Insert(d, line);
        d++;
      } else {
        lineCount--;
      }
      fileLine++;
      if (!events.LetPendingEventsRun()) return stop(LoadResult::Ended);
    }
  }

  // Stripping: runs one index past the last line, where Get gives "" and
  // Delete does nothing.
  std::int64_t lastLine = lineCount;
  std::int64_t i = 0;
  // With lines "r1" and ";c", lastLine starts at 2. Index 1 is deleted, making lastLine 1. Index 1
  // is now past the end, reads "" and is deleted too, making lastLine 0. That ends the loop with
  // lastLine equal to the last index.
  while (i < lastLine + 1) {
    std::string t = Trim(list.Get(i));
    if (t.empty()) t = ";";
    // Only the trimmed copy is tested; a kept line keeps its blanks.
    if (t[0] == ';') {
      list.Delete(i);
      lastLine--;
    } else {
      i++;
    }
  }
  out.LastLine = lastLine;
  // One turn follows stripping; a stop here still reports the stripped list's last index.
  if (!events.LetPendingEventsRun()) {
    out.Result = LoadResult::Ended;
    return out;
  }

  // Both marks.
  bool right = false;
  bool wrong = false;
  // Looks at no more than the first 26 lines. Only lower-case 'r' and 'w' count, so a file needs
  // one of each there to be Accepted.
  for (std::int64_t j = 0; j <= std::min<std::int64_t>(25, lastLine); ++j) {
    const std::string_view line = list.Get(j);
    if (!line.empty() && line[0] == 'r') right = true;
    if (!line.empty() && line[0] == 'w') wrong = true;
  }
  // CheckFailed keeps the stripped lines and LastLine as they are.
  if (!(right && wrong)) out.Result = LoadResult::CheckFailed;
  return out;
}

}  // namespace walk

// ---- Generated files ----

class FileMaker {
 public:
  // The fixed seed makes the same sequence of files on every run.
  explicit FileMaker(std::uint32_t seed) : Rng_(seed) {}

  // Builds one file's bytes: up to six plain lines first. Three draws in ten then add more plain
  // lines. Otherwise it adds a global marker (three in ten) or a 2009-08 marker (four in ten), a
  // key line and up to 13 further lines.
  std::string Make() {
    std::vector<std::string> lines;
    const int shape = Pick(10);
    const int above = Pick(7);
    for (int i = 0; i < above; ++i) lines.push_back(PlainLine());
    if (shape < 3) {
      // Plain: the lines above are all there is, with more phrases.
      for (int i = Pick(12); i > 0; --i) lines.push_back(PlainLine());
    } else {
      const bool global = shape < 6;
      lines.push_back(Marker(global));
      const std::string key = KeyText();
      const int keyChoice = Pick(40);
      // One file in 40 ends on the marker, so loading finds no key line; another one in 40 gets an
      // empty key line.
      if (keyChoice == 0) return Joined(lines);  // marker on the last line
      lines.push_back(keyChoice == 1 ? std::string() : key);
      walk::Keys keys{};
      // key.empty() is tested first because FillKeys divides by the key's length; a key the spec
      // cannot use gets raw lines instead of coded ones.
      const bool usable = !key.empty() && !walk::FillKeys(keys, key, kvt23::ScrambleSpec());
      kvt23::KeyArray keyArray{};
      // The walk's values are copied into the library's key array, so the library's coders
      // scramble with the keys the walk descrambles with.
      std::copy(keys.begin(), keys.end(), keyArray.begin());
      for (int i = Pick(14); i > 0; --i) {
        lines.push_back(usable ? CodedLine(keyArray, global) : RawLine());
      }
    }
    return Joined(lines);
  }

 private:
  // Uniform over 0 to n - 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Rng_); }
  bool OneIn(int n) { return Pick(n) == 0; }

  std::string Printable(int maxLength) {
    std::string text;
    // Makes 0 to maxLength bytes, each from 32 to 126.
    for (int i = Pick(maxLength + 1); i > 0; --i) text += static_cast<char>(32 + Pick(95));
    return text;
  }
  // Any byte but CR and LF.
  std::string AnyBytes(int maxLength) {
    std::string text;
    for (int i = Pick(maxLength + 1); i > 0; --i) {
      char c = static_cast<char>(Pick(256));
      // A CR or LF would split the line, so it becomes NUL.
      if (c == '\r' || c == '\n') c = '\0';
      text += c;
    }
    return text;
  }
  std::string Blanks(int maxLength) {
    // The length is given because the text holds a NUL, where a plain literal would end the view.
    static constexpr std::string_view blanks = {" \t\0\x01\x1f\x0b\x0c ", 8};
    std::string text;
    for (int i = Pick(maxLength + 1); i > 0; --i) text += blanks[static_cast<std::size_t>(Pick(8))];
    return text;
  }
  std::string Mark() {
    // Mostly 'r' and 'w'. 'R', 'W' and 'x' give lines that do not count as marks, and ';' gives
    // lines that are stripped.
    static constexpr std::string_view marks = "rwrwRW;xrw";
    return std::string(1, marks[static_cast<std::size_t>(Pick(10))]);
  }

  std::string Marker(bool global) {
    std::string marker(global ? kvt23::GlobalMarker : kvt23::FileCodeSchemeMarker);
    // The walk compares only a prefix, so a marker with text after it still counts.
    if (OneIn(4)) marker += Printable(10);
    return marker;
  }

  // Near misses and real markers, for the places where they do not belong.
  std::string MarkerLike() {
    std::string marker(OneIn(2) ? kvt23::GlobalMarker : kvt23::FileCodeSchemeMarker);
    // Leading blanks, a lower-case second byte or a cut end miss the prefix; extra bytes after it,
    // or the plain marker, still match.
    switch (Pick(5)) {
      case 0:
        return Blanks(2) + " " + marker;
      case 1:
        marker[1] = static_cast<char>(marker[1] + 32);  // lower case
        return marker;
      case 2:
        return marker.substr(0, marker.size() - 1 - static_cast<std::size_t>(Pick(3)));
      case 3:
        return marker + AnyBytes(5);
      default:
        return marker;
    }
  }

  std::string PlainLine() {
    switch (Pick(16)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Mark() + Printable(40);
      case 4:
        return Blanks(3) + ";" + Printable(20);
      case 5:
        return Blanks(6);
      case 6:
        return Blanks(3) + Mark() + Printable(10);
      case 7:
        return AnyBytes(30);
      case 8:
        return std::string();
      case 9:
        return OneIn(4) ? MarkerLike() : Mark() + Printable(20);
      case 10:
        // These lengths fall on both sides of 4096; the test counts lines that come out exactly
        // 4096 bytes long.
        return std::string(static_cast<std::size_t>(4090 + Pick(20)), ' ') + Mark() + "X";
      case 11:
        return Mark() + std::string(static_cast<std::size_t>(4090 + Pick(20)), 'q');
      case 12:
        // A high byte comes first; Trim keeps it, so the line is neither a comment nor a mark.
        return "\xe9" + Mark() + Printable(10);
      default:
        return Mark() + Printable(30) + "|" + Printable(30);
    }
  }

  std::string KeyText() {
    switch (Pick(8)) {
      case 0:
        // Keys run from empty or all blanks up to very long; the walk uses only the first 256
        // bytes of a key.
        return Printable(300) + "k";
      case 1:
        return AnyBytes(20) + "k";
      case 2:
        return Blanks(3) + Printable(10) + Blanks(3);
      case 3:
        return std::string(static_cast<std::size_t>(4100 + Pick(10)), 'K');
      default:
        return Printable(30) + "k";
    }
  }

  std::string RawLine() { return OneIn(3) ? std::string() : AnyBytes(40); }

  std::string PlainTextToCode() {
    switch (Pick(10)) {
      case 0:
        return std::string();
      case 1:
        return ";" + Printable(30);
      case 2:
        return std::string(static_cast<std::size_t>(Pick(4)), ' ');
      case 3:
        // At most MaxCodedLineLength bytes, and never empty because "x" is added.
        return Printable(static_cast<int>(kvt23::MaxCodedLineLength - 1)) + "x";
      case 4:
        return Printable(40);
      default:
        return Mark() + Printable(40);
    }
  }

  std::string CodedLine(const kvt23::KeyArray& keyArray, bool global) {
    switch (Pick(80)) {
      case 0:
        return RawLine();
      case 1:
        // 256 to 258 bytes is over the global limit of 255, while the 2009-08 scheme accepts 256.
        return std::string(static_cast<std::size_t>(256 + Pick(3)), 'c');  // refused or not
      case 2:
        return std::string(static_cast<std::size_t>(4090 + Pick(20)), 'c');
      case 3:
        return OneIn(2) ? MarkerLike() : std::string(1, static_cast<char>(32 + Pick(95)));
      default: {
        const std::string plain = PlainTextToCode();
        if (global) return kvt23::ScrambleLine(keyArray, plain);
        // The 2009-08 coder also gets a random printable byte.
        return kvt23::CodeFileSchemeLine(keyArray, plain, static_cast<char>(32 + Pick(95)));
      }
    }
  }

  std::string Joined(const std::vector<std::string>& lines) {
    static constexpr std::array<std::string_view, 4> breaks = {"\n", "\r\n", "\r", "\n\r"};
    // Most files keep to one kind of break; some mix them line by line.
    const bool mixed = OneIn(3);
    const std::size_t fileBreak = static_cast<std::size_t>(Pick(4));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      text += lines[i];
      // The last line goes without a break one time in four.
      if (i + 1 < lines.size() || !OneIn(4)) {
        text += breaks[mixed ? static_cast<std::size_t>(Pick(4)) : fileBreak];
      }
    }
    return text;
  }

  std::mt19937 Rng_;
};

// Shows up to 600 bytes for a trace. Bytes outside 32 to 126, and the backslash, are written as
// \xHH, so a backslash prints as \x5c.
std::string Printed(std::string_view bytes) {
  std::string text;
  for (char c : bytes.substr(0, 600)) {
    const int code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127 && c != '\\') {
      text += c;
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      text += "\\x";
      text += hex[code / 16];
      text += hex[code % 16];
    }
  }
  return text;
}

// The walk's side of one comparison, kept for the test's counts.
struct LoadRun {
  LoadResult Result;
  CodingScheme Scheme;
  std::int64_t LastLine;
  std::vector<std::string> Lines;
  int Turns;
  std::vector<std::string> Notices;
};

// Loads `path` both ways with loading stopped at turn `stopAt` (0: never) and
// expects the same result; returns the walk's run.
LoadRun CompareAt(const std::string& path, int stopAt) {
  PhraseList walked;
  // Each side gets its own recorder with the same stop turn, so both are cut off at the same
  // point.
  RecordingLoadEvents walkEvents(stopAt);
  const walk::Outcome expected = walk::Load(walked, path, walkEvents);

  PhraseList loaded;
  RecordingLoadEvents loadEvents(stopAt);
  const kvt23::LoadReport report = kvt23::LoadQuestionFile(loaded, path, loadEvents);

  EXPECT_EQ(report.Result, expected.Result);
  EXPECT_EQ(report.Scheme, expected.Scheme);
  EXPECT_EQ(report.LastLine, expected.LastLine);
  EXPECT_EQ(loaded.Count(), walked.Count());
  EXPECT_EQ(AllLines(loaded), AllLines(walked));
  EXPECT_EQ(loadEvents.Turns, walkEvents.Turns);
  EXPECT_EQ(loadEvents.Notices, walkEvents.Notices);
  EXPECT_EQ(loadEvents.TurnsBeforeNotice, walkEvents.TurnsBeforeNotice);
  EXPECT_EQ(loadEvents.EndMessages, walkEvents.EndMessages);
  // For refusal messages, only the path and the problem text are checked, not the rest of the
  // wording.
  if (expected.Result == LoadResult::Refused) {
    EXPECT_NE(report.Message.find(path), std::string::npos) << report.Message;
    EXPECT_NE(report.Message.find(expected.Problem), std::string::npos)
        << report.Message << " / expected: " << expected.Problem;
  }
  return {expected.Result,  expected.Scheme,  expected.LastLine,
          AllLines(walked), walkEvents.Turns, walkEvents.Notices};
}

}  // namespace

TEST(ReferenceLoading, AgreesWithTheStepByStepWalkOnGeneratedFiles) {
  constexpr int Files = 3000;
  // Fixed seeds make the same 3000 files and stop turns on each run.
  FileMaker maker(20230917u);
  std::mt19937 stops(7u);
  TempDir dir;
  // How often each (scheme, result) pair came up, to show the files reach every path.
  std::map<std::pair<CodingScheme, LoadResult>, int> seen;
  int longLines = 0;
  for (int n = 0; n < Files; ++n) {
    const std::string bytes = maker.Make();
    SCOPED_TRACE("file " + std::to_string(n) + ": " + Printed(bytes));
    const std::string path = dir.Write("set" + std::to_string(n) + ".txt", bytes);
    const LoadRun full = CompareAt(path, 0);
    ++seen[{full.Scheme, full.Result}];
    for (const std::string& line : full.Lines) longLines += line.size() == 4096 ? 1 : 0;
    // And once more stopped at a turn drawn from those the full load takes.
    ASSERT_GE(full.Turns, 1);
    // The recorder answers false at turn stopAt, so the stopped load must end with Ended after
    // exactly stopAt turns. full.Turns must be at least 1 for this range to be valid.
    const int stopAt = std::uniform_int_distribution<int>(1, full.Turns)(stops);
    SCOPED_TRACE("stopped at turn " + std::to_string(stopAt));
    const LoadRun stopped = CompareAt(path, stopAt);
    EXPECT_EQ(stopped.Result, LoadResult::Ended);
    EXPECT_EQ(stopped.Turns, stopAt);
    // The first failing file stops the loop, so its trace is not buried under thousands more.
    if (::testing::Test::HasFailure()) break;
  }
  for (const CodingScheme scheme :
       {CodingScheme::None, CodingScheme::Global, CodingScheme::FileCode200908}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    EXPECT_GE((seen[{scheme, LoadResult::Accepted}]), 100);
    EXPECT_GE((seen[{scheme, LoadResult::CheckFailed}]), 100);
  }
  EXPECT_GE((seen[{CodingScheme::Global, LoadResult::Refused}]), 50);
  EXPECT_GE((seen[{CodingScheme::FileCode200908, LoadResult::Refused}]), 50);
  EXPECT_GE(longLines, 50);
}
