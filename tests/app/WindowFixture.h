// Builds the window on a scripted platform, with helpers to drive it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "Kvt23u1.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "ui_Kvt23u1.h"

class WindowTest : public ::testing::Test {
 protected:
  // Every box the window showed belongs to it, so that it stands above the window
  // and blocks it on every desktop. (A test that closes its windows itself checks
  // their boxes as they come.)
  void TearDown() override {
    if (!Window) return;
    for (const ShownMessage& message : Platform.Messages)
      EXPECT_EQ(message.Owner, Window.get()) << message.Text.toStdString();
  }
  // Creates the window (FormCreate runs) without showing it.
  // `defaults` stand in for the program's question-set settings before the command line.
  TKvt23f1& Create(const std::vector<std::string>& arguments = {},
                   kvt23::QuestionSetSettings defaults = {}) {
    Window = std::make_unique<TKvt23f1>(Platform, Application, arguments, std::move(defaults));
    return *Window;
  }
  // Creates and shows the window and lets its first activation run.
  TKvt23f1& Start(std::vector<std::string> arguments = {}) {
    Create(std::move(arguments));
    return Show();
  }
  // Shows the created window and lets its first activation run.
  TKvt23f1& Show() {
    Window->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return *Window;
  }
  // Creates the window set to open `folder` + `name` directly, as QFD does, and shows it.
  TKvt23f1& StartDirect(const std::string& folder, const std::string& name) {
    Create({}, {folder, name, true});
    return Show();
  }
  const Ui::TKvt23f1& Ui() { return Window->Controls(); }
  QString Fixture(const std::string& name, std::string_view bytes) {
    return QString::fromStdString(Dir.Write(name, bytes));
  }
  // Runs Start round with the dialog answering `path`.
  void StartRoundWith(const QString& path) {
    Platform.DialogAnswers.push_back(path);
    Ui().Startround1->trigger();
  }
  QLabel* PhraseLabel(int k) { return Pick({Ui().lQ1, Ui().lQ2, Ui().lQ3, Ui().lQ4}, k); }
  QLabel* HelpLabel(int k) {
    return Pick({Ui().laHelp1, Ui().laHelp2, Ui().laHelp3, Ui().laHelp4}, k);
  }
  QLabel* DebugLabel(int k) { return Pick({Ui().laDBa, Ui().laDBb, Ui().laDBc, Ui().laDBd}, k); }
  QPushButton* Button(int k) {
    return Pick({Ui().Button1, Ui().Button2, Ui().Button3, Ui().Button4}, k);
  }
  template <typename Widget>
  static Widget* Pick(std::initializer_list<Widget*> widgets, int k) {
    return *(widgets.begin() + k);
  }
  // The option whose mark is (or is not) the target of the mode.
  int OptionWithMark(char mark) {
    for (int k = 0; k < 4; ++k) {
      if (Window->OptionMarks()[static_cast<std::size_t>(k)] == static_cast<unsigned char>(mark))
        return k;
    }
    ADD_FAILURE() << "no option with mark " << mark;
    return 0;
  }
  QPoint WindowPosition() const { return Window->pos() + TKvt23f1::MessageOffset; }

  kvt23::testing::TempDir Dir;
  ScriptedPlatform Platform;
  ApplicationObject Application{QString(), QStringLiteral("KVT23.hlp")};
  std::unique_ptr<TKvt23f1> Window;
};
