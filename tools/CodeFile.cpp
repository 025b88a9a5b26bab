/*
 * Checks a plain question list and a key for anything a coded file cannot carry, then writes the
 * coded file: the marker line of the chosen scheme, the key line, and each plain line coded with a
 * key array filled from the key. CheckKey and CheckPlainLine find the refusals, and
 * FindCodingRefusals passes them to a callback one at a time. FillCodingKey must then succeed
 * before WriteCodedFile runs, because the writer assumes both steps have passed. CodeQuestionList
 * runs the steps in that order and gathers the results in memory. WriteCodedFile instead streams
 * its text in pieces of about 64 KiB, and FindMarkerLine reuses the loader's marker scan to spot a
 * list that is already coded.
 */
#include "CodeFile.h"

#include <algorithm>
#include <cstdio>

#include "Authoring.h"
#include "LoadingSteps.h"
#include "QuestionCheck.h"
#include "TextEncoding.h"
#include "cd66sau.h"

namespace kvt23 {

namespace {

// Why a character outside printable ASCII is refused, in a set writer's words.
constexpr std::string_view CannotBeCodedReason =
    "cannot go into a coded file, which holds only plain keyboard characters";

// What an author can type in place of a character that a coded file cannot
// hold; empty where nothing plain comes near it.
std::string_view PlainReplacement(char32_t c) {
  // Each group of cases shares one suggestion; a code point not listed here falls through to the
  // Latin-1 letter table below.
  switch (c) {
    case U'\t':
    case 0x00A0:
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x202F:
      return "a space";
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x00B4:
      return "a straight apostrophe (')";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
    case 0x00AB:
    case 0x00BB:
      return "a straight double quote (\")";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      return "a hyphen (-)";
    case 0x2026:
      return "three dots (...)";
    case 0x00D7:
      return "x";
    case 0x00C6:
      return "AE";
    case 0x00E6:
      return "ae";
    case 0x0152:
      return "OE";
    case 0x0153:
      return "oe";
    case 0x00DF:
      return "ss";
    case 0x0160:
      return "S";
    case 0x0161:
      return "s";
    case 0x017D:
      return "Z";
    case 0x017E:
      return "z";
    case 0x0178:
      return "Y";
    default:
      break;
  }
  // The accented letters of Latin-1, U+00C0 to U+00FF, without their accents.
  constexpr std::string_view Letters =
      "AAAAAA_CEEEEIIIIDNOOOOO_OUUUUY__aaaaaa_ceeeeiiiidnooooo_ouuuuy_y";
  static_assert(Letters.size() == 0x40);
  // c - 0x00C0 indexes the 64-entry table, and '_' marks a letter with no one-letter plain form,
  // which falls to the empty result; letters handled by the switch above never reach this table.
  if (c >= 0x00C0 && c <= 0x00FF && Letters[c - 0x00C0] != '_') {
    return Letters.substr(c - 0x00C0, 1);
  }
  // An empty view means there is nothing to suggest; FirstUnprintable tests for emptiness before
  // appending advice.
  return {};
}

// The first character of `text` that is not printable ASCII, as its author
// typed it, with where it stands (the `placeWord` and its number, counted in
// characters from 1) and what to type instead.
std::optional<std::string> FirstUnprintable(std::string_view text, std::string_view placeWord) {
  // The wording of CannotBeCodedReason assumes printable means codes 32 to 126; this assertion
  // keeps the two in step.
  static_assert(cd66sau::FirstPrintableCode == 32 && cd66sau::LastPrintableCode == 126,
                "the refusal names printable ASCII");
  // Every character before the first byte outside printable ASCII takes one byte.
  const auto at = std::find_if(text.begin(), text.end(), [](char byte) {
    return !cd66sau::IsPrintableCode(static_cast<unsigned char>(byte));
  });
  if (at == text.end()) return std::nullopt;
  // Every byte before `at` is printable ASCII and so counts as one character, which makes the byte
  // index plus one the 1-based character place; a bad byte at index 4 is reported at place 5.
  const auto i = static_cast<std::size_t>(at - text.begin());
  const std::size_t place = i + 1;
  // Validity is judged for the whole text, and it decides whether the character at i is read as a
  // UTF-8 sequence or as one Windows-1252 byte.
  const bool utf8 = IsValidUtf8(text);
  const TextCharacter c = CharacterAt(text, i, utf8);
  std::string why;
  if (c.CodePoint == U'\t') {
    why = "a tab";
  } else if (c.CodePoint < 32 || (c.CodePoint >= 127 && c.CodePoint < 160)) {
    // C0 and C1 control characters (below 32, and 127 to 159) cannot be shown, so they are named
    // by their number.
    why = "the control character with code " + std::to_string(c.CodePoint);
  } else {
    // Four bytes hold the longest UTF-8 encoding of a single code point.
    char buffer[4];
    why.append(AsUtf8(c.CodePoint, buffer)).append(" (");
    if (utf8) {
      char code[16];
      // %04X pads to at least four hex digits, so code point 233 becomes "U+00E9".
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.CodePoint));
      why += code;
    } else {
      // In text that is not UTF-8, the raw byte is quoted because the code point was taken from a
      // Windows-1252 reading of it.
      why += "byte code " + std::to_string(static_cast<unsigned char>(text[i])) +
             ", read as Windows-1252, since the line is not UTF-8";
    }
    why += ")";
  }
  why += " at " + std::string(placeWord) + " " + std::to_string(place) + " " +
         std::string(CannotBeCodedReason);
  if (const std::string_view plain = PlainReplacement(c.CodePoint); !plain.empty()) {
    why += "; type " + std::string(plain) + " instead";
  }
  return why;
}

}  // namespace

