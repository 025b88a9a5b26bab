// The command-line parameters as the window takes them at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowFixture.h"

// Parameters are read while the window is built. An unknown one brings up one message with no
// position, owned by the window under construction.
TEST_F(WindowTest, ParameterMessagesComeCentredBeforeTheTitleIsSet) {
  Create({"QP:sets", "bogus", "QF:x.txt"});
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text.toStdString(),
            "The command-line parameter \"bogus\" is not recognised and is ignored. The "
            "parameters this program knows are QF:file, QP:folder, QFD and SIC.");
  EXPECT_EQ(Platform.Messages[0].Caption, "kvt23");
  EXPECT_FALSE(Platform.Messages[0].TopLeft);
  EXPECT_EQ(Platform.Messages[0].Owner, Window.get());  // the window being built
  // QP:sets gives the dialog's starting folder with a slash appended.
  EXPECT_EQ(Window->OpenDialog1().InitialFolder, "sets/");
  EXPECT_EQ(Window->Settings().QuestionFileName, "x.txt");
}

TEST_F(WindowTest, DirectParameterOpensTheNamedFileWithoutTheDialog) {
  Dir.Write("unit.txt", kvt23::testing::Lines({"rA", "wB", "wC", "wD"}));
  // The working directory is changed only around Start, so QP:. resolves to the test folder, and
  // is restored before the checks so later tests are unaffected.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(Dir.Path());
  // QFD opens the QF file directly, so no dialog is shown.
  Start({"QP:.", "QF:unit.txt", "QFD"});
  std::filesystem::current_path(previous);
  EXPECT_TRUE(Platform.DialogsShown.empty());
  EXPECT_EQ(Window->QuestionFilePath(), "./unit.txt");
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
  EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WindowTest, AParameterCutInsideAUtf8CharacterShowsAsUtf8WithoutTheBrokenTail) {
  struct Case {
    const char* Name;
    std::string Argument;
    QString Shown;  // as the message quotes it
  };
  // After the five or four bytes before it, the pad brings the following character to where the
  // quoted parameter is cut. Valid UTF-8 loses its broken tail. Text that is not UTF-8, including
  // the short cut sequence, is read byte by byte as Windows-1252, so a kept C3 shows as U+00C3.
  const std::string pad(29, 'x');
  const std::vector<Case> cases = {
      {"utf8_cut_in_a_character", "caf\xc3\xa9" + pad + "\xc3\xa9tude",
       QString::fromUtf8("caf\xc3\xa9") + QString::fromStdString(pad)},
      {"utf8_cut_between_characters", "caf\xc3\xa9" + pad + "e\xc3\xa9",
       QString::fromUtf8("caf\xc3\xa9") + QString::fromStdString(pad) + "e"},
      {"windows_1252_cut", "caf\xe9" + pad + "x\xc3\xa9",
       QString::fromUtf8("caf\xc3\xa9") + QString::fromStdString(pad) +
           QString::fromUtf8("x\xc3\x83")},
      {"short_with_a_broken_tail", "caf\xc3", QString::fromUtf8("caf\xc3\x83")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh ScriptedPlatform for each case means each case sees only its own message.
    Platform = ScriptedPlatform{};
    Create({c.Argument});
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_TRUE(Platform.Messages[0].Text.startsWith("The command-line parameter \"" + c.Shown +
                                                     "\" is not"))
        << Platform.Messages[0].Text.toStdString();
  }
}
