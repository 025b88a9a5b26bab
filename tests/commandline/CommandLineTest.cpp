/*
 * Checks how command-line entries become question-set settings and messages. ReadAndApply runs
 * kvt23::ReadCommandLine on default-constructed settings and gathers each centred message in
 * order. One table then states the folder, file name, direct flag and messages expected for each
 * argument list. Further tests call ReadClps directly for the seven-entry limit and the cut of
 * each entry, pin where an over-long entry is cut around multibyte UTF-8 characters when it is
 * quoted, and check FileSystemPath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

using kvt23::CentredMessage;
using kvt23::ClpState;
using kvt23::FileSystemPath;
using kvt23::QuestionSetSettings;
using kvt23::ReadClps;

namespace {

// What one read leaves behind: the settings and every message shown, in the order shown.
struct Applied {
  QuestionSetSettings Settings;
  std::vector<std::string> Messages;
};

Applied ReadAndApply(const std::vector<std::string>& arguments) {
  Applied result;
  // The lambda captures result by reference, so each message lands in result.Messages as the
  // reader shows it; of the returned state only Settings is kept.
  const CentredMessage show = [&](const std::string& text) { result.Messages.push_back(text); };
  result.Settings = kvt23::ReadCommandLine(arguments, QuestionSetSettings{}, show).Settings;
  return result;
}

// The exact text expected for an ignored entry; the tests compare whole strings, so this wording
// has to match the program's character for character.
std::string Unrecognised(const std::string& entry) {
  return "The command-line parameter \"" + entry +
         "\" is not recognised and is ignored. The parameters this program knows are QF:file, "
         "QP:folder, QFD and SIC.";
}

// Expected exactly once when more than seven entries are given, with its carriage returns kept as
// they are.
const std::string TooMany =
    "There seem to be too many clps. Some \rwill be ignored. Contact author if you think so "
    "\rmany are needed.";

}  // namespace

TEST(CommandLine, ParametersSetTheQuestionSetSettings) {
  struct Case {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Dir, File;
    bool Direct;
    std::vector<std::string> Messages;
  };
  const std::string dflt = "data\\";
  const std::string pad(29, 'x');  // with "caf" and a two-byte character, 35 bytes
  const std::string file = "Kvt23Q1d.TXT";
  // QF, QP and QFD match in either case, and anything after QFD still sets DirectFile. QP adds a
  // backslash unless one already ends the folder, so a folder ending in a slash still gets one.
  // SIC entries pass silently, while "QPX" and Qt's own options are reported. In "eight" the
  // eighth entry is dropped, so the file stays "7". In "cut_to_35" the 40-byte entry keeps 35
  // bytes: "QF:" and 32 letters. A first entry equal to the sentinel text leaves every entry
  // unread, so "x" is not reported.
  const std::vector<Case> cases = {
      {"none", {}, dflt, file, false, {}},
      {"qf", {"QF:Unit3.txt"}, dflt, "Unit3.txt", false, {}},
      {"qf_lower", {"qf:unit3.TXT"}, dflt, "unit3.TXT", false, {}},
      {"qp", {"QP:C:\\Drill\\Sets"}, "C:\\Drill\\Sets\\", file, false, {}},
      {"qp_trailing", {"QP:C:\\Drill\\Sets\\"}, "C:\\Drill\\Sets\\", file, false, {}},
      {"qp_slash", {"QP:sets/"}, "sets/\\", file, false, {}},
      {"qfd", {"QFD"}, dflt, file, true, {}},
      {"qfd_lower", {"qfd"}, dflt, file, true, {}},
      {"qfd_tail", {"QFD:x"}, dflt, file, true, {}},
      {"qf_empty", {"QF:"}, dflt, "", false, {}},
      {"qp_empty", {"QP:"}, "\\", file, false, {}},
      {"sic", {"SIC", "sic", "Sic-whatever"}, dflt, file, false, {}},
      {"unrecognised",
       {"Q", "-x", "QPX"},
       dflt,
       file,
       false,
       {Unrecognised("Q"), Unrecognised("-x"), Unrecognised("QPX")}},
      {"qt_options_are_ours",
       {"-reverse", "-platform", "x"},
       dflt,
       file,
       false,
       {Unrecognised("-reverse"), Unrecognised("-platform"), Unrecognised("x")}},
      {"later_wins", {"QF:a.txt", "QF:b.txt"}, dflt, "b.txt", false, {}},
      {"seven", {"QF:1", "QF:2", "QF:3", "QF:4", "QF:5", "QF:6", "QF:7"}, dflt, "7", false, {}},
      {"eight",
       {"QF:1", "QF:2", "QF:3", "QF:4", "QF:5", "QF:6", "QF:7", "QF:8"},
       dflt,
       "7",
       false,
       {TooMany}},
      {"cut_to_35", {"QF:" + std::string(37, 'n')}, dflt, std::string(32, 'n'), false, {}},
      {"sentinel_first", {"RoGuE for no clps found", "x"}, dflt, file, false, {}},
      {"high_bytes", {"QF:\xe9t\xc3\xa9.txt"}, dflt, "\xe9t\xc3\xa9.txt", false, {}},
      // An unrecognised entry cut inside a UTF-8 character is quoted without its broken tail.
      {"utf8_cut_in_a_character",
       {"caf\xc3\xa9" + pad + "\xc3\xa9tude"},
       dflt,
       file,
       false,
       {Unrecognised("caf\xc3\xa9" + pad)}},
      {"utf8_cut_between_characters",
       {"caf\xc3\xa9" + pad + "e\xc3\xa9"},
       dflt,
       file,
       false,
       {Unrecognised("caf\xc3\xa9" + pad + "e")}},
      {"windows_1252_cut_is_quoted_whole",
       {"caf\xe9" + pad + "x\xc3\xa9"},
       dflt,
       file,
       false,
       {Unrecognised("caf\xe9" + pad + "x\xc3")}},
      {"short_with_a_broken_tail", {"caf\xc3"}, dflt, file, false, {Unrecognised("caf\xc3")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Applied applied = ReadAndApply(c.Arguments);
    EXPECT_EQ(applied.Settings.QuestionDir, c.Dir);
    EXPECT_EQ(applied.Settings.QuestionFileName, c.File);
    EXPECT_EQ(applied.Settings.DirectFile, c.Direct);
    EXPECT_EQ(applied.Messages, c.Messages);
  }
}

TEST(CommandLine, AnEntryCutInsideACharacterIsQuotedWithoutIt) {
  // Every length of UTF-8 character, each lead byte at the edge of its range, cut after
  // each of its bytes but the last.
  const std::vector<std::string> characters = {"\xc2\xa0",     "\xdf\xbf",     "\xe0\xa4\x85",
                                               "\xe2\x82\xac", "\xef\xbf\xbd", "\xf0\x9f\x98\x80"};
  for (const std::string& character : characters) {
    for (std::size_t kept = 1; kept < character.size(); ++kept) {
      // The cut at MaxClpLength falls after the first kept bytes of the character. For example, a
      // three-byte character with kept 1 leaves only its lead byte inside the entry, so the quote
      // must end with before.
      const std::string before(kvt23::MaxClpLength - kept, 'x');
      SCOPED_TRACE(testing::Message()
                   << "lead byte " << static_cast<int>(static_cast<unsigned char>(character[0]))
                   << ", " << kept << " of its bytes before the cut");
      EXPECT_EQ(ReadAndApply({before + character + "tail"}).Messages,
                std::vector<std::string>{Unrecognised(before)});
    }
    // Here the character ends exactly at the cut, so it stays whole and is quoted with the entry.
    const std::string whole = std::string(kvt23::MaxClpLength - character.size(), 'x') + character;
    EXPECT_EQ(ReadAndApply({whole + "tail"}).Messages,
              std::vector<std::string>{Unrecognised(whole)});
  }
}

TEST(CommandLine, OnlyTheFirstSevenAreReadAndEachIsCut) {
  ClpState clps;
  std::vector<std::string> arguments;
  // Nine entries of 41 bytes each. Only the first seven are stored, each cut to 35 bytes, and the
  // too-many message is shown once.
  for (int i = 0; i < 9; ++i) arguments.push_back(std::to_string(i) + std::string(40, 'x'));
  int messages = 0;
  ReadClps(clps, arguments, [&](const std::string&) { ++messages; });
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(clps.ClpCount, 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(clps.ClpTable[i], arguments[i].substr(0, 35));
}

TEST(CommandLine, FileSystemPathTurnsBackslashesIntoSlashes) {
  // Only backslashes change; blanks and a trailing separator stay where they are.
  EXPECT_EQ(FileSystemPath("data\\Kvt23Q1d.TXT"), "data/Kvt23Q1d.TXT");
  EXPECT_EQ(FileSystemPath("a b\\c\\"), "a b/c/");
}
