/*
 * Tests the question-file coder against the drill's loader. Scheme names, key checks and line
 * checks must give exact refusal texts. Coded output must hold a marker line, the key line and one
 * coded line per plain line. Coding and then loading must give back the plain lines that loading
 * keeps. LiteralDecode restates the decoding arithmetic on its own, so DescrambleLine,
 * ApplyFirstCharShift and the kvt23-check tool can be compared with it on bytes the coder would
 * never write. Random tests use fixed seeds, so each run sees the same cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "CodeFile.h"
#include "LoadingSteps.h"
#include "LoadingSupport.h"
#include "TestFiles.h"
#include "ToolRun.h"

using namespace kvt23;
using namespace kvt23::testing;

namespace {

// The drill's decoding written out literally: drop the shift character and
// move the new first byte back by (shift - 32) places, wrapping below 32 by
// 95 and keeping 8 bits; then move byte i (from 1) back by key entry i with
// a remainder that keeps the dividend's sign.
std::string LiteralDecode(const KeyArray& key, std::string coded, bool shifted) {
  // Only the shifted scheme carries a leading shift character; an empty coded line has none to
  // drop and comes back empty.
  if (shifted) {
    if (coded.empty()) return coded;
    const int shift = static_cast<unsigned char>(coded[0]);
    coded.erase(0, 1);
    if (!coded.empty()) {
      // Worked: shift '!' (33) and first byte 'B' (66) give 66 - 33 + 32 = 65, 'A'. A single +95
      // can still leave a value below 32 or below zero: byte 0 under shift 255 gives -128, which
      // the mask turns into 128.
      int code = static_cast<unsigned char>(coded[0]) - shift + 32;
      if (code < 32) code += 95;
      coded[0] = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
    }
  }
  for (std::size_t i = 0; i < coded.size(); ++i) {
    const int c = static_cast<unsigned char>(coded[i]);
    // Byte i uses key entry i + 1, so entry 0 is never read and a 255-byte line reaches entry 255.
    // C++ % keeps the dividend's sign: byte 0 with entry 94 gives -31 % 95 = -31, then 1, not a
    // wrapped printable.
    const int code = ((c - 32) + 95 - key[i + 1]) % 95 + 32;
    coded[i] = static_cast<char>(static_cast<unsigned char>(code));
  }
  return coded;
}

}  // namespace

TEST(CodeFile, SchemeNamesAreExact) {
  // Names must match exactly: a change of case, a trailing space or an unpadded month all fail, as
  // the loop checks.
  EXPECT_EQ(SchemeFromName("global"), CodingScheme::Global);
  EXPECT_EQ(SchemeFromName("2009-08"), CodingScheme::FileCode200908);
  for (std::string_view name : {"Global", "2009-8", "", "none", "global "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SchemeFromName(name));
  }
}

TEST(CodeFile, RefusesKeysThatCannotBeAKeyLine) {
  struct Case {
    const char* Name;
    std::string Key;
    std::vector<std::string> Refusals;
  };
  // Several refusals for one key come in the order listed, length before characters.
  const std::vector<Case> cases = {
      {"empty", "", {"the key is empty"}},
      {"too_long",
       std::string(256, 'k'),
       {"the key is 256 characters long; a key holds at most 255 characters"}},
      {"tab_inside",
       "ab\tc",
       {"in the key, a tab at position 3 cannot go into a coded file, which holds only plain "
        "keyboard characters; type a space instead"}},
      {"delete_char",
       "\x7fkey",
       {"in the key, the control character with code 127 at position 1 cannot go into a coded "
        "file, which holds only plain keyboard characters"}},
      {"accented_letter",
       "k\xc3\xa9y",
       {"in the key, \xc3\xa9 (U+00E9) at position 2 cannot go into a coded file, which holds only "
        "plain keyboard characters; type e instead"}},
      {"long_and_unprintable",
       std::string(255, 'k') + "\n",
       {"the key is 256 bytes long; a key holds at most 255 bytes",
        "in the key, the control character with code 10 at position 256 cannot go into a coded "
        "file, which holds only "
        "plain keyboard characters"}},
      {"longest_printable", std::string(255, '~'), {}},
      {"one_space", " ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> refusals;
    for (const CodingRefusal& refusal : CheckKey(c.Key)) {
      EXPECT_EQ(refusal.Line, 0);
      refusals.push_back(refusal.Why);
    }
    EXPECT_EQ(refusals, c.Refusals);
  }
}

TEST(CodeFile, NamesEachLineThatCannotBeCoded) {
  // Each slip an author makes, and what the refusal says of it: the character
  // as typed, where it stands in characters, and what to type instead.
  struct Case {
    const char* Name;
    std::string Line;
    std::string Why;  // empty: the line can be coded
  };
  // Columns count characters, not bytes: in the dash case the first multi-byte character is
  // reported at column 2 and the dash is never reached, since CheckPlainLine returns at most one
  // refusal per line. A byte that is not valid UTF-8 is named by its byte code.
  const std::vector<Case> cases = {
      {"longest_line", std::string(255, 'b'), ""},
      {"too_long", std::string(256, 'a'),
       "the line is 256 bytes long; a coded line holds at most 255: shorten it"},
      {"too_long_past_the_cut", "r" + std::string(5000, 'a'),
       "the line is 5001 bytes long; a coded line holds at most 255: shorten it"},
      {"tab", "wTab\there",
       "a tab at column 5 cannot go into a coded file, which holds only plain keyboard characters; "
       "type a space instead"},
      {"curly_apostrophe", "rShe\xe2\x80\x99s here.",
       "\xe2\x80\x99 (U+2019) at column 5 cannot go into a coded file, which holds only plain "
       "keyboard characters; type a straight apostrophe (') instead"},
      {"curly_quotes", "w\xe2\x80\x9cHi\xe2\x80\x9d",
       "\xe2\x80\x9c (U+201C) at column 2 cannot go into a coded file, which holds only plain "
       "keyboard characters; type a straight double quote (\") instead"},
      {"dash_counted_in_characters", "r\xc3\xa9t\xc3\xa9 \xe2\x80\x94 summer",
       "\xc3\xa9 (U+00E9) at column 2 cannot go into a coded file, which holds only plain keyboard "
       "characters; type e instead"},
      {"ellipsis", "wWait\xe2\x80\xa6",
       "\xe2\x80\xa6 (U+2026) at column 6 cannot go into a coded file, which holds only plain "
       "keyboard characters; type three dots (...) instead"},
      {"no_plain_form",
       "rIt costs \xe2\x82\xac"
       "5.",
       "\xe2\x82\xac (U+20AC) at column 11 cannot go into a coded file, which holds only plain "
       "keyboard characters"},
      {"windows_1252_byte", "rIt\x92s",
       "\xe2\x80\x99 (byte code 146, read as Windows-1252, since the line is not UTF-8) at column "
       "4 cannot go into a coded file, which holds only plain keyboard characters; "
       "type a straight apostrophe (') instead"},
      {"nul", std::string("wNul\0", 5),
       "the control character with code 0 at column 5 cannot go into a coded file, which holds "
       "only plain keyboard characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<CodingRefusal> refusal = CheckPlainLine(c.Line, 6);
    EXPECT_EQ(refusal ? refusal->Why : "", c.Why);
    if (refusal) {
      EXPECT_EQ(refusal->Line, 7);
    }
  }
  // The whole list: the refusals in line order, an empty line coded as it is.
  const CodedFile coded =
      CodeQuestionList(ListOf(Lines({"rFine.|ok", std::string(256, 'a'), "", "wTab\there"})),
                       CodingScheme::FileCode200908, "key");
  EXPECT_TRUE(coded.Text.empty());
  ASSERT_EQ(coded.Refusals.size(), 2u);
  EXPECT_EQ(coded.Refusals[0].Line, 2);
  EXPECT_EQ(coded.Refusals[1].Line, 4);

  const CodedFile badKey =
      CodeQuestionList(ListOf(Lines({"rA", "w\tB"})), CodingScheme::Global, "");
  ASSERT_EQ(badKey.Refusals.size(), 2u);
  EXPECT_EQ(badKey.Refusals[0].Line, 0);
  EXPECT_EQ(badKey.Refusals[1].Line, 2);
}

TEST(CodeFile, WritesMarkerKeyAndOneLinePerPlainLineWithEmptyLinesEmpty) {
  const PhraseList plain = ListOf(Lines({"rOne", "", "wTwo|why", ""}));
  for (CodingScheme scheme : {CodingScheme::Global, CodingScheme::FileCode200908}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    const CodedFile coded = CodeQuestionList(plain, scheme, "The key");
    ASSERT_TRUE(coded.Refusals.empty());
    PhraseList written;
    written.SetText(coded.Text);
    const std::vector<std::string> lines = AllLines(written);
    ASSERT_EQ(lines.size(), 6u);
    // Layout: the scheme's marker line, the key as typed, then the coded lines in plain-line
    // order.
    EXPECT_EQ(lines[0], MarkerLineOf(scheme));
    EXPECT_EQ(lines[1], "The key");
    // The 2009-08 scheme puts one shift character before each non-empty coded line, so 'rOne'
    // becomes 5 bytes and 'wTwo|why' 9; empty lines get no shift and stay empty.
    const std::size_t shift = scheme == CodingScheme::FileCode200908 ? 1 : 0;
    EXPECT_EQ(lines[2].size(), 4 + shift);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].size(), 8 + shift);
    EXPECT_EQ(lines[5], "");
    // Every line ends in a bare line feed, the last one included.
    EXPECT_EQ(coded.Text.back(), '\n');
    EXPECT_EQ(coded.Text.find('\r'), std::string::npos);
  }
}

TEST(CodeFile, ShiftCharactersRunThroughThePrintableRing) {
  EXPECT_EQ(ShiftForLine(0), ' ');
  EXPECT_EQ(ShiftForLine(94), '~');
  EXPECT_EQ(ShiftForLine(95), ' ');
  EXPECT_EQ(ShiftForLine(96), '!');
}

// Coding any printable lines under any printable key and then loading the
// file as the drill does gives back exactly the lines that loading keeps.
TEST(CodeFile, LoadingACodedFileGivesBackExactlyThePlainLines) {
  std::mt19937 random(20090819);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto printable = [&](int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(uniform(32, 126));
    return text;
  };
  TempDir dir;
  for (int round = 0; round < 120; ++round) {
    const auto scheme = round % 2 == 0 ? CodingScheme::Global : CodingScheme::FileCode200908;
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> lines;
    // Zero lines is allowed, giving a file of only the marker and the key.
    const int lineCount = uniform(0, 40);
    for (int i = 0; i < lineCount; ++i) {
      // The extreme lengths and the lines that loading strips come often.
      switch (uniform(0, 6)) {
        case 0:
          lines.push_back("");
          break;
        case 1:
          // Leading spaces, sometimes followed by a semicolon, make lines that loading may drop;
          // IsCommentOrBlank below decides which ones are expected back.
          lines.push_back(std::string(static_cast<std::size_t>(uniform(1, 5)), ' ') +
                          (uniform(0, 1) == 0 ? ";" : "") + printable(uniform(0, 20)));
          break;
        case 2:
          lines.push_back(printable(255));
          break;
        case 3:
          lines.push_back(printable(1));
          break;
        default:
          lines.push_back(printable(uniform(0, 255)));
      }
    }
    // The key is never empty, since an empty key is refused; about a quarter of rounds use the
    // 255-character maximum.
    const std::string key = printable(uniform(0, 3) == 0 ? 255 : uniform(1, 255));

    const CodedFile coded = CodeQuestionList(ListOf(Lines(lines)), scheme, key);
    ASSERT_TRUE(coded.Refusals.empty());
    PhraseList loaded;
    CollectingLoadEvents events;
    const LoadReport report = LoadQuestionFile(loaded, dir.Write("coded.txt", coded.Text), events);
    // Either result passes as long as the lines arrive, but the detected scheme must match the one
    // used for coding.
    ASSERT_TRUE(report.Result == LoadResult::Accepted || report.Result == LoadResult::CheckFailed);
    EXPECT_EQ(report.Scheme, scheme);

    std::vector<std::string> kept;
    for (const std::string& line : lines) {
      if (!IsCommentOrBlank(line)) kept.push_back(line);
    }
    EXPECT_EQ(AllLines(loaded), kept);
  }
}

// A set far larger than one piece of output is written in pieces of bounded
// size that join into the file the drill decodes back into the plain lines.
TEST(CodeFile, ALargeSetIsWrittenInBoundedPiecesThatJoinIntoTheWholeFile) {
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    // i % 200 adds up to 199 x's, so every line stays under 255 bytes and none is a comment or
    // blank, which is why all 3000 must come back.
    lines.push_back((i % 2 == 0 ? "rRight phrase " : "wWrong phrase ") + std::to_string(i) + "|" +
                    std::string(static_cast<std::size_t>(i % 200), 'x'));
  }
  const PhraseList plain = ListOf(Lines(lines));
  TempDir dir;
  for (const CodingScheme scheme : {CodingScheme::Global, CodingScheme::FileCode200908}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    KeyArray keyArray{};
    // The key array is filled before WriteCodedFile uses it; the test requires a false result from
    // the fill.
    ASSERT_FALSE(FillCodingKey(keyArray, "a large key"));
    std::vector<std::size_t> pieces;
    std::string joined;
    // The callback receives the pieces in order; appending them must give a file the loader
    // accepts.
    WriteCodedFile(plain, scheme, "a large key", keyArray, [&](std::string_view piece) {
      pieces.push_back(piece.size());
      joined.append(piece);
    });
    EXPECT_GT(pieces.size(), 4u);
    // No piece may go over 64 KiB by more than 2 * 257 bytes, and more than four pieces show that
    // the output was really split.
    EXPECT_LE(*std::max_element(pieces.begin(), pieces.end()), 64u * 1024 + 2 * 257);
    PhraseList loaded;
    CollectingLoadEvents events;
    const LoadReport report = LoadQuestionFile(loaded, dir.Write("large.txt", joined), events);
    EXPECT_EQ(report.Result, LoadResult::Accepted);
    EXPECT_EQ(AllLines(loaded), lines);
  }
}

// Lines the tool never writes (any bytes, any shift character) still decode
// exactly as the drill's own arithmetic says.
TEST(CodeFile, DecodingArbitraryBytesFollowsTheLiteralArithmetic) {
  struct Anchor {
    const char* Name;
    unsigned char Coded;
    std::int32_t KeyEntry;
    unsigned char Decoded;
  };
  // Worked by hand: ((c - 32) + 95 - k) % 95 + 32, remainder with the dividend's sign.
  const std::vector<Anchor> anchors = {
      {"zero_entry_keeps_printable", 'A', 0, 'A'},
      {"nul_with_largest_entry_stays_low", 0, 94, 1},
      {"byte_255_wraps", 255, 0, 'A'},
      {"tilde_back_by_one", '~', 1, '}'},
      {"space_back_by_one_wraps_to_tilde", ' ', 1, '~'},
      {"tab_with_entry_94_gives_line_feed", 9, 94, 10},
  };
  for (const Anchor& a : anchors) {
    SCOPED_TRACE(a.Name);
    KeyArray key{};
    // With every entry set to the same value, the single byte's result depends only on that value,
    // whichever index it uses.
    key.fill(a.KeyEntry);
    const std::string decoded = DescrambleLine(key, std::string(1, static_cast<char>(a.Coded)));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(decoded[0]), a.Decoded);
  }

  std::mt19937 random(91908);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    KeyArray key{};
    for (auto& entry : key) entry = std::uniform_int_distribution<std::int32_t>(0, 94)(random);
    // Coded bytes span all 256 values, including control bytes and bytes above 126, which the
    // coder never writes.
    std::string coded(std::uniform_int_distribution<std::size_t>(0, 255)(random), '\0');
    for (char& c : coded) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));

    EXPECT_EQ(DescrambleLine(key, coded), LiteralDecode(key, coded, false));

    // The first byte of coded serves as the shift character and is removed, so the extra 'x' keeps
    // the decoded line as long as coded; the length returned by ApplyFirstCharShift trims the
    // buffer before the in-place descramble.
    std::string shifted = coded + "x";  // one longer: the shift character goes
    std::size_t length = ApplyFirstCharShift(shifted.data(), shifted.size());
    shifted.resize(length);
    DescrambleLine(key, shifted.data(), length);
    EXPECT_EQ(shifted, LiteralDecode(key, coded + "x", true));
  }
}

// kvt23-check shows what the drill decodes from coded lines of any bytes,
// also those kvt23-code would never write.
TEST(CodeFile, CheckerPrintsTheLiteralDecodingOfArbitraryCodedLines) {
  const std::string key = "Key of a hand-made file";
  const KeyArray keyArray = KeyArrayFor(key);
  std::mt19937 random(2009);
  // Line breaks are left out because they would split one coded line into two.
  const auto anyByteButABreak = [&] {
    for (;;) {
      const int c = std::uniform_int_distribution<int>(0, 255)(random);
      if (c != '\n' && c != '\r') return static_cast<char>(c);
    }
  };
  TempDir dir;
  TempDir scratch;
  for (const bool shifted : {false, true}) {
    SCOPED_TRACE(shifted ? "2009-08" : "global");
    std::string file =
        std::string(shifted ? FileCodeSchemeMarker : GlobalMarker) + "\n" + key + "\n";
    std::string expected;
    for (int line = 0; line < 200; ++line) {
      std::string coded(std::uniform_int_distribution<std::size_t>(0, 255)(random), '\0');
      for (char& c : coded) c = anyByteButABreak();
      file += coded + "\n";
      const std::string decoded = LiteralDecode(keyArray, coded, shifted);
      // The checker must skip decoded lines that are comments or blank, as loading does, and end
      // each printed line with a line feed.
      if (!IsCommentOrBlank(decoded)) expected += decoded + "\n";
    }
    const std::string path = dir.Write(shifted ? "shifted.txt" : "global.txt", file);
    const ToolRun run = RunTool(CheckProgram, {"--print", path}, scratch);
    // Requiring over 1000 bytes keeps the comparison from passing on two empty strings.
    EXPECT_GT(expected.size(), 1000u);
    EXPECT_EQ(run.Out, expected);
  }
}