// Linear search over SchemeNames with an exact, case-sensitive comparison.
std::optional<CodingScheme> SchemeFromName(std::string_view name) {
  for (const NamedScheme& named : SchemeNames) {
    if (named.Name == name) return named.Scheme;
  }
  return std::nullopt;
}

std::string_view MarkerLineOf(CodingScheme scheme) {
  // Every scheme other than Global gets the FileCodeSchemeMarker line.
  return scheme == CodingScheme::Global ? GlobalMarker : FileCodeSchemeMarker;
}

// Cycles through the 95 printable codes from 32: index 0 gives ' ', index 94 gives '~', and index
// 95 wraps back to ' '.
char ShiftForLine(std::size_t index) { return static_cast<char>(32 + index % 95); }

// Keeps the literal "255" in the refusal texts below in step with the constant.
static_assert(MaxCodedLineLength == 255, "the refusals name the longest key and line");

std::vector<CodingRefusal> CheckKey(std::string_view key) {
  std::vector<CodingRefusal> refusals;
  if (key.empty()) refusals.push_back({0, "the key is empty"});
  // The length unit reads "characters" only when every byte is printable; otherwise the count is
  // in bytes, which differs from characters once a multibyte character is present.
  if (key.size() > MaxCodedLineLength) {
    // In a key of plain keyboard characters, a byte is a character.
    const std::string unit =
        std::all_of(
            key.begin(), key.end(),
            [](char byte) { return cd66sau::IsPrintableCode(static_cast<unsigned char>(byte)); })
            ? " characters"
            : " bytes";
    refusals.push_back({0, "the key is " + std::to_string(key.size()) + unit +
                               " long; a key holds at most 255" + unit});
  }
  if (auto where = FirstUnprintable(key, "position")) {
    refusals.push_back({0, "in the key, " + *where});
  }
  return refusals;
}

