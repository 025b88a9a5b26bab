/*
 * Drives the main window through starting rounds, with the WindowTest fixture's scripted platform
 * recording the dialogs, message boxes, help requests and quit requests. Each test calls Start,
 * StartRoundWith or StartDirect. It then checks the load outcome, the phrase list the window
 * keeps, the recorded messages and the option labels. Messages is cleared before the step under
 * test so that its count covers that step alone, and loops over cases assign a fresh
 * ScriptedPlatform first. The cases cover cancelled, accepted, rejected, missing, unreadable,
 * coded and refused files, sets that cannot serve a mode, loading that yields to events, and the
 * help viewer.
 */
#include <unistd.h>

#include <QImage>
#include <QPointer>

#include "CodedTestFiles.h"
#include "HelpViewer.h"
#include "MessageTexts.h"
#include "ShownText.h"
#include "WindowFixture.h"

using kvt23::testing::Lines;
namespace texts = kvt23::texts;

namespace {

// Four right and four wrong phrases: both modes can deal.
const std::string BothModes = Lines({"; a small set", "rR1|why r1", "wW1|why w1", "rR2", "wW2",
                                     "rR3|why r3", "wW3", "rR4", "wW4|why w4"});

}  // namespace

// With the scripted platform cancelling the open dialog, Start offers one dialog with the default
// folder, file name and filters. It shows the no-file message at the window's top left and leaves
// the startup placeholders and zero scores. The dialog's folder reads data/ with a forward slash.
TEST_F(WindowTest, CancelledDialogShowsItsMessageAndLeavesNoFile) {
  Start();
  ASSERT_EQ(Platform.DialogsShown.size(), 1u);
  const OpenDialogSettings& dialog = Platform.DialogsShown[0];
  EXPECT_EQ(dialog.Title, "Select a question set");
  EXPECT_EQ(dialog.FileName, "Kvt23Q1d.TXT");
  EXPECT_EQ(dialog.InitialFolder, "data/");
  EXPECT_EQ(dialog.Filters, (QStringList{"KVT23*.T* files (KVT23*.T*)", "Any file (*.*) (*)"}));
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text, ShownText(texts::NoFileChosenPieces));
  EXPECT_EQ(Platform.Messages[0].TopLeft, WindowPosition());
  EXPECT_EQ(Platform.Messages[0].Caption, Application.Title);
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Cancelled);
  EXPECT_EQ(Window->QuestionFilePath(), "");
  EXPECT_EQ(Ui().lRightWrong->text(), "Hi!");
  EXPECT_EQ(Ui().laPDone->text(), "0");
  EXPECT_EQ(Ui().laClUsed->text(), "0");
  EXPECT_EQ(Ui().laPerRt->text(), "- - -");
  EXPECT_EQ(Ui().lQ1->text(), "<Option 1>");
}

TEST_F(WindowTest, AcceptedFileDealsAProblemFromItsLines) {
  Start();
  const QString path = Fixture("set.txt", BothModes);
  StartRoundWith(path);
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
  EXPECT_EQ(Window->QuestionFilePath(), path.toStdString());
  // Eight phrase lines remain once the comment line is skipped, so the last 0-based index is 7.
  EXPECT_EQ(Window->LastLine(), 7);
  // The lines of BothModes once its comment is stripped: mark, phrase and explanation.
  struct Line {
    char Mark;
    const char* Phrase;
    const char* Explanation;
  };
  const char* const none = "<no explanation provided by author of question set>";
  const std::array<Line, 8> lines = {{{'r', "R1", "why r1"},
                                      {'w', "W1", "why w1"},
                                      {'r', "R2", none},
                                      {'w', "W2", none},
                                      {'r', "R3", "why r3"},
                                      {'w', "W3", none},
                                      {'r', "R4", none},
                                      {'w', "W4", "why w4"}}};
  int targets = 0;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    bool number = false;
    // Each debug label shows the index of the line dealt to its option; that index picks the
    // expected phrase, explanation and mark from the table.
    const int id = DebugLabel(k)->text().toInt(&number);
    ASSERT_TRUE(number && id >= 0 && id < 8) << DebugLabel(k)->text().toStdString();
    const Line& line = lines[static_cast<std::size_t>(id)];
    EXPECT_EQ(PhraseLabel(k)->text(), line.Phrase);
    // A line with no bar part gets the placeholder explanation, and every explanation starts
    // hidden.
    EXPECT_EQ(HelpLabel(k)->text(), line.Explanation);
    EXPECT_TRUE(HelpLabel(k)->isHidden());
    EXPECT_EQ(Window->OptionMarks()[static_cast<std::size_t>(k)],
              static_cast<unsigned char>(line.Mark));
    targets += line.Mark == 'r';
  }
  // In ClickRight, the startup mode, exactly one of the four dealt lines carries the mark r.
  EXPECT_EQ(targets, 1);
}

