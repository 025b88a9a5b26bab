// Starts either the drill (QFD on the bundled set) or a bare Qt window and
// quits at the first paint that shows it ready: for the drill, a paint with a
// problem dealt. Timed from outside by startup.py.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <functional>

#include "Kvt23u1.h"
#include "ui_Kvt23u1.h"

namespace {

// Quits at the first paint of `watched` for which `ready` holds.
class QuitAtPaint : public QObject {
 public:
  QuitAtPaint(QWidget* watched, std::function<bool()> ready)
      : Watched_(watched), Ready_(std::move(ready)) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == Watched_ && event->type() == QEvent::Paint && Ready_()) {
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }

 private:
  QWidget* Watched_;
  std::function<bool()> Ready_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  if (bare) {
    QWidget window;
    window.resize(731, 549);
    QuitAtPaint quit(&window, [] { return true; });
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
  }
  ApplicationObject app;
  const std::unique_ptr<Platform> platform = MakeQtPlatform();
  TKvt23f1 window(*platform, app, {"QFD"});
  QWidget* option = window.Controls().lQ1;
  QuitAtPaint quit(option, [&window] { return window.OptionMarks()[0] != 0; });
  option->installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
