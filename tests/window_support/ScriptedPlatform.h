// A platform for the window tests: it records every message box, answers the
// open dialog from a script, counts quit requests and never blocks.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "Platform.h"

struct ShownMessage {
  QString Text;
  QString Caption;
  std::optional<QPoint> TopLeft;  // nothing: centred on the screen
  QWidget* Owner = nullptr;
};

class ScriptedPlatform final : public Platform {
 public:
  std::vector<ShownMessage> Messages;
  // One answer per opening of the dialog: a path, or an empty text to cancel.
  // With no answer left the dialog is cancelled.
  std::deque<QString> DialogAnswers;
  std::vector<OpenDialogSettings> DialogsShown;  // the settings at each opening
  int QuitRequests = 0;
  int PendingEventRuns = 0;
  std::vector<QString> HelpShown;
  QSize Screen{1024, 768};
  bool WindowsPlaced = true;  // false: as on Wayland
  std::int64_t Milliseconds = 4242;
  // Runs at each pending-events point, so a test can act while a file loads.
  std::function<void()> OnPendingEvents;
  std::function<void()> OnDialog;

  void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                   std::optional<QPoint> topLeft) override {
    Messages.push_back({text, caption, topLeft, owner});
  }
  bool PlacesWindows() override { return WindowsPlaced; }
  std::optional<QString> ChooseOpenFile(QWidget*, OpenDialogSettings& dialog) override {
    DialogsShown.push_back(dialog);
    if (OnDialog) OnDialog();
    if (DialogAnswers.empty()) return std::nullopt;
    const QString answer = DialogAnswers.front();
    DialogAnswers.pop_front();
    if (answer.isEmpty()) return std::nullopt;
    return answer;
  }
  void RunPendingEvents() override {
    ++PendingEventRuns;
    if (OnPendingEvents) OnPendingEvents();
  }
  void RequestQuit() override { ++QuitRequests; }
  void ShowHelp(QWidget*, const QString& helpFile) override { HelpShown.push_back(helpFile); }
  QSize ScreenSize() override { return Screen; }
  std::int64_t MillisecondsSinceMidnight() override { return Milliseconds; }
  QString ProgramFolder() override { return QStringLiteral("/opt/drill/"); }
  QString DefaultTitle() override { return QStringLiteral("kvt23"); }
};
