// The program entry: reads the raw command line, builds the window, runs the
// event loop and always ends with exit code 0.
#include <QApplication>
#include <string>
#include <vector>

#include "Kvt23u1.h"

int main(int argc, char** argv) {
  // The parameters are ours alone: Qt sees only the program's name, so it
  // neither obeys nor removes any of them.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  // The windows name the launcher they belong to, before any of them exists.
  QGuiApplication::setDesktopFileName(QStringLiteral(KVT23_APP_ID));

  ApplicationObject app;
  // The help file's bare name until the window's start-up replaces it with the
  // file beside the executable.
  app.HelpFile = QStringLiteral("KVT23.hlp");
  const std::unique_ptr<Platform> platform = MakeQtPlatform();
  TKvt23f1 window(*platform, app, arguments);
  window.show();
  QApplication::exec();
  return 0;
}
