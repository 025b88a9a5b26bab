// Question files from anywhere: each one loads soundly or is refused with its
// message, what loads can be played in both modes, and the window goes on
// working afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <fstream>

#include "CodedTestFiles.h"
#include "MessageTexts.h"
#include "ShownText.h"
#include "WindowFixture.h"

using kvt23::testing::CodedQuestionFile;
using kvt23::testing::Lines;
using namespace std::string_literals;

namespace {

// Dealt: a problem is on show at once. ClickWrongOnly: loaded, but too few wrong
// phrases for the first round's mode, which says so in one box.
enum class Expect { Dealt, ClickWrongOnly, CheckFailed, Gone, Error, Refused };

// One row of the case table. Name goes to SCOPED_TRACE, and MakePath builds the file inside the
// test's temp dir and returns the path to load. MessagePart is read only for Error and Refused
// outcomes; every other row passes an empty string.
struct Hostile {
  const char* Name;
  std::function<std::string(const kvt23::testing::TempDir&)> MakePath;
  Expect Outcome;
  std::string MessagePart;  // for Error and Refused
};

// Hands back the path that dir.Write returns, so each case lambda can return this call directly.
std::string Write(const kvt23::testing::TempDir& dir, const std::string& name,
                  std::string_view bytes) {
  return dir.Write(name, bytes);
}

// Three right and three wrong lines, one with an explanation after the bar. The two_wrong_lines
// case, with one wrong line fewer, draws the "fewer than three wrong phrases" box, so this count
// is what lets both modes deal.
const std::vector<std::string> Playable = {"rR1", "wW1|why", "rR2", "wW2", "rR3", "wW3"};

}  // namespace

class HostileInputTest : public WindowTest {
 protected:
  // Plays a wrong and a right click in each mode that can deal, checking the figures.
  void PlayBothModes() {
    // ClickWrong comes first, so a set that can serve only the right mode still gets its box
    // checked before ClickRight deals.
    for (QAction* mode : {Ui().ClickWrong1, Ui().ClickRight1}) {
      Platform.Messages.clear();
      mode->trigger();
      // A zero first mark means no problem was dealt. The rest of this file reads it the same way:
      // Dealt cases expect non-zero, Error and Refused cases expect zero.
      if (Window->OptionMarks()[0] == 0) {
        ASSERT_EQ(Platform.Messages.size(), 1u);  // the set cannot serve this mode, and says so
        continue;
      }
      const char target = Window->CurrentMode().TargetMark;
      const kvt23::Score before = Window->CurrentScore();
      // One click on the button of an option with the other mark, then one on the target's phrase
      // label. That costs two clicks and finishes one problem, so the verdict left on show is the
      // right click's "Yes!".
      QTest::mouseClick(Button(OptionWithMark(Window->CurrentMode().OtherMark)), Qt::LeftButton);
      QTest::mouseClick(PhraseLabel(OptionWithMark(target)), Qt::LeftButton);
      EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed + 2);
      EXPECT_EQ(Window->CurrentScore().ProblemsDone, before.ProblemsDone + 1);
      EXPECT_EQ(Ui().laClUsed->text(), QString::number(before.ClicksUsed + 2));
      EXPECT_EQ(Ui().lRightWrong->text(), "Yes!");
    }
  }
};

