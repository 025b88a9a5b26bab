// Every service the window takes from the desktop: message boxes, the open
// dialog, pending events, quitting, help, screen size and the
// clock. QtPlatform serves the program; the window tests script their own.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QWidget;

// The open dialog's settings; SelectedFilter is remembered from the last OK.
struct OpenDialogSettings {
  QString Title;
  QStringList Filters;  // Qt name filters, "Description (patterns)"; the list shows descriptions
  int SelectedFilter = 0;
  QString InitialFolder;
  QString FileName;  // pre-set in the file-name field at each opening
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal box with one OK button and no icon, plain text, owned by `owner`
  // (the main window, or nothing before there is one) so that it stays above it.
  // `topLeft` in screen pixels, or centred on the screen when absent, where the
  // window system lets the program place windows. Returns when it is closed.
  virtual void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                           std::optional<QPoint> topLeft) = 0;
  // Whether the program's placements are honoured. A Wayland compositor places
  // every window itself, and a window's position there means nothing.
  virtual bool PlacesWindows() = 0;
  // The full path of the chosen existing file, or nothing when cancelled.
  virtual std::optional<QString> ChooseOpenFile(QWidget* parent, OpenDialogSettings& dialog) = 0;
  virtual void RunPendingEvents() = 0;
  // Asks the event loop to end once the handler in progress has returned.
  virtual void RequestQuit() = 0;
  // Opens the help file at its top in the help viewer, a window of its own that
  // `owner` owns.
  virtual void ShowHelp(QWidget* owner, const QString& helpFile) = 0;
  virtual QSize ScreenSize() = 0;
  virtual std::int64_t MillisecondsSinceMidnight() = 0;
  // The folder of the running executable, with its trailing separator.
  virtual QString ProgramFolder() = 0;
  // The caption message boxes carry before the program sets its own title.
  virtual QString DefaultTitle() = 0;
};

std::unique_ptr<Platform> MakeQtPlatform();

namespace kvt23 {

// The platform's existence test, which the Start round asks before it loads:
// whether a file (not a folder) exists at a file-system path given as bytes.
bool FileExists(const std::string& path);

}  // namespace kvt23
