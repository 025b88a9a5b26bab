/*
 * Tests loading a question file into a PhraseList. LoadQuestionFile reads the file and scans for a
 * coding marker. It decodes the lines below the key line with the global or the file-code scheme,
 * then strips comment and blank lines. Finally it checks for a right and a wrong phrase within the
 * first 26 kept lines. RecordingLoadEvents collects the turns, notices and end messages the loader
 * reports, and can end the load at a chosen turn. The helpers code plain lines with the same key
 * array the loader builds from the key line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Authoring.h"
#include "LoadingSteps.h"
#include "LoadingSupport.h"
#include "MessageTexts.h"
#include "TestFiles.h"

using kvt23::CodingScheme;
using kvt23::KeyArray;
using kvt23::LoadResult;
using kvt23::PhraseList;
using kvt23::testing::AllLines;
using kvt23::testing::Concat;
using kvt23::testing::KeyArrayFor;
using kvt23::testing::Lines;
using kvt23::testing::RecordingLoadEvents;
using kvt23::testing::TempDir;

namespace {

// Coded lines of the two schemes for a file whose key line is `key`.
std::vector<std::string> GlobalCoded(std::string_view key, const std::vector<std::string>& plain) {
  // Only the coded lines are returned; each caller puts the marker and the key line above them
  // itself.
  const KeyArray keyArray = KeyArrayFor(key);
  std::vector<std::string> coded;
  for (const std::string& line : plain) coded.push_back(kvt23::ScrambleLine(keyArray, line));
  return coded;
}

std::vector<std::string> FileCoded(std::string_view key, const std::vector<std::string>& plain) {
  const KeyArray keyArray = KeyArrayFor(key);
  std::vector<std::string> coded;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // Shift characters vary over the whole printable range.
    const char shift = static_cast<char>(32 + (i * 41) % 95);
    coded.push_back(kvt23::CodeFileSchemeLine(keyArray, plain[i], shift));
  }
  return coded;
}

std::string GlobalNotice() {
  // The expected notice is joined from its stored pieces, so the test compares against exactly
  // what the loader should show.
  return kvt23::texts::DescrambleJoined(kvt23::texts::GlobalSchemeNoticePieces);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each Load writes the bytes to a new file in the temp dir and keeps its path in Path_ for message
// checks. All loads go into the one List_, so List_ holds whatever the last load left.
class LoadQuestionFileTest : public ::testing::Test {
 protected:
  kvt23::LoadReport Load(const std::string& name, const std::string& bytes,
                         RecordingLoadEvents& events) {
    Path_ = Dir_.Write(name, bytes);
    return kvt23::LoadQuestionFile(List_, Path_, events);
  }

  TempDir Dir_;
  PhraseList List_;
  std::string Path_;
};

}  // namespace

TEST_F(LoadQuestionFileTest, StripsCommentsAndBlanksThenLooksForBothMarks) {
  std::vector<std::string> rightRun(26, "rRight.");
  std::vector<std::string> rightRunWithComments;
  for (int i = 0; i < 25; ++i) {
    rightRunWithComments.push_back("rRight " + std::to_string(i));
    rightRunWithComments.push_back("; between");
  }
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
    std::int64_t LastLine;
    LoadResult Result;
  };
  // LastLine is the index of the last kept line, or -1 when none is kept. A line whose first
  // non-blank is ';' is a comment. Lines of blanks and control codes are dropped, and so is the
  // 5000-blank line ending in "rX". A leading 0xa0 byte is not a blank, so that line is kept. Kept
  // lines are not trimmed, which is why "  rIndented" counts as neither mark.
  const std::vector<Case> cases = {
      {"five_lines_two_comments_one_blank",
       Lines({"; title", "rGood.", "   ; indented note", " \t  ", "wBad."}),
       {"rGood.", "wBad."},
       1,
       LoadResult::Accepted},
      {"all_comments", Lines({"; a", ";b", "  ;c"}), {}, -1, LoadResult::CheckFailed},
      {"empty_file", "", {}, -1, LoadResult::CheckFailed},
      {"only_blank_lines", "\n \n\t\n\r\n", {}, -1, LoadResult::CheckFailed},
      {"one_phrase_line", Lines({"rOnly."}), {"rOnly."}, 0, LoadResult::CheckFailed},
      {"right_then_wrong", Lines({"rA", "wB"}), {"rA", "wB"}, 1, LoadResult::Accepted},
      {"wrong_then_right", Lines({"wB", "rA"}), {"wB", "rA"}, 1, LoadResult::Accepted},
      {"wrong_only_after_26_right_lines", Lines(rightRun) + "wLate.\n",
       Concat({rightRun, {"wLate."}}), 26, LoadResult::CheckFailed},
      {"wrong_as_26th_kept_line_after_comments", Lines(rightRunWithComments) + "wIn time.\n",
       [] {
         std::vector<std::string> kept;
         for (int i = 0; i < 25; ++i) kept.push_back("rRight " + std::to_string(i));
         kept.push_back("wIn time.");
         return kept;
       }(),
       25, LoadResult::Accepted},
      {"blanks_before_mark_keep_the_line_untrimmed",
       Lines({"  rIndented", "wB"}),
       {"  rIndented", "wB"},
       1,
       LoadResult::CheckFailed},
      {"capital_marks_count_as_neither",
       Lines({"RBig", "WBig", "rA"}),
       {"RBig", "WBig", "rA"},
       2,
       LoadResult::CheckFailed},
      {"indented_semicolon_is_a_comment",
       Lines({"  ;note", "rA", "wB"}),
       {"rA", "wB"},
       1,
       LoadResult::Accepted},
      {"trailing_blanks_are_kept",
       Lines({"rA  \t", "wB "}),
       {"rA  \t", "wB "},
       1,
       LoadResult::Accepted},
      {"5000_blanks_before_a_mark_read_as_blank",
       Lines({std::string(5000, ' ') + "rX", "rA", "wB"}),
       {"rA", "wB"},
       1,
       LoadResult::Accepted},
      {"control_codes_only_read_as_blank",
       std::string("\0\x01\x1f \n", 5) + Lines({"rA", "wB"}),
       {"rA", "wB"},
       1,
       LoadResult::Accepted},
      {"high_byte_first_is_no_blank",
       Lines({"\xa0rX", "rA", "wB"}),
       {"\xa0rX", "rA", "wB"},
       2,
       LoadResult::Accepted},
      {"every_kind_of_break", "rA\r\n;c\rwB\n\r\n", {"rA", "wB"}, 1, LoadResult::Accepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingLoadEvents events;
    const kvt23::LoadReport report = Load(c.Name, c.Bytes, events);
    EXPECT_EQ(report.Result, c.Result);
    // None of these files has a marker, so the scheme stays None and no notice is raised.
    EXPECT_EQ(report.Scheme, CodingScheme::None);
    EXPECT_EQ(report.LastLine, c.LastLine);
    EXPECT_EQ(AllLines(List_), c.Lines);
    EXPECT_TRUE(events.Notices.empty());
  }
}

TEST_F(LoadQuestionFileTest, OnlyAnExactMarkerFromTheFirstCharacterMakesACodedFile) {
  struct Case {
    const char* Name;
    std::string Marker;
    CodingScheme Scheme;
  };
  // A marker must start in the first column and match case exactly; text after the complete marker
  // is allowed. An indented, lower-case or cut-short marker, or one with a blank after the
  // semicolon, is an ordinary comment.
  const std::vector<Case> cases = {
      {"global", ";Global coded file", CodingScheme::Global},
      {"global_with_text_after", ";Global coded file, made in May", CodingScheme::Global},
      {"file_code", ";File code scheme 2009-08", CodingScheme::FileCode200908},
      {"file_code_with_text_after", ";File code scheme 2009-08b", CodingScheme::FileCode200908},
      {"indented_global", "  ;Global coded file", CodingScheme::None},
      {"tab_before_file_code", "\t;File code scheme 2009-08", CodingScheme::None},
      {"lower_case_global", ";global coded file", CodingScheme::None},
      {"cut_short_global", ";Global coded fil", CodingScheme::None},
      {"cut_short_file_code", ";File code scheme 2009-0", CodingScheme::None},
      {"blank_after_semicolon", "; Global coded file", CodingScheme::None},
  };
  const std::string key = "marker key";
  const std::vector<std::string> plain = {"rRight.", "wWrong."};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string> coded =
        c.Scheme == CodingScheme::FileCode200908 ? FileCoded(key, plain) : GlobalCoded(key, plain);
    RecordingLoadEvents events;
    const kvt23::LoadReport report = Load(c.Name, Lines(Concat({{c.Marker, key}, coded})), events);
    EXPECT_EQ(report.Scheme, c.Scheme);
    if (c.Scheme == CodingScheme::None) {
      // The marker is just a comment; the key and the coded lines stay as they are.
      EXPECT_EQ(AllLines(List_), Concat({{key}, coded}));
      EXPECT_EQ(report.Result, LoadResult::CheckFailed);
    } else {
      EXPECT_EQ(AllLines(List_), plain);
      EXPECT_EQ(report.Result, LoadResult::Accepted);
    }
    // Only the global scheme raises a notice; the file-code scheme raises none.
    EXPECT_EQ(events.Notices.size(), c.Scheme == CodingScheme::Global ? 1u : 0u);
  }
}

TEST_F(LoadQuestionFileTest, GlobalFileDecodesBelowItsMarkerAfterOneNotice) {
  const std::string key = "A global key";
  const std::vector<std::string> above = {"; Set 4", "rPlain right above.", "   ; indented",
                                          "wPlain wrong above."};
  const std::vector<std::string> plain = {"rDecoded right.|Why.", "", "; a decoded comment", "   ",
                                          "wDecoded wrong."};
  const std::vector<std::string> coded = GlobalCoded(key, plain);
  // The marker is the fifth line, so the key line is the sixth and the first
  // coded line takes index 5 once the key line is out.
  RecordingLoadEvents events(0, &List_, 5);
  const kvt23::LoadReport report =
      Load("global.txt", Lines(Concat({above, {";Global coded file", key}, coded})), events);

  EXPECT_EQ(report.Result, LoadResult::Accepted);
  EXPECT_EQ(report.Scheme, CodingScheme::Global);
  // Below the marker, the decoded comment and blank lines are stripped just like the plain ones
  // above. The marker and key line disappear too, leaving four lines, so LastLine is 3.
  EXPECT_EQ(AllLines(List_), (std::vector<std::string>{"rPlain right above.", "wPlain wrong above.",
                                                       "rDecoded right.|Why.", "wDecoded wrong."}));
  EXPECT_EQ(report.LastLine, 3);
  ASSERT_EQ(events.Notices.size(), 1u);
  EXPECT_EQ(events.Notices[0], GlobalNotice());
  // After the five turns of the marker scan, before any line is decoded.
  EXPECT_EQ(events.TurnsBeforeNotice[0], 5);
  EXPECT_EQ(events.WatchedAtNotice[0], coded[0]);
  // Five scan turns, one per coded line, one after stripping.
  EXPECT_EQ(events.Turns, 5 + 5 + 1);
}

TEST_F(LoadQuestionFileTest, FileCodeSchemeFileDropsEmptyLinesAndShowsNoNotice) {
  // Leading and trailing blanks stay part of the key, and the loader must use it unchanged.
  const std::string key = "  2009 key, blanks kept ";
  const KeyArray keyArray = KeyArrayFor(key);
  // In this scheme the first character of a coded line is its shift. An empty line, a shift with
  // nothing after it, and a coded empty text all decode into nothing and are dropped. The coded
  // comment survives decoding and is only removed by stripping.
  const std::vector<std::string> coded = {
      kvt23::CodeFileSchemeLine(keyArray, "rFirst right.", '!'),
      "",   // an empty line
      "#",  // only its shift character
      kvt23::CodeFileSchemeLine(keyArray, "; decoded comment", '~'),
      kvt23::CodeFileSchemeLine(keyArray, "wFirst wrong.|Because.", ' '),
      kvt23::CodeFileSchemeLine(keyArray, "", 'k'),
  };
  RecordingLoadEvents events;
  const kvt23::LoadReport report = Load(
      "scheme.txt",
      Lines(Concat({{"; comment above", "rAbove.", ";File code scheme 2009-08 (v3)", key}, coded})),
      events);
  EXPECT_EQ(report.Result, LoadResult::Accepted);
  EXPECT_EQ(report.Scheme, CodingScheme::FileCode200908);
  EXPECT_EQ(AllLines(List_),
            (std::vector<std::string>{"rAbove.", "rFirst right.", "wFirst wrong.|Because."}));
  EXPECT_EQ(report.LastLine, 2);
  EXPECT_TRUE(events.Notices.empty());
  // One scan turn per line up to and including the marker, one per coded line including those
  // dropped, and one after stripping.
  EXPECT_EQ(events.Turns, 3 + 6 + 1);
}

TEST(DecodeQuestionFile, DropsOnlyLinesThatDecodeIntoNothing) {
  const std::string key = "decode key";
  const KeyArray keyArray = KeyArrayFor(key);
  PhraseList list;
  // DecodeQuestionFile is run on its own after FindCodingMarker. It removes the key line and drops
  // the empty line and the bare shift "5". It keeps the marker, the decoded comment and the single
  // blank, since stripping comes later.
  list.SetText(Lines({";File code scheme 2009-08", key,
                      kvt23::CodeFileSchemeLine(keyArray, "; kept until stripping", '5'), "",
                      kvt23::CodeFileSchemeLine(keyArray, " ", '5'), "5",
                      kvt23::CodeFileSchemeLine(keyArray, "rLast.", 'z')}));
  RecordingLoadEvents events;
  // KeyLine is the index of the line just below the marker.
  const kvt23::MarkerScan scan = kvt23::FindCodingMarker(list, list.Count(), events);
  ASSERT_EQ(scan.Scheme, CodingScheme::FileCode200908);
  ASSERT_EQ(scan.KeyLine, 1);
  const kvt23::DecodeReport report =
      kvt23::DecodeQuestionFile(list, scan.Scheme, scan.KeyLine, events, kvt23::ScrambleSpec());
  EXPECT_EQ(report.Result, LoadResult::Accepted);
  EXPECT_EQ(AllLines(list), (std::vector<std::string>{";File code scheme 2009-08",
                                                      "; kept until stripping", " ", "rLast."}));
}

TEST_F(LoadQuestionFileTest, DecodedCarriageReturnAndLineFeedStayInsideTheirLine) {
  // Key "^" makes every entry 94: codes 12 and 9 come out as CR and LF.
  RecordingLoadEvents events;
  const kvt23::LoadReport report = Load("breaks.txt",
                                        Lines({";Global coded file", "^",
                                               "q@\x0c"
                                               "A",
                                               "vW\x09X"}),
                                        events);
  EXPECT_EQ(report.Result, LoadResult::Accepted);
  // A decoded CR or LF stays inside its line rather than splitting it, so exactly two lines come
  // out.
  EXPECT_EQ(AllLines(List_), (std::vector<std::string>{"rA\rB", "wX\nY"}));
  EXPECT_EQ(report.LastLine, 1);
}

TEST_F(LoadQuestionFileTest, WithBothMarkersTheLowerOneDecides) {
  const std::vector<std::string> plain = {"rRight.", "wWrong."};
  // Each key reads like the other marker, showing that the line below a marker is always taken as
  // the key and never as a second marker.
  const std::string globalKey = ";File code scheme 2009-08 as a key";
  const std::string fileCodeKey = ";Global coded file as a key";
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    CodingScheme Scheme;
    std::vector<std::string> Kept;
  };
  // An indented marker is only a comment, so the file-code marker below it decides and "rAbove."
  // stays as a plain line. Marker text among the coded lines decodes into a comment and is
  // stripped.
  const std::vector<Case> cases = {
      {"global_above_file_code",
       Concat({{";Global coded file", globalKey}, GlobalCoded(globalKey, plain)}),
       CodingScheme::Global, plain},
      {"file_code_above_global",
       Concat({{";File code scheme 2009-08", fileCodeKey}, FileCoded(fileCodeKey, plain)}),
       CodingScheme::FileCode200908, plain},
      {"indented_global_above_file_code",
       Concat({{"rAbove.", "  ;Global coded file", ";File code scheme 2009-08", "key"},
               FileCoded("key", plain)}),
       CodingScheme::FileCode200908, Concat({{"rAbove."}, plain})},
      {"marker_text_among_coded_lines_is_only_a_comment",
       Concat({{";File code scheme 2009-08", "key"},
               FileCoded("key", {"rRight.", ";Global coded file", "wWrong."})}),
       CodingScheme::FileCode200908, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingLoadEvents events;
    const kvt23::LoadReport report = Load(c.Name, Lines(c.Lines), events);
    EXPECT_EQ(report.Result, LoadResult::Accepted);
    EXPECT_EQ(report.Scheme, c.Scheme);
    EXPECT_EQ(AllLines(List_), c.Kept);
    EXPECT_EQ(events.Notices.size(), c.Scheme == CodingScheme::Global ? 1u : 0u);
  }
}

TEST_F(LoadQuestionFileTest, KeyLineAsTheLastLineLeavesNothingToDecode) {
  // The marker and the key are the last two lines, so nothing is decoded. Both lines go, leaving
  // the two phrases above: three scan turns and one after stripping.
  for (const std::string marker : {";Global coded file", ";File code scheme 2009-08"}) {
    SCOPED_TRACE(marker);
    RecordingLoadEvents events;
    const kvt23::LoadReport report =
        Load("last.txt", Lines({"rAbove.", "wAbove.", marker, "the key"}), events);
    EXPECT_EQ(report.Result, LoadResult::Accepted);
    EXPECT_EQ(AllLines(List_), (std::vector<std::string>{"rAbove.", "wAbove."}));
    EXPECT_EQ(report.LastLine, 1);
    // Three scan turns, none of decoding, one after stripping.
    EXPECT_EQ(events.Turns, 3 + 1);
  }
}

TEST_F(LoadQuestionFileTest, KeyLineIsUsedExactlyAsLoaded) {
  std::string longKey;
  // Each character is 33 + (i * 7) % 94, so i = 0 gives '!' and i = 1 gives '('. All 300
  // characters are printable.
  for (int i = 0; i < 300; ++i) longKey += static_cast<char>(33 + (i * 7) % 94);
  // The coded lines reach the key array's last entry, which a key cut to 255
  // characters or a trimmed key would fill differently.
  const std::vector<std::string> plain = {"r" + std::string(254, 'x'), "w" + std::string(200, 'y')};
  struct Case {
    const char* Name;
    std::string Key;
  };
  const std::vector<Case> cases = {
      {"longer_than_255", longKey},
      {"blanks_around", "  key with blanks \t "},
      {"one_character", "Q"},
      {"control_and_high_bytes", "\x01\x7f\xe9k"},
  };
  for (const Case& c : cases) {
    for (const std::string marker : {";Global coded file", ";File code scheme 2009-08"}) {
      SCOPED_TRACE(std::string(c.Name) + " " + marker);
      // The marker chosen picks which helper codes the plain lines.
      const bool global = marker == ";Global coded file";
      RecordingLoadEvents events;
      const kvt23::LoadReport report =
          Load(c.Name,
               Lines(Concat({{marker, c.Key},
                             global ? GlobalCoded(c.Key, plain) : FileCoded(c.Key, plain)})),
               events);
      EXPECT_EQ(report.Result, LoadResult::Accepted);
      EXPECT_EQ(AllLines(List_), plain);
    }
  }
}

TEST_F(LoadQuestionFileTest, RefusesCodedFilesThatCannotBeDecoded) {
  const KeyArray keyArray = KeyArrayFor("k");
  // fine is a valid global-coded line; it shows the refusals come from the bad lines, not from
  // every coded line.
  const std::string fine = kvt23::ScrambleLine(keyArray, "rFine.");
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Problem;
  };
  const std::vector<Case> cases = {
      {"global_marker_on_last_line", Lines({"rA", "wB", ";Global coded file"}), "no key line"},
      {"file_code_marker_on_last_line_without_break", "rA\n;File code scheme 2009-08",
       "no key line"},
      {"empty_key_line", Lines({";Global coded file", "", fine}), "key line (line 2) is empty"},
      {"empty_key_line_below_comments",
       Lines({"; one", "; two", ";File code scheme 2009-08", "", "!abc"}),
       "key line (line 4) is empty"},
      {"global_line_of_256",
       Lines({"; about", ";Global coded file", "k", fine, "", std::string(256, 'a'), fine}),
       "coded line 6 is longer than 255"},
      {"global_line_of_5000", Lines({";Global coded file", "k", std::string(5000, 'a')}),
       "coded line 3 is longer than 255"},
      {"file_code_line_of_256_after_its_shift",
       Lines({";File code scheme 2009-08", "k", "!", "", "!" + std::string(256, 'a')}),
       "coded line 5 is longer than 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingLoadEvents events;
    const kvt23::LoadReport report = Load(c.Name, c.Bytes, events);
    EXPECT_EQ(report.Result, LoadResult::Refused);
    EXPECT_TRUE(Contains(report.Message, Path_)) << report.Message;
    EXPECT_TRUE(Contains(report.Message, c.Problem)) << report.Message;
    // Whatever the refusal leaves in the list, LastLine is its last index.
    EXPECT_EQ(report.LastLine, List_.Count() - 1);
  }
}

TEST_F(LoadQuestionFileTest, LinesOfTheLongestCodedLengthAreDecoded) {
  const std::string key = "boundary";
  const KeyArray keyArray = KeyArrayFor(key);
  const std::string right = "r" + std::string(254, 'R');
  const std::string wrong = "w" + std::string(254, 'W');
  for (const bool global : {true, false}) {
    SCOPED_TRACE(global ? "global" : "file code");
    std::vector<std::string> lines = {global ? ";Global coded file" : ";File code scheme 2009-08",
                                      key};
    for (const std::string& plain : {right, wrong}) {
      lines.push_back(global ? kvt23::ScrambleLine(keyArray, plain)
                             : kvt23::CodeFileSchemeLine(keyArray, plain, '('));
      // Plain lines of 255 characters code to 255 bytes globally and 256 with the shift. These are
      // the longest lengths accepted, one short of the refused cases above.
      ASSERT_EQ(lines.back().size(), global ? 255u : 256u);
    }
    RecordingLoadEvents events;
    const kvt23::LoadReport report = Load("longest.txt", Lines(lines), events);
    EXPECT_EQ(report.Result, LoadResult::Accepted);
    EXPECT_EQ(AllLines(List_), (std::vector<std::string>{right, wrong}));
  }
}

TEST_F(LoadQuestionFileTest, StopsWhereThePendingEventsSayTheProgramIsEnding) {
  const std::string key = "ending key";
  const std::vector<std::string> plain = {"rRight.", "", "wWrong."};
  const std::vector<std::string> coded = GlobalCoded(key, plain);
  const std::vector<std::string> file = Concat({{"; c", ";Global coded file", key}, coded});
  // Turns: 1-2 marker scan, 3-5 the coded lines, 6 after stripping.
  struct Case {
    const char* Name;
    int StopAt;
    LoadResult Result;
    std::vector<std::string> Lines;
    std::int64_t LastLine;
    std::size_t Notices;
  };
  // Ending at turn 1 or 2 leaves all six loaded lines, so LastLine is 5 and there is no notice. By
  // turn 3 the key line is gone, the notice is shown and the first line is decoded. Turn 4 drops
  // the line that decoded into nothing. Only turn 6 has stripped the marker and comment.
  const std::vector<Case> cases = {
      {"during_the_scan", 1, LoadResult::Ended, file, 5, 0},
      {"right_after_the_marker", 2, LoadResult::Ended, file, 5, 0},
      {"after_the_first_coded_line",
       3,
       LoadResult::Ended,
       {"; c", ";Global coded file", plain[0], coded[1], coded[2]},
       4,
       1},
      {"after_a_line_that_decodes_into_nothing",
       4,
       LoadResult::Ended,
       {"; c", ";Global coded file", plain[0], coded[2]},
       3,
       1},
      {"after_the_last_coded_line",
       5,
       LoadResult::Ended,
       {"; c", ";Global coded file", plain[0], plain[2]},
       3,
       1},
      {"after_stripping", 6, LoadResult::Ended, {plain[0], plain[2]}, 1, 1},
      {"never", 0, LoadResult::Accepted, {plain[0], plain[2]}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingLoadEvents events(c.StopAt);
    const kvt23::LoadReport report = Load(c.Name, Lines(file), events);
    EXPECT_EQ(report.Result, c.Result);
    // The load stops exactly at StopAt; a full run takes six turns.
    EXPECT_EQ(events.Turns, c.StopAt == 0 ? 6 : c.StopAt);
    EXPECT_EQ(AllLines(List_), c.Lines);
    EXPECT_EQ(report.LastLine, c.LastLine);
    EXPECT_EQ(events.Notices.size(), c.Notices);
  }
}

TEST_F(LoadQuestionFileTest, UnreadableFileFailsWithTheListsMessage) {
  RecordingLoadEvents events;
  const std::string missing = (Dir_.Path() / "missing.txt").string();
  // LoadQuestionFile is called directly because no file should be written. It fails before any
  // turn, passes on the list's open message, and the placeholders stay.
  const kvt23::LoadReport report = kvt23::LoadQuestionFile(List_, missing, events);
  EXPECT_EQ(report.Result, LoadResult::LoadFailed);
  EXPECT_EQ(report.Message, "Cannot open file " + missing);
  EXPECT_EQ(events.Turns, 0);
  EXPECT_EQ(List_.Count(), 4);
}

TEST(DecodeQuestionFile, UnusableScrambleLettersEndTheProgramBeforeAnyNotice) {
  PhraseList list;
  list.SetText(Lines({";Global coded file", "key", "coded"}));
  RecordingLoadEvents events;
  const kvt23::DecodeReport report =
      kvt23::DecodeQuestionFile(list, CodingScheme::Global, 1, events, "ABB");
  EXPECT_EQ(report.Result, LoadResult::Ended);
  EXPECT_EQ(events.EndMessages,
            std::vector<std::string>{"Scramble spec needs change... a letter repeats."});
  EXPECT_TRUE(events.Notices.empty());
  // The key line is already gone while the marker and coded line remain, so the key line is
  // removed before the spec is checked.
  EXPECT_EQ(AllLines(list), (std::vector<std::string>{";Global coded file", "coded"}));
}

TEST(HasRightAndWrong, LooksAtTheFirst26LinesUpToTheLastLine) {
  PhraseList list;
  list.SetText(Lines({"rA", "xB", "wC"}));
  PhraseList late;
  late.SetText(Lines(Concat({std::vector<std::string>(25, "r"), {"w", "w"}})));
  PhraseList tooLate;
  tooLate.SetText(Lines(Concat({std::vector<std::string>(26, "r"), {"w"}})));
  PhraseList empty;
  empty.SetText("");
  struct Case {
    const char* Name;
    const PhraseList& List;
    std::int64_t LastLine;
    bool Expected;
  };
  // "xB" carries neither mark, so cutting LastLine to 1 hides the wrong line at index 2. In late
  // the wrong line is at index 25, the 26th line, and is found. In tooLate it is at index 26 and
  // is missed even though LastLine reaches it. An empty list with LastLine -1 has neither mark.
  const std::vector<Case> cases = {
      {"both_within_last_line", list, 2, true}, {"wrong_beyond_last_line", list, 1, false},
      {"wrong_as_26th_line", late, 26, true},   {"wrong_as_27th_line", tooLate, 26, false},
      {"empty_list", empty, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(kvt23::HasRightAndWrong(c.List, c.LastLine), c.Expected);
  }
}