TEST_F(HostileInputTest, EveryFileLoadsOrIsRefusedAndTheWindowGoesOn) {
  // Both expected texts are built once here; CheckFailed rows compare the last box against one,
  // and Dealt rows compare every box against the other.
  const QString checkFailed = ShownText(kvt23::texts::CheckFailedPieces);
  const QString globalNotice = ShownText(kvt23::texts::GlobalSchemeNoticePieces);
  const std::vector<Hostile> cases = {
      {"empty", [](auto& d) { return Write(d, "empty", ""); }, Expect::CheckFailed, ""},
      {"only_crs", [](auto& d) { return Write(d, "crs", std::string(1000, '\r')); },
       Expect::CheckFailed, ""},
      {"only_lfs", [](auto& d) { return Write(d, "lfs", std::string(1000, '\n')); },
       Expect::CheckFailed, ""},
      {"mixed_breaks",
       [](auto& d) { return Write(d, "mixed", "rR1\rwW1\n\rrR2\r\nwW2\n\nrR3\rwW3\r\rwW4"); },
       Expect::Dealt, ""},
      {"nul_bytes",
       [](auto& d) { return Write(d, "nul", "rR\0one\nwW\0a|w\0hy\nrR2\nwW2\nrR3\nwW3\n"s); },
       Expect::Dealt, ""},
      {"executable",
       [](auto& d) {
         // A copy of an executable gives real binary content that must fail the mark check rather
         // than crash the load.
         const std::string path = (d.Path() / "program").string();
         std::filesystem::copy_file("/usr/bin/true", path);
         return path;
       },
       Expect::CheckFailed, ""},
      {"windows_1252",
       [](auto& d) {
         return Write(d, "cp1252",
                      "r\x93Quoted\x94 caf\xe9\nw\xe9t\xe9|\x80\nrR2\nwW2\nrR3\nwW3\n");
       },
       Expect::Dealt, ""},
      {"invalid_utf8",
       [](auto& d) {
         return Write(d, "badutf8", "r\xc3\x28 x\nw\xf0\x28\x8c\xbc\nrR2\nwW2\nrR3\nwW3\n");
       },
       Expect::Dealt, ""},
      {"one_line_of_10_mb",
       [](auto& d) { return Write(d, "long", "r" + std::string(10'000'000, 'x') + "|w"); },
       Expect::CheckFailed, ""},
      {"million_short_lines",
       [](auto& d) {
         std::string text;
         // Even i writes "rR", odd i writes "wW", giving 500,000 lines of each mark.
         for (int i = 0; i < 1'000'000; ++i) text += i % 2 ? "wW\n" : "rR\n";
         return Write(d, "million", text);
       },
       Expect::Dealt, ""},
      {"bar_after_300",
       [](auto& d) {
         // A 300-byte phrase before the bar, followed by a playable set, so the file can still
         // deal.
         return Write(d, "bar", "r" + std::string(300, 'p') + "|far\n" + Lines(Playable));
       },
       Expect::Dealt, ""},
      {"one_mark_only",
       [](auto& d) {
         // Only right marks, so the check that wants both marks fails.
         return Write(d, "onemark", Lines({"rA", "rB", "rC", "rD"}));
       },
       Expect::CheckFailed, ""},
      {"two_wrong_lines",
       [](auto& d) {
         // Three rights and two wrongs load, but only the right mode can deal.
         return Write(d, "two", Lines({"rA", "wB", "rC", "wD", "rE"}));
       },
       Expect::ClickWrongOnly, ""},
      {"folder", [](auto& d) { return d.Path().string(); }, Expect::Gone, ""},
      {"named_pipe",
       [](auto& d) {
         // A pipe with no writer behind it; the window must report it as a file it cannot open.
         const std::string path = (d.Path() / "pipe").string();
         ::mkfifo(path.c_str(), 0600);
         return path;
       },
       Expect::Error, "Cannot open file "},
      {"dev_zero", [](auto&) { return std::string("/dev/zero"); }, Expect::Error,
       "Cannot open file /dev/zero"},
      {"beyond_capacity",
       [](auto& d) {
         const std::string path = Write(d, "huge", "");
         // Growing the empty file to one byte past PhraseList::Capacity gives an oversized file
         // without writing its contents.
         std::filesystem::resize_file(path, kvt23::PhraseList::Capacity + 1);
         return path;
       },
       Expect::Error, "Text exceeds memo capacity"},
      {"line_table_beyond_capacity",
       [](auto& d) { return Write(d, "crs64", std::string(64u << 20, '\r')); }, Expect::Error,
       "Text exceeds memo capacity"},
      {"coded_without_key_line",
       [](auto& d) { return Write(d, "nokey", "rA\nwB\n;Global coded file"); }, Expect::Refused,
       "no key line"},
      {"coded_empty_key_line",
       [](auto& d) { return Write(d, "emptykey", "rA\nwB\n;File code scheme 2009-08\n\nxyz\n"); },
       Expect::Refused, "key line (line 4) is empty"},
      {"coded_key_of_1000",
       [](auto& d) {
         // A 1000-byte key must still decode and deal.
         return Write(
             d, "bigkey",
             CodedQuestionFile(kvt23::CodingScheme::Global, std::string(1000, 'k'), Playable));
       },
       Expect::Dealt, ""},
      {"coded_line_of_1000",
       [](auto& d) {
         // One uncoded 1000-byte line is appended after the coded set; the refusal must name that
         // line.
         return Write(d, "bigline",
                      CodedQuestionFile(kvt23::CodingScheme::FileCode200908, "key", Playable) +
                          std::string(1000, 'c') + "\n");
       },
       Expect::Refused, "coded line 9 is longer than 255"},
      {"coded_high_bytes",
       [](auto& d) {
         // Raw high bytes after the coded set must not stop the deal.
         return Write(d, "highbytes",
                      CodedQuestionFile(kvt23::CodingScheme::Global, "key", Playable) +
                          "\x80\xff\xfe\n\xc3\xa9\n");
       },
       Expect::Dealt, ""},
  };
  // After every case this file is loaded into the same window to show that the window recovered.
  const QString good = Fixture("good.txt", Lines(Playable));
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh platform stops message and quit counts from the previous case carrying over.
    Platform = ScriptedPlatform{};
    Start();
    // Clearing here leaves only the boxes raised by this case's load.
    Platform.Messages.clear();
    StartRoundWith(QString::fromStdString(c.MakePath(Dir)));
    switch (c.Outcome) {
      case Expect::Dealt:
        EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
        EXPECT_NE(Window->OptionMarks()[0], 0);
        // A coded file of the global scheme brings its notice; nothing else has a box.
        for (const ShownMessage& message : Platform.Messages) {
          EXPECT_EQ(message.Text, globalNotice) << message.Text.toStdString();
        }
        PlayBothModes();
        break;
      case Expect::ClickWrongOnly:
        EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
        EXPECT_EQ(Window->OptionMarks()[0], 0);
        ASSERT_EQ(Platform.Messages.size(), 1u);
        EXPECT_TRUE(Platform.Messages[0].Text.contains("fewer than three wrong phrases"))
            << Platform.Messages[0].Text.toStdString();
        // PlayBothModes allows for the mode that cannot deal, so this set is played too.
        PlayBothModes();
        break;
      case Expect::CheckFailed:
        EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::CheckFailed);
        ASSERT_FALSE(Platform.Messages.empty());
        EXPECT_EQ(Platform.Messages.back().Text, checkFailed);
        break;
      case Expect::Gone:
        EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Missing);
        // A missing file raises two boxes, the same count as a file deleted after the dialog.
        EXPECT_EQ(Platform.Messages.size(), 2u);
        break;
      case Expect::Error:
      case Expect::Refused:
        // Error and Refused share one rule: exactly one box containing MessagePart, and no problem
        // left on show.
        ASSERT_EQ(Platform.Messages.size(), 1u);
        EXPECT_TRUE(Platform.Messages[0].Text.contains(QString::fromStdString(c.MessagePart)))
            << Platform.Messages[0].Text.toStdString();
        EXPECT_EQ(Window->OptionMarks()[0], 0);
        break;
    }
    // No hostile file may make the window ask to quit.
    EXPECT_EQ(Platform.QuitRequests, 0);
    // The window keeps working.
    Platform.Messages.clear();
    StartRoundWith(good);
    EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
    EXPECT_TRUE(Platform.Messages.empty());
    PlayBothModes();
  }
}