std::optional<CodingRefusal> CheckPlainLine(std::string_view line, std::int64_t index) {
  // Length is measured in bytes and checked first; a line that is too long gets only this refusal,
  // even if it also holds bad characters.
  if (line.size() > MaxCodedLineLength) {
    return CodingRefusal{index + 1, "the line is " + std::to_string(line.size()) +
                                        " bytes long; a coded line holds at most 255: shorten it"};
  }
  // The byte-order mark is tested before FirstUnprintable so that it gets its own advice rather
  // than a column-1 refusal.
  if (line.starts_with(Utf8ByteOrderMark)) {
    return CodingRefusal{index + 1, std::string(ByteOrderMarkAdvice)};
  }
  // index + 1 turns the 0-based list index into the 1-based line number that CodingRefusal holds.
  if (auto where = FirstUnprintable(line, "column")) return CodingRefusal{index + 1, *where};
  return std::nullopt;
}

std::uint64_t FindCodingRefusals(const PhraseList& plain, std::string_view key,
                                 const std::function<void(const CodingRefusal&)>& refuse) {
  std::uint64_t found = 0;
  for (const CodingRefusal& refusal : CheckKey(key)) {
    refuse(refusal);
    ++found;
  }
  // Every line is checked rather than stopping at the first refusal, so one pass reports them all.
  for (std::int64_t i = 0; i < plain.Count(); ++i) {
    if (auto refusal = CheckPlainLine(plain.GetUncut(i), i)) {
      refuse(*refusal);
      ++found;
    }
  }
  return found;
}

std::optional<CodingRefusal> FillCodingKey(KeyArray& keyArray, std::string_view key) {
  if (auto failure = FillKeyArray(keyArray, key, ScrambleSpec())) return CodingRefusal{0, *failure};
  return std::nullopt;
}

void WriteCodedFile(const PhraseList& plain, CodingScheme scheme, std::string_view key,
                    const KeyArray& keyArray, const std::function<void(std::string_view)>& write) {
  constexpr std::size_t Piece = 64 * 1024;
  std::string text;
  // The writer flushes only after the size has reached Piece, so the reserve adds room above it
  // for two lines of MaxCodedLineLength, each with two more bytes.
  text.reserve(Piece + 2 * (MaxCodedLineLength + 2));
  text.append(MarkerLineOf(scheme)).append("\n");
  text.append(key).append("\n");
  for (std::int64_t i = 0; i < plain.Count(); ++i) {
    const std::string_view line = plain.Get(i);
    // An empty plain line is written as a bare LF, with no coded text.
    if (!line.empty()) {
      // The shift comes from the plain index i, empty lines included, so a line's shift depends
      // only on its position in the list.
      text += scheme == CodingScheme::FileCode200908
                  ? CodeFileSchemeLine(keyArray, line, ShiftForLine(static_cast<std::size_t>(i)))
                  : ScrambleLine(keyArray, line);
    }
    text += '\n';
    if (text.size() >= Piece) {
      write(text);
      text.clear();
    }
  }
  // The last write always happens, so `write` may receive an empty piece when the final flush left
  // nothing behind.
  write(text);
}

CodedFile CodeQuestionList(const PhraseList& plain, CodingScheme scheme, std::string_view key) {
  CodedFile coded;
  FindCodingRefusals(plain, key,
                     [&coded](const CodingRefusal& refusal) { coded.Refusals.push_back(refusal); });
  // Any refusal stops the work before the key array is filled, so Text stays empty.
  if (!coded.Refusals.empty()) return coded;
  KeyArray keyArray{};
  if (auto failure = FillCodingKey(keyArray, key)) {
    coded.Refusals.push_back(*failure);
    return coded;
  }
  WriteCodedFile(plain, scheme, key, keyArray,
                 [&coded](std::string_view piece) { coded.Text.append(piece); });
  return coded;
}

std::optional<std::int64_t> FindMarkerLine(const PhraseList& plain) {
  CollectingLoadEvents events;
  // All lines are scanned; the events the scan collects are not used here.
  const MarkerScan scan = FindCodingMarker(plain, plain.Count(), events);
  // A scan that reports no scheme found no marker.
  if (scan.Scheme == CodingScheme::None) return std::nullopt;
  return scan.KeyLine - 1;
}

}  // namespace kvt23