// After a wrong and then a right click, the clicks-used figure reads 2. A later Start round whose
// dialog is cancelled reports once and leaves the shown problem and the loaded list in place. It
// zeroes the score and offers the default file name again.
TEST_F(WindowTest, ALaterCancelKeepsTheProblemAndResetsTheScore) {
  Start();
  StartRoundWith(Fixture("set.txt", BothModes));
  QTest::mouseClick(Button(OptionWithMark('w')), Qt::LeftButton);
  QTest::mouseClick(Button(OptionWithMark('r')), Qt::LeftButton);
  ASSERT_EQ(Ui().laClUsed->text(), "2");
  const QString shown = Ui().lQ2->text();
  Platform.Messages.clear();
  Ui().Startround1->trigger();  // the dialog is cancelled
  EXPECT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Ui().lQ2->text(), shown);
  EXPECT_EQ(Ui().laClUsed->text(), "0");
  EXPECT_EQ(Window->LastLine(), 7);
  EXPECT_EQ(Platform.DialogsShown.back().FileName, "Kvt23Q1d.TXT");
}

// Each case starts from a fresh platform and window, so only the outcome box of its own load is
// counted. LastLine reads -1 when no phrase line was found, as for an empty file or one holding
// only comments and blanks. Otherwise it reads the index of the last phrase, e.g. 1 for the two
// upper-case lines, whose marks R and W the check rejects.
TEST_F(WindowTest, RejectedFilesShowTheirOutcomeMessages) {
  struct Case {
    const char* Name;
    std::string Bytes;
    QString Message;
    std::int64_t LastLine;
  };
  const std::vector<Case> cases = {
      {"empty_file", "", ShownText(texts::CheckFailedPieces), -1},
      {"only_comments", Lines({"; one", "  ; two", "   "}), ShownText(texts::CheckFailedPieces),
       -1},
      {"one_phrase", Lines({"rOnly"}), ShownText(texts::CheckFailedPieces), 0},
      {"upper_case_marks", Lines({"RRight", "WWrong"}), ShownText(texts::CheckFailedPieces), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Assigning a new ScriptedPlatform drops what the previous case recorded.
    Platform = ScriptedPlatform{};
    Start();
    // Drops the cancel message from Start, so only the load's own box is counted.
    Platform.Messages.clear();
    StartRoundWith(Fixture(c.Name, c.Bytes));
    EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::CheckFailed);
    EXPECT_EQ(Window->LastLine(), c.LastLine);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, c.Message);
    EXPECT_EQ(Platform.Messages[0].TopLeft, WindowPosition());
    EXPECT_EQ(Ui().lQ1->text(), "<Option 1>");  // no problem dealt
  }
}

// A second load from a path that does not exist reports Missing in two boxes, both at the window:
// first the opening two pieces of FileGonePieces, then the rest. The path becomes the question
// file, yet the eight lines loaded before stay, so LastLine is still 7.
TEST_F(WindowTest, FileGoneBeforeLoadingShowsTwoBoxesAndKeepsTheList) {
  Start();
  StartRoundWith(Fixture("set.txt", BothModes));
  Platform.Messages.clear();
  const std::string gone = (Dir.Path() / "gone.txt").string();
  StartRoundWith(QString::fromStdString(gone));
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Missing);
  EXPECT_EQ(Window->QuestionFilePath(), gone);
  EXPECT_EQ(Window->LastLine(), 7);
  ASSERT_EQ(Platform.Messages.size(), 2u);
  EXPECT_EQ(Platform.Messages[0].Text, ShownText(std::span(texts::FileGonePieces).first(2)));
  EXPECT_EQ(Platform.Messages[1].Text, ShownText(std::span(texts::FileGonePieces).subspan(2)));
  for (const ShownMessage& message : Platform.Messages)
    EXPECT_EQ(message.TopLeft, WindowPosition());
}

