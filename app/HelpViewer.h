// The help viewer: a small window of our own that shows the help file (HTML)
// from its top, or says plainly that the file cannot be read. The main window
// owns it: it stays with the main window and goes when it goes.
#pragma once

#include <QTextBrowser>

class HelpViewer : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* owner = nullptr);
  // Shows `helpFile` at its top and raises the window.
  void Open(const QString& helpFile);
};
