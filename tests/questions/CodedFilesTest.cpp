/*
 * Checks the coding of question lines. FillKeyArray builds a KeyArray from a key's character codes
 * mod 95, then makes one exchange of entries for each run of three scramble letters;
 * SwapKeyEntries makes a single exchange. DescrambleLine moves each character back by its entry
 * within the 95 printables. ApplyFirstCharShift drops a leading shift character and moves the next
 * one back, and DecodeCodedLine does the steps of a scheme in one call. Round trips through
 * ScrambleLine and CodeFileSchemeLine check that each coding is undone exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "Authoring.h"
#include "CodedFiles.h"
#include "LoadingSupport.h"

using kvt23::ApplyFirstCharShift;
using kvt23::DescrambleLine;
using kvt23::FillKeyArray;
using kvt23::KeyArray;
using kvt23::ScrambleSpec;
using kvt23::SwapKeyEntries;
using kvt23::testing::KeyArrayFor;

namespace {

// Codes 32 to 126, the 95 characters that descrambling moves within.
std::string Printables() {
  std::string text;
  for (int c = 32; c <= 126; ++c) text += static_cast<char>(c);
  return text;
}

// A key whose character i has code i mod 95 places into the ring, so that entry
// i of a fresh key array is i for i = 0..94 and entry i is i - 95 after that.
std::string CountingKey() {
  std::string key;
  // Codes below 32 are raised by 95 to a printable with the same place mod 95; for example, i = 5
  // gives code 100.
  for (int i = 0; i < 95; ++i) key += static_cast<char>(i < 32 ? i + 95 : i);
  return key;
}

// What FillKeyArray makes of CountingKey with no scramble letters; the expected exchanges start
// from it.
KeyArray Counting() {
  KeyArray keyArray{};
  for (std::size_t i = 0; i < keyArray.size(); ++i) keyArray[i] = static_cast<std::int32_t>(i % 95);
  return keyArray;
}

KeyArray AllEntries(std::int32_t value) {
  KeyArray keyArray{};
  keyArray.fill(value);
  return keyArray;
}

// ApplyFirstCharShift changes the buffer in place and returns the new length; the resize drops the
// tail it freed.
std::string Shifted(std::string line) {
  line.resize(ApplyFirstCharShift(line.data(), line.size()));
  return line;
}

}  // namespace

TEST(FillKeyArray, EntryIIsTheCodeOfKeyCharacterIModNMod95) {
  struct Case {
    const char* Name;
    std::string Key;
    std::vector<std::pair<std::size_t, std::int32_t>> Entries;  // index, value
  };
  // Entry i takes key character i mod key length, its code mod 95. "ab" gives 97 mod 95 = 2 and 98
  // mod 95 = 3 in turn, '~' gives 31 and '_' gives 0, and bytes 255 and 128 give 65 and 33, so
  // high bytes are read unsigned.
  const std::vector<Case> cases = {
      {"one_character_fills_every_entry", "A", {{0, 65}, {1, 65}, {255, 65}}},
      {"two_characters_alternate", "ab", {{0, 2}, {1, 3}, {2, 2}, {255, 3}}},
      {"three_characters_cycle", "xyz", {{0, 25}, {1, 26}, {2, 27}, {3, 25}, {255, 25}}},
      {"codes_95_and_up_wrap", "~_ ", {{0, 31}, {1, 0}, {2, 32}}},
      {"nul_gives_zero", std::string("\0k", 2), {{0, 0}, {1, 12}, {254, 0}}},
      {"high_bytes_taken_unsigned", "\xff\x80", {{0, 65}, {1, 33}}},
      {"key_longer_than_the_array", std::string(256, 'a') + "zzz", {{0, 2}, {255, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting every entry at -1 shows that each one is written, since the 0..94 range check below
    // would catch any left over.
    KeyArray keyArray = AllEntries(-1);
    // FillKeyArray returns no message when it succeeds; empty scramble letters make no exchanges.
    ASSERT_FALSE(FillKeyArray(keyArray, c.Key, ""));
    for (const auto& [index, value] : c.Entries) {
      SCOPED_TRACE(index);
      EXPECT_EQ(keyArray[index], value);
    }
    for (std::int32_t entry : keyArray) {
      EXPECT_GE(entry, 0);
      EXPECT_LE(entry, 94);
    }
  }
}

TEST(FillKeyArray, CountingKeyGivesCountingEntries) {
  KeyArray keyArray{};
  ASSERT_FALSE(FillKeyArray(keyArray, CountingKey(), ""));
  EXPECT_EQ(keyArray, Counting());
}

TEST(FillKeyArray, RefusesUnusableScrambleLetters) {
  const std::string outside = "Scramble spec needs change... something outside A-Z present.";
  const std::string repeats = "Scramble spec needs change... a letter repeats.";
  struct Case {
    const char* Name;
    std::string Letters;
    std::optional<std::string> Failure;
  };
  // Letters must lie in A..Z and no letter may equal its neighbour, so "ABA" passes while "ABBA"
  // fails.
  const std::vector<Case> cases = {
      {"capitals_pass", "QWERTYZ", std::nullopt},
      {"letter_again_after_another_passes", "ABA", std::nullopt},
      {"empty_passes", "", std::nullopt},
      {"single_letter_passes", "Z", std::nullopt},
      {"lower_case_letter", "ABc", outside},
      {"digit", "A1B", outside},
      {"blank", "AB CD", outside},
      {"at_sign_below_A", "@AB", outside},
      {"bracket_above_Z", "AB[", outside},
      {"high_byte", "AB\xc1", outside},
      {"neighbours_equal_at_start", "AAB", repeats},
      {"neighbours_equal_at_end", "ABCC", repeats},
      {"neighbours_equal_in_the_middle", "ABBA", repeats},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyArray keyArray{};
    EXPECT_EQ(FillKeyArray(keyArray, "key", c.Letters), c.Failure);
  }
}

TEST(FillKeyArray, TheProgramsScrambleLettersAreUsable) {
  KeyArray keyArray{};
  EXPECT_FALSE(FillKeyArray(keyArray, "any key", ScrambleSpec()));
}

TEST(SwapKeyEntries, ExchangesEntryAWithEntryBTimesCMod11) {
  struct Case {
    const char* Name;
    char A, B, C;
    std::size_t P, Q;
  };
  // The exchanged entries are A's place and B's place times (C's place mod 11), with places
  // counted from A = 0. Z,Z,Z gives 25 and 25 * (25 mod 11) = 75, and B,Z,K reaches 25 * 10 = 250.
  const std::vector<Case> cases = {
      {"abc", 'A', 'B', 'C', 0, 2},
      {"zzz", 'Z', 'Z', 'Z', 25, 75},
      {"c_counts_mod_11", 'D', 'C', 'N', 3, 4},  // N = 13 places, 13 mod 11 = 2
      {"largest_reach", 'B', 'Z', 'K', 1, 250},
      {"b_is_a_gives_entry_0", 'C', 'A', 'Z', 2, 0},
      {"c_is_l_gives_entry_0", 'E', 'Q', 'L', 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyArray keyArray{};
    std::iota(keyArray.begin(), keyArray.end(), 1000);
    KeyArray expected = keyArray;
    std::swap(expected[c.P], expected[c.Q]);
    SwapKeyEntries(keyArray, c.A, c.B, c.C);
    EXPECT_EQ(keyArray, expected);
  }
}

TEST(SwapKeyEntries, TriplesLedByAWithCAtAOrLOrWChangeNothing) {
  // Each of these pairs entry 0 with entry 0: A has place 0, and a C of A, L or W has place 0, 11
  // or 22, each 0 mod 11.
  for (const char* triple : {"AQA", "AQL", "AZW", "AAA"}) {
    SCOPED_TRACE(triple);
    KeyArray keyArray{};
    std::iota(keyArray.begin(), keyArray.end(), 0);
    const KeyArray before = keyArray;
    SwapKeyEntries(keyArray, triple[0], triple[1], triple[2]);
    EXPECT_EQ(keyArray, before);
  }
}

TEST(FillKeyArray, MakesTheExchangesOfOverlappingLetterTriplesInOrder) {
  struct Case {
    const char* Name;
    std::string Letters;
    std::vector<std::pair<std::size_t, std::size_t>> Exchanges;  // made in this order
  };
  // Each run of three neighbouring letters makes one exchange, left to right. For ABCD, ABC swaps
  // 0 and 1*2 = 2, then BCD swaps 1 and 2*3 = 6.
  const std::vector<Case> cases = {
      {"two_letters_make_none", "AB", {}},
      {"three_letters_make_one", "ABC", {{0, 2}}},
      {"four_letters_make_two", "ABCD", {{0, 2}, {1, 6}}},
      // C,D,B -> (2, 3*1); D,B,C -> (3, 1*2): the second undoes the first.
      {"later_exchange_undoes_earlier", "CDBC", {{2, 3}, {3, 2}}},
      {"chained_through_one_entry", "ACBCB", {{0, 2}, {2, 2}, {1, 2}}},
      {"reach_beyond_94", "BZKA", {{1, 250}, {25, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    KeyArray expected = Counting();
    for (const auto& [p, q] : c.Exchanges) std::swap(expected[p], expected[q]);
    KeyArray keyArray{};
    ASSERT_FALSE(FillKeyArray(keyArray, CountingKey(), c.Letters));
    EXPECT_EQ(keyArray, expected);
  }
}

TEST(DescrambleLine, MovesCharacterIBackByEntryI) {
  KeyArray firstOnly{};
  firstOnly[1] = 5;
  KeyArray lastOnly{};
  lastOnly[255] = 1;
  KeyArray zeroUnused{};
  zeroUnused[0] = 50;
  const std::string longLine(255, 'B');
  struct Case {
    const char* Name;
    KeyArray Keys;
    std::string Coded;
    std::string Plain;
  };
  // Character j, counted from 0, moves back by entry j + 1, so entry 0 is unused. Results above
  // 126 come down by 95 until printable: 200 gives 105, 'i'. A result below 32 gets 95 added once,
  // so nul minus 94 becomes 1 and stays a control code, while 12 minus 94 gives 13.
  const std::vector<Case> cases = {
      {"all_zero_keeps_every_printable", AllEntries(0), Printables(), Printables()},
      {"one_moves_b_to_a", AllEntries(1), "BBB", "AAA"},
      {"one_moves_blank_round_to_tilde", AllEntries(1), " ", "~"},
      {"first_character_uses_entry_1", firstOnly, "FFF", "AFF"},
      {"entry_0_is_never_used", zeroUnused, "Hello", "Hello"},
      {"character_255_uses_entry_255", lastOnly, longLine, std::string(254, 'B') + "A"},
      {"code_127_comes_out_blank", AllEntries(0), "\x7f", " "},
      {"code_255_comes_out_printable", AllEntries(0), "\xff", "A"},
      {"code_200_comes_out_printable", AllEntries(0), "\xc8", "i"},
      {"control_code_can_come_out_printable", AllEntries(0), "\x0a", "i"},
      {"nul_stays_below_32", AllEntries(94), std::string(1, '\0'), "\x01"},
      {"code_30_stays_below_32", AllEntries(94), "\x1e", "\x1f"},
      {"code_31_reaches_blank", AllEntries(94), "\x1f", " "},
      {"can_give_carriage_return", AllEntries(94), "\x0c", "\r"},
      {"can_give_line_feed", AllEntries(94), "\x09", "\n"},
      {"empty_stays_empty", AllEntries(7), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DescrambleLine(c.Keys, c.Coded), c.Plain);
    std::string inPlace = c.Coded;
    // The in-place form on a buffer must give the same result as the form returning a new string.
    DescrambleLine(c.Keys, inPlace.data(), inPlace.size());
    EXPECT_EQ(inPlace, c.Plain);
  }
}

TEST(DescrambleLine, FirstCharacterFollowsTheKeysSecondCharacterBeforeExchanges) {
  KeyArray twoCharacters{};
  ASSERT_FALSE(FillKeyArray(twoCharacters, "!#", ""));  // entry 1 from '#', 35 places
  // Entry 2 wraps back to '!', 33. The first 'D' (68) thus gives 68 - 35 = 33, '!', and the second
  // gives 35, '#'.
  EXPECT_EQ(DescrambleLine(twoCharacters, "DD"), "!#");
  KeyArray oneCharacter{};
  ASSERT_FALSE(FillKeyArray(oneCharacter, "#", ""));
  EXPECT_EQ(DescrambleLine(oneCharacter, "D"), "!");
}

TEST(DescrambleLine, UndoesScrambleLineForEveryLengthAndKey) {
  const std::string printables = Printables();
  std::string plain;
  for (std::size_t i = 0; i < kvt23::MaxCodedLineLength; ++i) {
    // Steps of 37, which shares no factor with 95, make a line that cycles through all the
    // printables before repeating.
    plain += printables[(i * 37 + 11) % printables.size()];
  }
  for (const std::string& key : {std::string("a"), std::string("!#"), CountingKey(),
                                 std::string(300, '~') + "x", std::string("\x01\xfe\x80", 3)}) {
    SCOPED_TRACE(key);
    const KeyArray keyArray = KeyArrayFor(key);
    // Lengths 0, 17, 34 and so on up to the longest coded line, each scrambled line keeping its
    // length.
    for (std::size_t length = 0; length <= plain.size(); length += 17) {
      SCOPED_TRACE(length);
      const std::string line = plain.substr(0, length);
      const std::string coded = kvt23::ScrambleLine(keyArray, line);
      ASSERT_EQ(coded.size(), line.size());
      EXPECT_EQ(DescrambleLine(keyArray, coded), line);
    }
    EXPECT_EQ(DescrambleLine(keyArray, kvt23::ScrambleLine(keyArray, printables)), printables);
  }
}

TEST(ApplyFirstCharShift, DropsTheShiftCharacterAndMovesTheNextBack) {
  struct Case {
    const char* Name;
    std::string Coded;
    std::string Shifted;
  };
  // The first character s is removed and the next moves back by s - 32. A result below 32 gets 95
  // added once, results above 126 are not wrapped, and the value is kept as a byte. For "~ ": 32 -
  // 94 = -62, plus 95 is 33, '!'. Byte 255 before nul gives 0 - 223 + 95 = -128, which is 128 as a
  // byte.
  const std::vector<Case> cases = {
      {"empty_stays_empty", "", ""},
      {"only_the_shift_character_gives_empty", "!", ""},
      {"shift_33_moves_b_to_a", "!B", "A"},
      {"shift_33_moves_blank_round_to_tilde", "! ", "~"},
      {"only_the_first_character_moves", "!BBB", "ABB"},
      {"shift_32_moves_nothing", "  x", " x"},
      {"shift_126_wraps_blank_to_bang", "~ ", "!"},
      {"shift_126_moves_tilde_to_blank", "~~", " "},
      {"above_126_moves_without_wrapping", "!\xc8", "\xc7"},
      {"negative_wraps_into_byte", "\xff" + std::string(1, '\0'), "\x80"},
      {"above_255_wraps_into_byte", std::string(1, '\0') + "\xff", "\x1f"},
      {"control_code_wraps_into_printables", "!\x05", "c"},
      {"control_code_can_stay_below_32", "\x82\x05", "\x02"},
      {"nul_shift_of_line_feed", std::string(1, '\0') + "\n", "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Shifted(c.Coded), c.Shifted);
  }
}

TEST(ApplyFirstCharShift, WithDescrambleLineUndoesCodeFileSchemeLine) {
  const KeyArray keyArray = KeyArrayFor("2009 key for the file code scheme");
  for (const std::string& plain :
       {std::string(""), std::string("r"), std::string("wThe dog wagged it's tail.|Possessive."),
        Printables(), std::string(255, '~')}) {
    // Every printable shift character is tried; the coded line is one character longer, and the
    // shift character comes first.
    for (int shift = 32; shift <= 126; ++shift) {
      SCOPED_TRACE(plain + " / shift " + std::to_string(shift));
      const std::string coded =
          kvt23::CodeFileSchemeLine(keyArray, plain, static_cast<char>(shift));
      ASSERT_EQ(coded.size(), plain.size() + 1);
      EXPECT_EQ(DescrambleLine(keyArray, Shifted(coded)), plain);
    }
  }
}

TEST(DecodeCodedLine, DoesTheShiftAndDescramblingOfItsSchemeInOnePass) {
  // With the counting key array the i-th character moves back i places; the 2009-08
  // shift character first moves the next character back by its own place.
  const KeyArray keyArray = Counting();
  struct Row {
    const char* Name;
    kvt23::CodingScheme Scheme;
    std::string Coded;
    std::string Decoded;
  };
  // For "!BDF" the shift of 1 turns B into A, then descrambling moves A, D and F back 1, 2 and 3
  // to '@', 'B' and 'C'. In the next row the shift of 2 takes the blank to 30, raised by 95 to
  // '}', before '}' and 'A' move back 1 and 2.
  const std::vector<Row> rows = {
      {"global", kvt23::CodingScheme::Global, "BDF", "ABC"},
      {"global_wraps_below_the_space", kvt23::CodingScheme::Global, "  ", "~}"},
      {"global_high_byte", kvt23::CodingScheme::Global, "\xc8", "h"},
      {"global_empty", kvt23::CodingScheme::Global, "", ""},
      {"file_code_shift_then_descramble", kvt23::CodingScheme::FileCode200908, "!BDF", "@BC"},
      {"file_code_shift_wraps", kvt23::CodingScheme::FileCode200908, "\" A", "|?"},
      {"file_code_shift_alone", kvt23::CodingScheme::FileCode200908, "!", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    std::string line = row.Coded;
    // DecodeCodedLine works in place and returns the length left, one less when the scheme drops a
    // shift character.
    line.resize(kvt23::DecodeCodedLine(keyArray, row.Scheme, line.data(), line.size()));
    EXPECT_EQ(line, row.Decoded);
  }
}