TEST_F(WindowTest, FailedLoadShowsTheErrorAndTheProgramGoesOn) {
  Start();
  StartRoundWith(Fixture("set.txt", BothModes));
  Platform.Messages.clear();
  const std::string pipe = (Dir.Path() / "pipe").string();
  // mkfifo makes a named pipe with owner read and write rights; the load is expected to report
  // that it cannot open that path.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  StartRoundWith(QString::fromStdString(pipe));
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text, QString::fromStdString("Cannot open file " + pipe));
  EXPECT_EQ(Platform.Messages[0].Caption, Application.Title);
  // The error box is centred rather than placed at the window. The earlier eight phrases stay and
  // no quit is requested, so a failed open does not end the program.
  EXPECT_FALSE(Platform.Messages[0].TopLeft);  // centred on the screen
  EXPECT_EQ(Window->Phrases().Count(), 8);
  EXPECT_EQ(Window->QuestionFilePath(), pipe);
  EXPECT_EQ(Platform.QuitRequests, 0);
  StartRoundWith(Fixture("again.txt", BothModes));  // and the window still works
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
}

TEST_F(WindowTest, CodedFilesShowTheNoticeOrTheirRefusal) {
  // CodedQuestionFile builds the coded body for the Global scheme from the pass key and six phrase
  // lines, with a plain comment line before it.
  const std::string coded =
      Lines({"; coded"}) +
      kvt23::testing::CodedQuestionFile(kvt23::CodingScheme::Global, "pass key",
                                        {"rR1", "wW1|why", "rR2", "wW2", "rR3", "wW3"});
  Start();
  Platform.Messages.clear();
  StartRoundWith(Fixture("coded.txt", coded));
  ASSERT_EQ(Platform.Messages.size(), 1u);
  // The Global scheme brings a centred notice. The decoded lines are kept as written, mark and bar
  // included, so index 1 is wW1|why.
  EXPECT_EQ(Platform.Messages[0].Text, ShownText(texts::GlobalSchemeNoticePieces));
  EXPECT_FALSE(Platform.Messages[0].TopLeft);  // centred
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
  EXPECT_EQ(Window->Phrases().Get(1), "wW1|why");

  Platform.Messages.clear();
  // The scheme marker stands after the phrases with no key line behind it, so the file is refused.
  // The message names the file and the cause and appears at the window.
  const QString noKey = Fixture("nokey.txt", Lines({"rR", "wW", ";File code scheme 2009-08"}));
  StartRoundWith(noKey);
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_TRUE(Platform.Messages[0].Text.contains(noKey));
  EXPECT_TRUE(Platform.Messages[0].Text.contains("no key line"));
  EXPECT_EQ(Platform.Messages[0].TopLeft, WindowPosition());
  EXPECT_EQ(Ui().lRightWrong->text(), "Hi!");
  // LastLine keeps pointing at the last line of the list the window holds, whatever its count.
  EXPECT_EQ(Window->LastLine(), Window->Phrases().Count() - 1);
}

TEST_F(WindowTest, DirectFileLoadsWithoutDialogAndKeepsTheListForLaterRounds) {
  const std::string path = Dir.Write("direct.txt", BothModes);
  StartDirect(Dir.Path().string() + "\\", "direct.txt");
  EXPECT_TRUE(Platform.DialogsShown.empty());
  EXPECT_EQ(Window->QuestionFilePath(), Dir.Path().string() + "/direct.txt");
  EXPECT_EQ(Window->LastLine(), 7);
  // The file changes on disk: a later round deals from the list as loaded.
  Dir.Write("direct.txt", Lines({"rOther", "wA", "wB", "wC"}));
  // Start round on a direct file offers no dialog and rereads nothing: the list still holds eight
  // lines, not the four now on disk, and a problem is dealt from it.
  Ui().Startround1->trigger();
  EXPECT_EQ(Window->Phrases().Count(), 8);
  EXPECT_TRUE(Platform.DialogsShown.empty());
  EXPECT_TRUE(Platform.Messages.empty());
  EXPECT_NE(Window->OptionMarks()[0], 0);
}

