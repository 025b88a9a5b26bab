// The command-line parameters as the window takes them at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowFixture.h"

TEST_F(WindowTest, ParameterMessagesComeCentredBeforeTheTitleIsSet) {
  Create({"QP:sets", "bogus", "QF:x.txt"});
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text.toStdString(),
            "The command-line parameter \"bogus\" is not recognised and is ignored. The "
            "parameters this program knows are QF:file, QP:folder, QFD and SIC.");
  EXPECT_EQ(Platform.Messages[0].Caption, "kvt23");
  EXPECT_FALSE(Platform.Messages[0].TopLeft);
  EXPECT_EQ(Window->OpenDialog1().InitialFolder, "sets/");
  EXPECT_EQ(Window->Settings().QuestionFileName, "x.txt");
}

TEST_F(WindowTest, DirectParameterOpensTheNamedFileWithoutTheDialog) {
  Dir.Write("unit.txt", kvt23::testing::Lines({"rA", "wB", "wC", "wD"}));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(Dir.Path());
  Start({"QP:.", "QF:unit.txt", "QFD"});
  std::filesystem::current_path(previous);
  EXPECT_TRUE(Platform.DialogsShown.empty());
  EXPECT_EQ(Window->QuestionFilePath(), "./unit.txt");
  EXPECT_EQ(Window->LastLoadOutcome(), LoadOutcome::Ready);
  EXPECT_TRUE(Platform.Messages.empty());
}
