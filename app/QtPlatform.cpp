// The platform services of the running program, on Qt.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "HelpViewer.h"
#include "Platform.h"

namespace {

// The entry of `filters` that the dialog reports as selected. With the details
// hidden, Qt 6.4 reports an entry by its description alone, later versions by
// the whole filter.
int SelectedFilterIndex(const QString& selected, const QStringList& filters) {
  for (int i = 0; i < filters.size(); ++i) {
    if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" ("))) return i;
  }
  return 0;
}

// Whether the window system honours the positions the program gives its windows;
// a Wayland compositor places each window itself.
bool WindowSystemPlacesWindows() {
  return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// A message box that takes its place as it is shown (Qt wraps a long text only
// then, and the box's final size decides where its centred form stands). It asks
// the window system for no minimise button (a message box's own flags hold none),
// and comes back at once if it is minimised all the same: Qt's own title bar on a
// Wayland desktop offers the button whatever the flags say, and no Wayland client
// can restore a window of its own once it is minimised. KWin minimises a box from
// the title bar it draws without telling the program; there the box comes back
// when the window it blocks is made the active one (clicked, or chosen with
// Alt+Tab). A box that was in sight all along is then only shown afresh above it.
class PlacedMessageBox final : public QMessageBox {
 public:
  PlacedMessageBox(QWidget* owner, std::optional<QPoint> topLeft)
      : QMessageBox(owner), TopLeft_(topLeft) {
    if (owner != nullptr) owner->installEventFilter(this);
  }

  // Runs the box until it is answered, showing it afresh each time it went away.
  void ExecUntilAnswered() {
    do {
      ShowAgain_ = false;
      exec();
    } while (ShowAgain_);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // wraps the text and settles the size
    connect(windowHandle(), &QWindow::windowStateChanged, this, &PlacedMessageBox::StateChanged,
            Qt::UniqueConnection);
    if (!WindowSystemPlacesWindows()) return;
    if (TopLeft_) {
      move(*TopLeft_);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // The frame, where the window system has told it, is part of what is centred.
      const QSize outer = frameGeometry().size();
      move(screen->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::WindowActivate && isVisible()) {
      ShowAgain();
    }
    return QMessageBox::eventFilter(watched, event);
  }

 private:
  void StateChanged(Qt::WindowState state) {
    if (state == Qt::WindowMinimized) ShowAgain();
  }

  void ShowAgain() {
    if (ShowAgain_) return;
    ShowAgain_ = true;
    // Hidden from the event loop, outside the event that asked: exec() returns and
    // ExecUntilAnswered shows the box again, in its normal state, as a new window.
    QTimer::singleShot(0, this, [this] {
      windowHandle()->setWindowStates(Qt::WindowNoState);
      hide();
    });
  }

  std::optional<QPoint> TopLeft_;
  bool ShowAgain_ = false;
};

class QtPlatform final : public Platform {
 public:
  void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                   std::optional<QPoint> topLeft) override {
    PlacedMessageBox box(owner, topLeft);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    // Message lines may be separated by a lone carriage return.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setStandardButtons(QMessageBox::Ok);
    box.ExecUntilAnswered();
  }

  bool PlacesWindows() override { return WindowSystemPlacesWindows(); }

  std::optional<QString> ChooseOpenFile(QWidget* parent, OpenDialogSettings& settings) override {
    QFileDialog dialog(parent, settings.Title, settings.InitialFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The program writes nothing: no New Folder, Rename or Delete. The filter list
    // shows each entry's description alone, not its patterns a second time.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(settings.Filters);
    const int selected = std::clamp(settings.SelectedFilter, 0, int(settings.Filters.size()) - 1);
    dialog.selectNameFilter(settings.Filters.value(selected));
    dialog.selectFile(settings.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    settings.SelectedFilter = SelectedFilterIndex(dialog.selectedNameFilter(), settings.Filters);
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
  }

  void RunPendingEvents() override { QCoreApplication::processEvents(); }

  void RequestQuit() override {
    // Queued, so that it also counts before the event loop has started.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

  void ShowHelp(QWidget* owner, const QString& helpFile) override {
    // The owner deletes its viewer when it goes; a new owner gets a viewer of its own.
    if (Help_.isNull() || Help_->parentWidget() != owner) Help_ = new HelpViewer(owner);
    Help_->Open(helpFile);
  }

  QSize ScreenSize() override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
  }

  std::int64_t MillisecondsSinceMidnight() override {
    return QTime::currentTime().msecsSinceStartOfDay();
  }

  QString ProgramFolder() override {
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
  }

  QString DefaultTitle() override { return QCoreApplication::applicationName(); }

 private:
  QPointer<HelpViewer> Help_;
};

}  // namespace

std::unique_ptr<Platform> MakeQtPlatform() { return std::make_unique<QtPlatform>(); }

bool kvt23::FileExists(const std::string& path) {
  // The status of the file a link leads to; any error counts as no file.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}