TEST_F(WindowTest, MissingDirectFileShowsOneCentredMessageAndEnds) {
  // The expected text puts the path, with its backslashes turned to slashes, between the first
  // piece of DirectFileMissingPieces and the rest. The box is centred, quit is requested once and
  // nothing is dealt.
  StartDirect("no\\such\\", "set.txt");
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text,
            ShownText(std::span(texts::DirectFileMissingPieces).first(1)) + "no/such/set.txt" +
                ShownText(std::span(texts::DirectFileMissingPieces).subspan(1)));
  EXPECT_FALSE(Platform.Messages[0].TopLeft);
  EXPECT_EQ(Platform.QuitRequests, 1);
  EXPECT_EQ(Ui().lQ1->text(), "<Option 1>");
}

TEST_F(WindowTest, SetsThatCannotServeTheModeSayWhyInsteadOfHanging) {
  Start();
  // Before any file: the placeholder lines cannot serve a mode switch.
  Platform.Messages.clear();
  // The switch to ClickWrong is answered at once with a message at the window saying no wrong
  // phrase exists.
  Ui().ClickWrong1->trigger();
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text,
            "This question set has no wrong phrase, so it cannot be drilled in ClickWrong mode.");
  EXPECT_EQ(Platform.Messages[0].TopLeft, WindowPosition());
  // Back to ClickRight, so the file loaded next is dealt in that mode.
  Ui().ClickRight1->trigger();

  // A file that passes the check but has only two wrong lines.
  Platform.Messages.clear();
  // Three right and two wrong lines pass the check, but a ClickRight problem needs three wrong
  // phrases beside the right one. The deal is therefore refused, and every option is left blank
  // with zero marks.
  StartRoundWith(Fixture("few.txt", Lines({"rA", "wB", "rC", "wD", "rE"})));
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text,
            "This question set has fewer than three wrong phrases, so it cannot be drilled in "
            "ClickRight mode.");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(PhraseLabel(k)->text(), "");
    EXPECT_EQ(HelpLabel(k)->text(), "");
  }
  EXPECT_EQ(Window->OptionMarks(), (kvt23::OptionMarks{0, 0, 0, 0}));
}

TEST_F(WindowTest, FileTextIsShownAsPlainTextNeverAsMarkup) {
  Start();
  StartRoundWith(
      Fixture("markup.txt", Lines({"r<b>x</b>|<i>why</i>", "w<b>a</b>", "w&amp;", "w<br>"})));
  // Tags and entities from the file appear literally. The four labels are sorted first because the
  // test does not fix the order in which the phrases are dealt.
  QStringList shown;
  for (int k = 0; k < 4; ++k) shown << PhraseLabel(k)->text();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"&amp;", "<b>a</b>", "<b>x</b>", "<br>"}));
  const int target = OptionWithMark('r');
  EXPECT_EQ(HelpLabel(target)->text(), "<i>why</i>");
  EXPECT_EQ(PhraseLabel(target)->textFormat(), Qt::PlainText);
}

