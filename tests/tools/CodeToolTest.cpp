// kvt23-code run as a program: refusals, where it writes, and the round trip
// through kvt23-check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "TestFiles.h"
#include "ToolRun.h"
#include "kvt23/Version.h"

using namespace kvt23::testing;

namespace {

// Six lines, three 'r' and three 'w', that the coder accepts; the tests use it as the plain file
// whose bytes must come through every run unchanged, and the tool's summary counts it as "the 6
// lines".
const std::string SoundSet = Lines({"rA|a", "rB", "rC", "wD|d", "wE|e", "wF|f"});

}  // namespace

// Each case gives the coder text or a key it must refuse. The run must exit 1, write every reason
// it found to standard error and end with "nothing written". It must print nothing to standard
// output and leave no file at the -o path. The first and last cases show that the coder goes on
// past the first fault and reports them all, and the last shows the key's reason coming before the
// line's.
TEST(CodeTool, RefusesWhatACodedFileCannotCarryAndWritesNothing) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string Key;
    std::string Err;  // "@" stands for the plain file's path
  };
  // Columns and positions count from 1. In "rT\tb" the tab is the third character, hence column 3;
  // in "; Unit 3: it" twelve characters come before the apostrophe, hence column 13. In the CRLF
  // case each "\r\n" ends one line, so the third line is numbered 3, and the five characters "r
  // caf" put the next one at column 6. The long line is 300 bytes against a limit of 255, and the
  // long key 256 characters against 255.
  const std::vector<Case> cases = {
      {"tab_and_long_line", Lines({"rA|a", "rT\tb", "wC|c", std::string(300, 'w')}), "key",
       "kvt23-code: @:2: cannot be coded: a tab at column 3 cannot go into a coded file, which "
       "holds only plain keyboard characters; type a space "
       "instead\n"
       "kvt23-code: @:4: cannot be coded: the line is 300 bytes long; a coded line holds at most "
       "255: shorten it\n"},
      {"byte_order_mark_named_as_such", "\xef\xbb\xbf" + SoundSet, "key",
       "kvt23-code: @:1: cannot be coded: it begins with a UTF-8 byte-order mark, which some "
       "editors put at the start of a file; save the file as UTF-8 without a byte-order mark\n"},
      {"utf8_after_crlf_lines", "; one\r\n; two\r\nr caf\xc3\xa9\r\n", "key",
       "kvt23-code: @:3: cannot be coded: \xc3\xa9 (U+00E9) at column 6 cannot go into a coded "
       "file, which holds only plain keyboard characters; "
       "type e instead\n"},
      {"curly_apostrophe_in_a_comment", "; Unit 3: it\xe2\x80\x99s\n" + SoundSet, "key",
       "kvt23-code: @:1: cannot be coded: \xe2\x80\x99 (U+2019) at column 13 cannot go into a "
       "coded file, which holds only "
       "plain keyboard characters; type a straight apostrophe (') instead\n"},
      {"empty_key", SoundSet, "", "kvt23-code: the key cannot be used: the key is empty\n"},
      {"key_too_long", SoundSet, std::string(256, 'k'),
       "kvt23-code: the key cannot be used: the key is 256 characters long; a key holds at most "
       "255 "
       "characters\n"},
      {"key_with_a_tab_and_a_bad_line", Lines({"rA", "w\x7f"}), "a\tb",
       "kvt23-code: the key cannot be used: in the key, a tab at position 2 cannot go into a coded "
       "file, which holds only "
       "plain keyboard characters; type a space instead\n"
       "kvt23-code: @:2: cannot be coded: the control character with code 127 at column 2 cannot "
       "go into a coded file, which holds only plain keyboard characters\n"},
  };
  // dir holds the plain files and the outputs that are checked; scratch is a second folder handed
  // to RunTool, apart from them.
  TempDir dir;
  TempDir scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string plain = dir.Write(c.Name, c.Text);
    // The output path is named after the case and sits beside the plain file; it must still not
    // exist when the run ends.
    const std::string out = (dir.Path() / (std::string(c.Name) + ".coded")).string();
    const ToolRun run =
        RunTool(CodeProgram, {"--scheme", "2009-08", "--key", c.Key, "-o", out, plain}, scratch);
    // Status 1 marks content that cannot be coded, against 2 for wrong arguments in
    // WrongArgumentsExitWithTwo.
    EXPECT_EQ(run.Status, 1);
    std::string err = c.Err;
    // The tool names the plain file by the path it was given, so each '@' is swapped for that path
    // before comparing.
    for (std::size_t at = err.find('@'); at != std::string::npos; at = err.find('@', at)) {
      err.replace(at, 1, plain);
    }
    // Every refusal ends with this one line, after all of its reasons.
    EXPECT_EQ(run.Err, err + "kvt23-code: nothing written\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// Four ways of naming the input as -o: the very string, a path with a "." step, a symbolic link
// and a hard link. A check on the path text alone would catch only the first, and the hard link
// has its own name and nothing to follow, so even a resolved path does not show it. Each run must
// exit 2 with the same message and leave the plain file's bytes as they were.
TEST(CodeTool, NeverOverwritesTheFileItCodes) {
  TempDir dir;
  TempDir scratch;
  const std::string plain = dir.Write("plain.txt", SoundSet);
  const std::filesystem::path symlink = dir.Path() / "symlink.txt";
  std::filesystem::create_symlink(plain, symlink);
  const std::filesystem::path hardLink = dir.Path() / "hardlink.txt";
  std::filesystem::create_hard_link(plain, hardLink);
  struct Case {
    const char* Name;
    std::string Out;
  };
  const std::vector<Case> cases = {
      {"same_path", plain},
      {"dot_in_path", (dir.Path() / "." / "plain.txt").string()},
      {"symbolic_link", symlink.string()},
      {"hard_link", hardLink.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ToolRun run =
        RunTool(CodeProgram, {"--scheme", "global", "--key", "k", "-o", c.Out, plain}, scratch);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err,
              "kvt23-code: -o " + c.Out +
                  " names the question file itself, which is never overwritten; give the coded "
                  "copy another name\n");
    EXPECT_EQ(ReadBytes(plain), SoundSet);
  }
}

// The same scheme and key must give the same bytes whether written to standard output or to -o.
// out starts with other contents, so the equality also shows that -o replaces an existing file
// whole. The second run gives the options in another order, which must not matter.
TEST(CodeTool, WritesToOutOrToStandardOutputTheSameBytes) {
  TempDir dir;
  TempDir scratch;
  const std::string plain = dir.Write("plain.txt", SoundSet);
  const std::string out = dir.Write("out.txt", "old contents, replaced\n");
  for (const char* scheme : {"global", "2009-08"}) {
    SCOPED_TRACE(scheme);
    // The key "K y" holds a space and must come out as the second line exactly as typed.
    const ToolRun toStdout =
        RunTool(CodeProgram, {"--scheme", scheme, "--key", "K y", plain}, scratch);
    EXPECT_EQ(toStdout.Status, 0);
    const std::string what = " (" + std::string(scheme) +
                             " scheme): the marker line, the key line and the 6 lines of " + plain +
                             ", coded\n";
    EXPECT_EQ(toStdout.Err, "kvt23-code: coded copy written to standard output" + what);
    const std::string marker =
        std::string(scheme) == "global" ? ";Global coded file\n" : ";File code scheme 2009-08\n";
    EXPECT_TRUE(toStdout.Out.starts_with(marker + "K y\n"));
    // One marker line, one key line and the six coded lines of SoundSet make 8 line breaks.
    EXPECT_EQ(std::count(toStdout.Out.begin(), toStdout.Out.end(), '\n'), 8);

    const ToolRun toFile =
        RunTool(CodeProgram, {"-o", out, "--key", "K y", "--scheme", scheme, plain}, scratch);
    EXPECT_EQ(toFile.Status, 0);
    EXPECT_EQ(toFile.Out, "");
    EXPECT_EQ(toFile.Err, "kvt23-code: coded copy written to " + out + what);
    EXPECT_EQ(ReadBytes(out), toStdout.Out);
    EXPECT_EQ(ReadBytes(plain), SoundSet);
  }
}

// Whatever the line breaks of the plain file, the drill deals from the coded
// file exactly what it deals from the plain one.
TEST(CodeTool, CodedFilesDealTheSameListAsTheirPlainFile) {
  // Line breaks mix "\r\n", a lone "\r" and "\n", with blank, blank-looking and indented comment
  // lines among them. The last line is 'r' plus 254 '~', 255 bytes, the most a coded line holds
  // according to the refusal cases.
  const std::string plain =
      "; A set\r\nrOne.|because\r\n\r\n  ; indented comment\rwTwo.|why\rrThree\n"
      "   \nwFour|x\r\nrFive.\nwSix.|y\n" +
      std::string(1, 'r') + std::string(254, '~') + "\n";
  TempDir dir;
  TempDir scratch;
  const std::string plainPath = dir.Write("plain.txt", plain);
  // The checker's listing of the plain file is what each coded copy must reproduce, so the test
  // stops if that listing fails.
  const ToolRun plainList = RunTool(CheckProgram, {"--print", plainPath}, scratch);
  ASSERT_EQ(plainList.Status, 0) << plainList.Err;
  for (const char* scheme : {"global", "2009-08"}) {
    SCOPED_TRACE(scheme);
    const std::string codedPath = (dir.Path() / (std::string(scheme) + ".txt")).string();
    const ToolRun coded = RunTool(
        CodeProgram, {"--scheme", scheme, "--key", "  spaced key ~", "-o", codedPath, plainPath},
        scratch);
    ASSERT_EQ(coded.Status, 0) << coded.Err;
    // Whatever breaks the plain file used, the coded copy ends its lines with '\n' only.
    EXPECT_EQ(ReadBytes(codedPath).find('\r'), std::string::npos);
    const ToolRun codedList = RunTool(CheckProgram, {"--print", codedPath}, scratch);
    EXPECT_EQ(codedList.Status, 0);
    EXPECT_EQ(codedList.Out, plainList.Out);
  }
}

TEST(CodeTool, WarnsWhenTheFileLooksCodedAlready) {
  TempDir dir;
  TempDir scratch;
  const std::string plain = dir.Write("plain.txt", SoundSet);
  const std::string once = (dir.Path() / "once.txt").string();
  ASSERT_EQ(
      RunTool(CodeProgram, {"--scheme", "global", "--key", "k", "-o", once, plain}, scratch).Status,
      0);
  const ToolRun twice = RunTool(CodeProgram, {"--scheme", "global", "--key", "k", once}, scratch);
  EXPECT_EQ(twice.Status, 0);
  EXPECT_EQ(twice.Err, "kvt23-code: " + once +
                           ":1: warning: this line begins with a coding marker; is the file coded "
                           "already? If it is, code the plain set instead; if not, reword this "
                           "line, which the drill would take for a marker\n"
                           "kvt23-code: coded copy written to standard output (global scheme): "
                           "the marker line, the key line and the 8 lines of " +
                           once + ", coded\n");
}

// A key with '_' codes, but leaves part of each line plain: the copy is
// written with a warning.
TEST(CodeTool, WarnsOfAKeyThatLeavesLinesUncoded) {
  // The warning stands before the summary line, and the copy goes to standard output either way.
  // "Light_house" and "_" both hold '_'; "Lighthouse" does not.
  TempDir dir;
  TempDir scratch;
  const std::string plain = dir.Write("plain.txt", SoundSet);
  const std::string written =
      "kvt23-code: coded copy written to standard output (2009-08 "
      "scheme): the marker line, the key line and the 6 lines of " +
      plain + ", coded\n";
  const std::string warning =
      "kvt23-code: warning: the key holds '_', which leaves part of each line uncoded; choose a "
      "key without it\n";
  struct Case {
    const char* Key;
    bool Warned;
  };
  for (const Case& c : {Case{"Light_house", true}, Case{"_", true}, Case{"Lighthouse", false}}) {
    SCOPED_TRACE(c.Key);
    const ToolRun run =
        RunTool(CodeProgram, {"--scheme", "2009-08", "--key", c.Key, plain}, scratch);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, (c.Warned ? warning : "") + written);
    EXPECT_FALSE(run.Out.empty());
  }
}