TEST_F(HostileInputTest, FileDeletedBetweenDialogAndLoadIsMissing) {
  Start();
  const QString path = Fixture("soon-gone.txt", Lines(Playable));
  // The hook runs once the dialog has answered, so the file vanishes between the choice and the
  // load.
  Platform.OnDialog = [&] { std::filesystem::remove(path.toStdString()); };
  Platform.Messages.clear();
  StartRoundWith(path);
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Missing);
  EXPECT_EQ(Platform.Messages.size(), 2u);
}

TEST_F(HostileInputTest, UnreadableFileIsACannotOpenError) {
  // Permission bits do not stop root from reading, so this check only means something in an
  // unprivileged run.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; the unprivileged run covers this";
  Start();
  const QString path = Fixture("secret.txt", Lines(Playable));
  std::filesystem::permissions(path.toStdString(), std::filesystem::perms::none);
  Platform.Messages.clear();
  StartRoundWith(path);
  ASSERT_EQ(Platform.Messages.size(), 1u);
  // The box text is the prefix followed by the exact chosen path.
  EXPECT_EQ(Platform.Messages[0].Text, "Cannot open file " + path);
}

TEST_F(HostileInputTest, ParametersOfFullLengthBlanksAndHighBytes) {
  const std::string folder = "QP:" + std::string(20, 'd') + " with blank";      // 35 bytes
  const std::string name = "QF:caf\xc3\xa9 \xe9t\xe9 " + std::string(30, 'n');  // cut to 35
  Create({folder, name, "QFD"});
  // The "QP:" prefix is stripped and a trailing backslash is added to the folder.
  EXPECT_EQ(Window->Settings().QuestionDir, std::string(20, 'd') + " with blank\\");
  // The parameter is kept to 35 bytes, so after the three-byte prefix 32 bytes of the name remain,
  // including the multi-byte characters.
  EXPECT_EQ(Window->Settings().QuestionFileName, name.substr(3, 32));
  Window->show();
  // Events are pumped after show so that start-up work posted to the event loop has run before the
  // boxes are counted.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(Platform.Messages.size(), 1u);  // the direct file is missing
  EXPECT_TRUE(Platform.Messages[0].Text.contains(
      QString::fromStdString(std::string(20, 'd') + " with blank/")));
  // When the direct file cannot be opened, the start-up ends with exactly one quit request.
  EXPECT_EQ(Platform.QuitRequests, 1);
}