TEST_F(WindowTest, LoadingIgnoresWindowCommandsButNotQuit) {
  std::string big;
  // 3000 phrase lines alternating r and w, behind two header lines, make a load long enough to
  // yield to pending events.
  for (int i = 0; i < 3000; ++i) big += (i % 2 ? "wWrong " : "rRight ") + std::to_string(i) + "\n";
  const QString path = Fixture("big.txt", ";File code scheme 2009-08 no\nkey\n" + big);
  Start();
  StartRoundWith(Fixture("set.txt", BothModes));
  const QString option = Ui().lQ1->text();
  Platform.Messages.clear();
  int dialogs = static_cast<int>(Platform.DialogsShown.size());
  // Runs at each yield of the load. Every window command tried here must be ignored, so the score
  // and the shown option stay as they were.
  Platform.OnPendingEvents = [&] {
    ASSERT_TRUE(Window->IsLoading());
    Ui().Startround1->trigger();
    Ui().ClickWrong1->trigger();
    Ui().mOmDbug1->trigger();
    Ui().mAbout2->trigger();
    QTest::mouseClick(Ui().Button1, Qt::LeftButton);
    QTest::mouseClick(Ui().lQ2, Qt::LeftButton);
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, 0);
    EXPECT_EQ(Ui().lQ1->text(), option);
  };
  StartRoundWith(path);
  Platform.OnPendingEvents = nullptr;
  EXPECT_GT(Platform.PendingEventRuns, 0);
  // Only the dialog of StartRoundWith was recorded; the Start round triggered during the load
  // opened none, and the mode, debug and About state are unchanged.
  EXPECT_EQ(static_cast<int>(Platform.DialogsShown.size()), dialogs + 1);
  EXPECT_TRUE(Ui().ClickRight1->isChecked());
  EXPECT_FALSE(Ui().ClickWrong1->isChecked());
  EXPECT_FALSE(Ui().mOmDbug1->isChecked());
  EXPECT_TRUE(Ui().meAbout->isHidden());
  EXPECT_EQ(Window->CurrentScore().ClicksUsed, 0);

  // Quit while loading: the load stops at its next yield and nothing more is shown.
  Platform.Messages.clear();
  Platform.OnPendingEvents = [&] { Ui().mQuit1->trigger(); };
  StartRoundWith(path);
  // The quit is recorded once and no outcome box follows it.
  EXPECT_EQ(Platform.QuitRequests, 1);
  EXPECT_TRUE(Platform.Messages.empty());
}

// Open shows an HTML help file from its top and makes the viewer visible. For a missing file it
// shows text saying the file cannot be opened.
TEST(HelpViewer, ShowsTheFileFromItsTopOrSaysItCannot) {
  kvt23::testing::TempDir dir;
  const std::string path =
      dir.Write("KVT23.HLP", "<html><body><h1>How to play</h1><p>Click.</p></body></html>");
  HelpViewer viewer;
  viewer.Open(QString::fromStdString(path));
  EXPECT_TRUE(viewer.toPlainText().startsWith("How to play"));
  EXPECT_TRUE(viewer.isVisible());
  viewer.Open(QString::fromStdString((dir.Path() / "missing.HLP").string()));
  EXPECT_TRUE(viewer.toPlainText().contains("cannot be opened"));
}

