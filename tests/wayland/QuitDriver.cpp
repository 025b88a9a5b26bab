// Linked beside the program's own entry (app/main.cpp) into a copy of the program that
// ends itself once its first problem is dealt, in the way KVT23_QUIT_WAY names:
//   menu   the Quit command;
//   close  the window's close, as the window system asks for it;
//   box    the Debug message box is shown, then Quit is chosen (as a screen reader can);
//   help   the help viewer is open beside the window, then Quit is chosen.
// It says on stderr when it acts; whether the process then ends is for the caller to see.
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

QWidget* TopLevelNamed(const char* className) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits(className)) return widget;
  }
  return nullptr;
}

bool IsExposed(const QWidget* widget) {
  return widget != nullptr && widget->isVisible() && widget->windowHandle() != nullptr &&
         widget->windowHandle()->isExposed();
}

// The first problem is on screen: its first option carries a phrase ID, no box is open.
bool FirstProblemDealt() {
  const QWidget* window = TopLevelNamed("TKvt23f1");
  const auto* id = window ? window->findChild<QLabel*>(QStringLiteral("laDBa")) : nullptr;
  return IsExposed(window) && id != nullptr && id->text() != QStringLiteral("- - -") &&
         QApplication::activeModalWidget() == nullptr;
}

void Trigger(const char* actionName) {
  QWidget* window = TopLevelNamed("TKvt23f1");
  auto* action = window ? window->findChild<QAction*>(QString::fromLatin1(actionName)) : nullptr;
  if (action == nullptr) {
    std::fprintf(stderr, "quit driver: no action %s\n", actionName);
    return;
  }
  action->trigger();
}

// Looks every 20 ms whether `ready` holds, and then runs `act` once.
void When(std::function<bool()> ready, std::function<void()> act) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, ready, act] {
    if (!ready()) return;
    timer->stop();
    timer->deleteLater();
    act();
  });
  timer->start(20);
}

void Act(const QByteArray& way) {
  std::fprintf(stderr, "quit driver: quitting by %s\n", way.constData());
  if (way == "menu") {
    Trigger("mQuit1");
  } else if (way == "close") {
    // The same call the platform plugin makes when the window system asks to close.
    TopLevelNamed("TKvt23f1")->windowHandle()->close();
  } else if (way == "box") {
    When([] { return IsExposed(qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); },
         [] { Trigger("mQuit1"); });
    Trigger("mOmDbug1");  // returns once the box has gone
  } else if (way == "help") {
    When([] { return IsExposed(TopLevelNamed("HelpViewer")); }, [] { Trigger("mQuit1"); });
    Trigger("mHelp");
  } else {
    std::fprintf(stderr, "quit driver: unknown way '%s'\n", way.constData());
  }
}

void StartDriving() {
  const QByteArray way = qgetenv("KVT23_QUIT_WAY");
  // Posted: the application object is still being built when this runs.
  QMetaObject::invokeMethod(
      qApp, [way] { When(FirstProblemDealt, [way] { Act(way); }); }, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriving)