// Each case checks only the first line of standard error. A repeated --key is reported while the
// options are read, before the absent --scheme and FILE; with nothing given, --scheme is reported
// first. A file that cannot be opened also exits 2, but without the usage lines.
TEST(CodeTool, WrongArgumentsExitWithTwo) {
  TempDir dir;
  TempDir scratch;
  const std::string plain = dir.Write("plain.txt", SoundSet);
  const std::string missing = (dir.Path() / "missing.txt").string();
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    std::string FirstErrLine;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, "kvt23-code: --scheme is missing"},
      {"no_key", {"--scheme", "global", plain}, "kvt23-code: --key is missing"},
      {"no_file", {"--scheme", "global", "--key", "k"}, "kvt23-code: FILE is missing"},
      {"unknown_scheme",
       {"--scheme", "2010", "--key", "k", plain},
       "kvt23-code: unknown scheme 2010 (global or 2009-08)"},
      {"key_without_value",
       {"--scheme", "global", plain, "--key"},
       "kvt23-code: --key needs a value"},
      {"key_twice", {"--key", "a", "--key", "b"}, "kvt23-code: --key given twice"},
      {"two_files",
       {"--scheme", "global", "--key", "k", plain, plain},
       "kvt23-code: only one FILE can be coded at a time"},
      {"unknown_option",
       {"--scheme", "global", "--key", "k", "-x", plain},
       "kvt23-code: unknown option -x"},
      {"missing_file",
       {"--scheme", "global", "--key", "k", missing},
       "kvt23-code: Cannot open file " + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ToolRun run = RunTool(CodeProgram, c.Args, scratch);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    // When standard error holds no '\n', find gives npos and substr takes the whole text.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), c.FirstErrLine);
    // Wrong arguments, not a file that cannot be read, get the usage and where
    // the options are told.
    EXPECT_EQ(run.Err.ends_with("FILE\nRun 'kvt23-code --help' for the options.\n"),
              c.FirstErrLine != "kvt23-code: Cannot open file " + missing)
        << run.Err;
  }
  // A key may begin with a dash: the word after --key is always the key.
  EXPECT_EQ(RunTool(CodeProgram, {"--scheme", "global", "--key", "-o", plain}, scratch).Status, 0);
  // "--" ends the options: what follows is the file, whatever it looks like.
  const ToolRun afterDashes =
      RunTool(CodeProgram, {"--scheme", "global", "--key", "k", "--", "--help"}, scratch);
  // "--help" after "--" is taken as the file name. No such file exists, so the run exits 2 with
  // that one line and no help or usage text.
  EXPECT_EQ(afterDashes.Status, 2);
  EXPECT_EQ(afterDashes.Out, "");
  EXPECT_EQ(afterDashes.Err, "kvt23-code: Cannot open file --help\n");
}

// --version prints only the program's name and ReleaseNumber, and VersionText must not appear in
// it. --help writes the usage to standard output and exits 0.
TEST(CodeTool, HelpAndVersion) {
  TempDir scratch;
  const ToolRun version = RunTool(CodeProgram, {"--version"}, scratch);
  EXPECT_EQ(version.Status, 0);
  // The release number, as the package and the manual pages give it.
  EXPECT_EQ(version.Out, std::string("kvt23-code ") + kvt23::ReleaseNumber + "\n");
  EXPECT_EQ(version.Out.find(kvt23::VersionText), std::string::npos);
  const ToolRun help = RunTool(CodeProgram, {"--help"}, scratch);
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(
      help.Out.starts_with("Usage: kvt23-code --scheme global|2009-08 --key KEY [-o OUT] FILE\n"));
}
