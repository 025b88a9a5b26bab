/*
 * Checks IsValidUtf8 against a table of named byte strings. ASCII with control bytes and
 * well-formed two- to four-byte sequences must pass. Lone continuation bytes, overlong forms,
 * surrogates, values past the highest scalar, bad lead bytes and cut or broken sequences must
 * fail. SCOPED_TRACE names the case that fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextEncoding.h"

using kvt23::IsValidUtf8;

TEST(Utf8, WellFormedSequencesOnly) {
  struct Case {
    const char* Name;
    std::string Text;
    bool Valid;
  };
  // Boundary cases sit beside their valid neighbours, such as the lowest three-byte scalar next to
  // the overlong form just below it.
  const std::vector<Case> cases = {
      {"empty", "", true},
      {"ascii_with_controls", std::string("a\0\x01\x7f", 4), true},
      {"two_bytes", "caf\xc3\xa9", true},
      {"three_bytes_euro", "\xe2\x82\xac", true},
      {"four_bytes", "\xf0\x9f\x98\x80", true},
      {"highest_scalar", "\xf4\x8f\xbf\xbf", true},
      {"windows_1252_e_acute", "caf\xe9", false},
      {"lone_continuation", "\x80", false},
      {"overlong_c0", "\xc0\x80", false},
      {"overlong_e0", "\xe0\x80\x80", false},
      {"overlong_e0_just_below_three_bytes", "\xe0\x9f\xbf", false},
      {"lowest_three_byte_scalar", "\xe0\xa0\x80", true},
      {"overlong_f0", "\xf0\x80\x80\x80", false},
      {"surrogate", "\xed\xa0\x80", false},
      {"above_10ffff", "\xf4\x90\x80\x80", false},
      {"lead_f5", "\xf5\x80\x80\x80", false},
      {"cut_at_end", "ab\xe2\x82", false},
      {"continuation_missing",
       "\xc3"
       "a",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsValidUtf8(c.Text), c.Valid);
  }
}