TEST(HelpViewer, TheBuiltHelpFileLiesBesideTheProgram) {
  // KVT23_HELP_FILE is the path the build gives to the help file; each topic listed below must
  // appear in its text.
  QFile help(QStringLiteral(KVT23_HELP_FILE));
  ASSERT_TRUE(help.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(help.readAll());
  for (const char* topic : {"ClickRight", "ClickWrong", "QFD", "QP:", "QF:", ";Global coded file",
                            ";File code scheme 2009-08", "Percent Correct Clicks"}) {
    EXPECT_TRUE(text.contains(QLatin1String(topic))) << topic;
  }
}

namespace {

// Plain phrase lines as they stand undecoded in a refused coded file.
const std::string Undecoded = Lines({"rA", "wB", "wC", "wD", "rE", "wF"});

// A file name for Fixture and the raw bytes written to it.
struct RefusedFile {
  const char* Name;
  std::string Bytes;
};

// Three ways a coded file is refused: the marker with no key line after it, an empty key line
// after the marker, and a coded line of 300 characters after the key.
const std::vector<RefusedFile> RefusedFiles = {
    {"no_key_line", Undecoded + ";Global coded file\n"},
    {"empty_key_line", ";File code scheme 2009-08\n\n" + Undecoded},
    {"coded_line_too_long",
     ";File code scheme 2009-08\nkey\n" + std::string(300, 'c') + "\n" + Undecoded},
};

}  // namespace

class RefusedListTest : public WindowTest {
 protected:
  // The deal just tried said why it cannot, at the window, and left nothing on show.
  void ExpectNothingDealt(const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_TRUE(Platform.Messages[0].Text.contains("was refused"))
        << Platform.Messages[0].Text.toStdString();
    EXPECT_EQ(Platform.Messages[0].TopLeft, WindowPosition());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(PhraseLabel(k)->text(), "");
    EXPECT_EQ(Window->OptionMarks(), (kvt23::OptionMarks{0, 0, 0, 0}));
    // Cleared so the next step's count starts from nothing.
    Platform.Messages.clear();
  }
};

// Each refused file is loaded over a good set whose right option is remembered. Clicking that
// option still earns Yes!, but the next deal and both mode switches are refused with nothing on
// show. A list rejected only by the check still deals, and loading the good set again recovers.
TEST_F(RefusedListTest, ARefusedCodedListIsNeverDealtFrom) {
  const QString good = Fixture("good.txt", BothModes);
  // Only right lines among the first 26: the check fails, yet ClickRight can deal.
  std::vector<std::string> lateWrong(30, "rRight");
  lateWrong.insert(lateWrong.end(), {"wW1", "wW2", "wW3"});
  const QString checkFailed = Fixture("late-wrong.txt", Lines(lateWrong));
  for (const RefusedFile& refused : RefusedFiles) {
    SCOPED_TRACE(refused.Name);
    Platform = ScriptedPlatform{};
    Start();
    StartRoundWith(good);
    const int right = OptionWithMark('r');
    Platform.Messages.clear();
    StartRoundWith(Fixture(refused.Name, refused.Bytes));
    ASSERT_EQ(Platform.Messages.size(), 1u);  // the refusal
    Platform.Messages.clear();
    // The earlier problem stays on show; solving it deals nothing from the refused list.
    QTest::mouseClick(Button(right), Qt::LeftButton);
    EXPECT_EQ(Ui().lRightWrong->text(), "Yes!");
    ExpectNothingDealt("correct click");
    Ui().ClickWrong1->trigger();
    ExpectNothingDealt("ClickWrong");
    Ui().ClickRight1->trigger();
    ExpectNothingDealt("ClickRight");
    // A list rejected by the check is dealt from as before, when it can serve the mode.
    StartRoundWith(checkFailed);
    ASSERT_EQ(Window->LastLoadOutcome(), LoadOutcome::CheckFailed);
    Platform.Messages.clear();
    Ui().ClickRight1->trigger();
    EXPECT_TRUE(Platform.Messages.empty());
    // The right phrase now on show comes from the late-wrong list, whose right lines all read
    // Right.
    EXPECT_EQ(PhraseLabel(OptionWithMark('r'))->text(), "Right");
    StartRoundWith(good);
    EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
    EXPECT_NE(Window->OptionMarks()[0], 0);
  }
}

// A refused file given directly brings one refusal at start. Each later Start round deals nothing,
// offers no dialog and leaves the verdict at Hi!, and a switch to ClickWrong is refused the same
// way.
TEST_F(RefusedListTest, ADirectRefusedFileIsNotDealtAtLaterRounds) {
  for (const RefusedFile& refused : RefusedFiles) {
    SCOPED_TRACE(refused.Name);
    Platform = ScriptedPlatform{};
    Dir.Write("direct.txt", refused.Bytes);
    StartDirect(Dir.Path().string() + "\\", "direct.txt");
    ASSERT_EQ(Platform.Messages.size(), 1u);  // the refusal
    Platform.Messages.clear();
    for (int round = 0; round < 2; ++round) {
      Ui().Startround1->trigger();
      ExpectNothingDealt("Start round");
      EXPECT_EQ(Ui().lRightWrong->text(), "Hi!");
    }
    Ui().ClickWrong1->trigger();
    ExpectNothingDealt("ClickWrong");
    EXPECT_TRUE(Platform.DialogsShown.empty());
  }
}

// Built on MakeQtPlatform instead of the scripted platform, so mHelp creates an actual HelpViewer
// child. The viewer is a top-level window whose parent is the main window, and the QPointer turns
// null once main leaves its scope, because the viewer is deleted with it.
TEST(HelpViewer, IsOwnedByTheMainWindowAsAWindowOfItsOwn) {
  const auto platform = MakeQtPlatform();
  for (int window = 0; window < 2; ++window) {  // the viewer goes with its owner, and comes back
    SCOPED_TRACE(window);
    ApplicationObject application;
    QPointer<HelpViewer> viewer;
    {
      TKvt23f1 main(*platform, application, {});
      main.Controls().mHelp->trigger();
      viewer = main.findChild<HelpViewer*>();
      ASSERT_FALSE(viewer.isNull());
      EXPECT_EQ(viewer->parentWidget(), &main);
      EXPECT_TRUE(viewer->isWindow());
      EXPECT_TRUE(viewer->isVisible());
    }
    EXPECT_TRUE(viewer.isNull());
  }
}
