// The program entry: reads the raw command line, builds the window, runs the
// event loop and always ends with exit code 0.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Kvt23u1.h"

namespace {

// Ends the process as soon as the event loop has returned, without tearing down the
// window and the application object. The program writes no files and keeps nothing
// between runs, so there is nothing left to finish; the window system drops the windows
// with the connection. Tearing down would run the platform plugin's own shutdown, which
// on a Wayland session could hang now and then with the window already gone and no way
// left to end the process but a kill. (So the leak check of a sanitizer build does not
// run here; the window tests, which build and end the same window, keep it.)
[[noreturn]] void LeaveAtOnce() {
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace

int main(int argc, char** argv) {
  // The parameters are ours alone: Qt sees only the program's name, so it
  // neither obeys nor removes any of them.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  // The windows name the launcher they belong to, before any of them exists: on Wayland
  // by its name, on X11 by the class the launcher gives as StartupWMClass. The class is
  // the application's name, which also captions the boxes shown before the title is set.
  QGuiApplication::setDesktopFileName(QStringLiteral(KVT23_APP_ID));
  QCoreApplication::setApplicationName(QStringLiteral(KVT23_WINDOW_CLASS));

  ApplicationObject app;
  // The help file's bare name until the window's start-up replaces it with the
  // file beside the executable.
  app.HelpFile = QStringLiteral("KVT23.hlp");
  const std::unique_ptr<Platform> platform = MakeQtPlatform();
  TKvt23f1 window(*platform, app, arguments);
  window.show();
  QApplication::exec();
  LeaveAtOnce();
}
