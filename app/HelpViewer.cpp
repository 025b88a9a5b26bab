#include "HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include "WindowTexts.h"

HelpViewer::HelpViewer(QWidget* owner) : QTextBrowser(owner) {
  setWindowFlags(Qt::Window);  // a window of its own, also when it has an owner
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(kvt23::windowtexts::HelpViewerTitle);
  setAttribute(Qt::WA_QuitOnClose, false);  // the drill's window alone ends the program
  setOpenExternalLinks(false);
  resize(640, 600);
}

void HelpViewer::Open(const QString& helpFile) {
  QFile file(helpFile);
  if (!QFileInfo(helpFile).isFile() || !file.open(QIODevice::ReadOnly)) {
    setPlainText(kvt23::windowtexts::HelpFileMissingLead + helpFile +
                 kvt23::windowtexts::HelpFileMissingTail);
  } else {
    setSearchPaths({QFileInfo(helpFile).absolutePath()});
    setHtml(QString::fromUtf8(file.readAll()));
  }
  moveCursor(QTextCursor::Start);
  verticalScrollBar()->setValue(0);
  show();
  raise();
  activateWindow();
}
