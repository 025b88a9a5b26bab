/*
 * Checks that ScreenText reads bytes that are valid UTF-8 as UTF-8 and any others, a cut-off
 * sequence included, as Windows-1252, keeping embedded NULs in place.
 */
#include <gtest/gtest.h>

#include "ScreenText.h"

TEST(ScreenText, ValidUtf8IsUtf8AndAnythingElseIsWindows1252) {
  struct Case {
    const char* Name;
    std::string Bytes;
    QString Shown;
  };
  // The "nul_kept" row builds its string with an explicit length of three, since a plain literal
  // would end at the NUL.
  const std::vector<Case> cases = {
      {"ascii", "plain", "plain"},
      {"utf8", "caf\xc3\xa9", QString::fromUtf8("caf\xc3\xa9")},
      {"latin1_e_acute", "caf\xe9", QString::fromUtf8("caf\xc3\xa9")},
      {"cp1252_quotes", "\x93quoted\x94", QString::fromUtf8("\xe2\x80\x9cquoted\xe2\x80\x9d")},
      {"cp1252_euro", "\x80 5", QString::fromUtf8("\xe2\x82\xac 5")},
      {"cut_utf8", "caf\xc3", QString::fromUtf8("caf\xc3\x83")},
      {"nul_kept", std::string("a\0b", 3), QString(QChar('a')) + QChar(0) + QChar('b')},
  };
  for (const Case& c : cases) {
    // Names the failing row in gtest's output.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ScreenText(c.Bytes), c.Shown);
  }
}
