// The program's own platform services: the message box and the open dialog,
// answered from a timer as a user would. They run on the offscreen platform, and
// once more under a virtual X server (the test x11.platform_services); the boxes'
// owner and a round of the window run a third time on a Wayland compositor (the
// test wayland.window).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Platform.h"
#include "TestFiles.h"
#include "WindowFixture.h"

namespace {

// Runs `answer` on the modal widget once it is open.
void WhenModalOpens(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [answer = std::move(answer)] {
    QWidget* modal = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 5000);
    ASSERT_TRUE(opened);
    answer(modal);
  });
}

// The dialog's list of filters.
QComboBox* FilterList(QFileDialog* dialog) {
  return dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

// The names the dialog lists under its current filter, once the folder has loaded.
QStringList ListedNames(QFileDialog* dialog) {
  auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  auto* model = dialog->findChild<QFileSystemModel*>();
  QStringList names;
  if (view == nullptr || model == nullptr) return names;
  // The folder loads in the background; wait until the list has settled.
  int rows = -1;
  const bool settled = QTest::qWaitFor(
      [&] {
        const int now = view->model()->rowCount(view->rootIndex());
        const bool same = now > 0 && now == rows;
        rows = now;
        QTest::qWait(20);
        return same;
      },
      5000);
  EXPECT_TRUE(settled);
  for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
    names << view->model()->index(row, 0, view->rootIndex()).data().toString();
  }
  names.sort();
  return names;
}

// Runs `answer` on the next modal widget of type Modal once the window system
// shows it, from the event loop: it may open while another modal is closing.
template <typename Modal>
void AnswerWhenShown(std::function<void(Modal*)> answer) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
    auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible() || !modal->windowHandle()->isExposed()) return;
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start(10);
}

// Whether the window system honours the program's placements; a Wayland
// compositor places every window itself.
bool WindowsArePlaced() { return !QGuiApplication::platformName().startsWith("wayland"); }

// A box stays above the window it blocks: the window system knows it as that
// window's transient, and the box offers no minimise button.
void ExpectOwnedBy(QWidget* modal, QWidget* owner) {
  ASSERT_EQ(modal->parentWidget(), owner);
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(modal->windowHandle(), nullptr);
  EXPECT_EQ(modal->windowHandle()->transientParent(), owner->windowHandle());
  EXPECT_FALSE(modal->windowHandle()->flags() & Qt::WindowMinimizeButtonHint);
  // Where the compositor places windows, the program does not try to.
  if (!WindowsArePlaced()) {
    EXPECT_FALSE(modal->testAttribute(Qt::WA_Moved));
  }
}

// Clicks a message box's OK button.
void ClickOk(QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); }

}  // namespace

TEST(OwnedBoxes, StayAboveTheirOwnerAndOfferNoMinimise) {
  const auto platform = MakeQtPlatform();
  QWidget owner;
  owner.resize(300, 200);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  for (const std::optional<QPoint> place :
       {std::optional<QPoint>(), std::optional(QPoint(90, 80))}) {
    SCOPED_TRACE(place ? "at a point" : "centred");
    bool answered = false;
    AnswerWhenShown<QMessageBox>([&](QMessageBox* box) {
      ExpectOwnedBy(box, &owner);
      EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
      EXPECT_TRUE(box->windowFlags() & Qt::WindowCloseButtonHint);
      answered = true;
      ClickOk(box);
    });
    platform->ShowMessage(&owner, "Owned", "Caption", place);
    EXPECT_TRUE(answered);
  }
}

// A box minimised where the program is told so, and one the desktop may have hidden
// without a word (KWin's own title bar) when the window it blocks is made active: each
// leaves the screen and comes back in its normal state, until it is answered.
TEST(OwnedBoxes, ABoxPutOutOfTheWayComesBackUntilItIsAnswered) {
  const std::vector<std::pair<const char*, std::function<void(QMessageBox*, QWidget*)>>> ways = {
      {"minimised", [](QMessageBox* box,
                       QWidget*) { box->windowHandle()->setWindowState(Qt::WindowMinimized); }},
      {"its owner activated",
       [](QMessageBox*, QWidget* owner) {
         QEvent activate(QEvent::WindowActivate);
         QApplication::sendEvent(owner, &activate);
       }},
  };
  const auto platform = MakeQtPlatform();
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  for (const auto& [name, putAway] : ways) {
    SCOPED_TRACE(name);
    int shown = 0;
    std::function<void(QMessageBox*)> answer = [&](QMessageBox* box) {
      ++shown;
      EXPECT_FALSE(box->windowHandle()->windowStates() & Qt::WindowMinimized);
      if (shown == 3) {
        ClickOk(box);
        return;
      }
      putAway(box, &owner);
      // It leaves the screen as a box of its own, and comes back in its normal state.
      const bool left = QTest::qWaitFor([&] { return !box->isVisible(); }, 5000);
      EXPECT_TRUE(left) << "the box stayed out of the way";
      if (!left) {
        box->accept();
        return;
      }
      AnswerWhenShown<QMessageBox>(answer);
    };
    AnswerWhenShown<QMessageBox>(answer);
    platform->ShowMessage(&owner, "Comes back", "Caption", std::nullopt);
    EXPECT_EQ(shown, 3);
  }
}

// The window on the program's own platform: a start-up message, the first round's
// dialog answered, a problem dealt and solved, the Debug message and a failed
// check's message; each box belongs to the window. Placements are checked where
// the window system honours them.
TEST(OwnedBoxes, ARoundOnTheProgramsOwnPlatform) {
  kvt23::testing::TempDir dir;
  dir.Write("KVT23-round.TXT",
            "rSound one|fine\nwFaulty one|no\nwFaulty two|no\nwFaulty three|no\n");
  dir.Write("KVT23-nofault.TXT", "rOne\nrTwo\n");
  // The dialog opens in the folder of the sets, named as a parameter can name it.
  const std::string folder = "QP:" + dir.Path().string();
  ASSERT_LE(folder.size(), 35U) << "the temporary folder's path is too long for a parameter";
  const auto platform = MakeQtPlatform();
  ApplicationObject application;
  struct Shown {
    QRect Frame;
    QWidget* Owner;
  };
  std::vector<Shown> boxes;
  const auto answerBox = [&boxes] {
    AnswerWhenShown<QMessageBox>([&boxes](QMessageBox* box) {
      // Answered whatever the checks find, so that a failure cannot hang the test.
      QWidget* owner = box->parentWidget();
      EXPECT_NE(qobject_cast<TKvt23f1*>(owner), nullptr) << "the box has no window as owner";
      if (owner != nullptr) ExpectOwnedBy(box, owner);
      boxes.push_back({box->frameGeometry(), owner});
      ClickOk(box);
    });
  };
  const auto choose = [](QWidget* owner, const QString& name) {
    AnswerWhenShown<QFileDialog>([owner, name](QFileDialog* dialog) {
      ExpectOwnedBy(dialog, owner);
      // Once the folder is listed, the dialog no longer fills in its pre-set name.
      EXPECT_EQ(ListedNames(dialog), (QStringList{"KVT23-nofault.TXT", "KVT23-round.TXT"}));
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
                        Qt::LeftButton);
    });
  };

  // A parameter's message comes during start-up, before the window is shown.
  answerBox();
  TKvt23f1 window(*platform, application, {folder, "NOSUCH"});
  ASSERT_EQ(boxes.size(), 1U) << "no message about the parameter";
  EXPECT_EQ(window.testAttribute(Qt::WA_Moved), WindowsArePlaced());

  choose(&window, "KVT23-round.TXT");
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.OptionMarks()[0] != 0; }, 10000))
      << "nothing dealt";
  EXPECT_EQ(window.QuestionFilePath(), (dir.Path() / "KVT23-round.TXT").string());
  auto& ui = window.Controls();
  const std::array<QPushButton*, 4> buttons = {ui.Button1, ui.Button2, ui.Button3, ui.Button4};
  const auto& marks = window.OptionMarks();
  const auto right = std::find(marks.begin(), marks.end(), 'r');
  ASSERT_NE(right, marks.end());
  QTest::mouseClick(buttons[static_cast<std::size_t>(right - marks.begin())], Qt::LeftButton);
  EXPECT_EQ(ui.lRightWrong->text(), "Yes!");
  EXPECT_EQ(window.CurrentScore().ProblemsDone, 1);

  answerBox();
  ui.mOmDbug1->trigger();
  choose(&window, "KVT23-nofault.TXT");
  answerBox();
  ui.Startround1->trigger();
  ASSERT_EQ(boxes.size(), 3U) << "a message box did not appear; the last round loaded "
                              << window.QuestionFilePath() << " with outcome "
                              << static_cast<int>(window.LastLoadOutcome());
  for (const Shown& box : boxes) EXPECT_EQ(box.Owner, &window);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(window.isVisible());
  if (WindowsArePlaced()) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE((boxes[0].Frame.center() - screen.center()).manhattanLength(), 2);
    for (std::size_t k : {1U, 2U})
      EXPECT_EQ(boxes[k].Frame.topLeft(), window.pos() + TKvt23f1::MessageOffset);
  }
}

TEST(QtPlatform, MessageBoxIsPlainWithOneOkAndStandsWhereAsked) {
  const auto platform = MakeQtPlatform();
  bool answered = false;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Caption");
    EXPECT_EQ(box->text(), "<b>two</b>\nlines");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->pos(), QPoint(347, 240));
    answered = true;
    box->accept();
  });
  platform->ShowMessage(nullptr, "<b>two</b>\rlines", "Caption", QPoint(347, 240));
  EXPECT_TRUE(answered);
}

TEST(QtPlatform, OpenDialogListsTheDefaultSetAndRemembersTheFilter) {
  kvt23::testing::TempDir dir;
  for (const char* name : {"Kvt23Q1d.TXT", "kvt23extra.txt", "other.txt", "noext"})
    dir.Write(name, "rA\n");
  const auto platform = MakeQtPlatform();
  OpenDialogSettings settings;
  settings.Title = "Select a question set";
  settings.Filters = {"KVT23*.T* files (KVT23*.T*)", "Any file (*.*) (*)"};
  settings.InitialFolder = QString::fromStdString(dir.Path().string());
  settings.FileName = "Kvt23Q1d.TXT";
  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Select a question set");
    EXPECT_EQ(FilterList(dialog)->currentIndex(), 0);
    EXPECT_EQ(dialog->defaultSuffix(), "");
    EXPECT_EQ(ListedNames(dialog), (QStringList{"Kvt23Q1d.TXT", "kvt23extra.txt"}));
    dialog->selectNameFilter(settings.Filters[1]);
    EXPECT_EQ(ListedNames(dialog),
              (QStringList{"Kvt23Q1d.TXT", "kvt23extra.txt", "noext", "other.txt"}));
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->text(), "Kvt23Q1d.TXT");
    fileName->setText("other.txt");
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
                      Qt::LeftButton);
  });
  const std::optional<QString> chosen = platform->ChooseOpenFile(nullptr, settings);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, QString::fromStdString((dir.Path() / "other.txt").string()));
  EXPECT_EQ(settings.SelectedFilter, 1);

  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FilterList(dialog)->currentIndex(), 1);
    dialog->reject();
  });
  EXPECT_FALSE(platform->ChooseOpenFile(nullptr, settings));
  EXPECT_EQ(settings.SelectedFilter, 1);
}

TEST(QtPlatform, AWrappedMessageStandsCentredOnTheScreen) {
  const auto platform = MakeQtPlatform();
  QString text;
  for (int i = 0; i < 4; ++i) {
    text += QStringLiteral(
                "The command-line parameter \"QF:unit%1\" is not recognised and is ignored. ")
                .arg(i);
  }
  QRect shown;
  int oneLineWidth = 0;
  WhenModalOpens([&](QWidget* modal) {
    shown = modal->frameGeometry();
    oneLineWidth = modal->fontMetrics().horizontalAdvance(text);
    modal->close();
  });
  platform->ShowMessage(nullptr, text, "Caption", std::nullopt);
  ASSERT_LT(shown.width(), oneLineWidth);  // the text was wrapped
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QPoint middle = shown.topLeft() + QPoint(shown.width() / 2, shown.height() / 2);
  EXPECT_LE((middle - screen.center()).manhattanLength(), 2)
      << "screen " << screen.width() << "x" << screen.height() << " box " << shown.x() << ","
      << shown.y() << " " << shown.width() << "x" << shown.height();
}

TEST_F(WindowTest, OpenDialogIsReadOnlyAndNamesEachFilterOnce) {
  Create();
  const auto platform = MakeQtPlatform();
  OpenDialogSettings settings = Window->OpenDialog1();
  settings.InitialFolder = QString::fromStdString(Dir.Path().string());
  bool answered = false;
  WhenModalOpens([&](QWidget*) {
    QFileDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* open = qobject_cast<QFileDialog*>(widget); open != nullptr && open->isVisible())
        dialog = open;
    }
    ASSERT_NE(dialog, nullptr);
    QComboBox* filters = FilterList(dialog);
    ASSERT_NE(filters, nullptr);
    QStringList entries;
    for (int i = 0; i < filters->count(); ++i) entries << filters->itemText(i);
    EXPECT_EQ(entries, (QStringList{"KVT23*.T* files", "Any file (*.*)"}));
    EXPECT_TRUE(dialog->testOption(QFileDialog::ReadOnly));
    auto* newFolder = dialog->findChild<QWidget*>(QStringLiteral("newFolderButton"));
    ASSERT_NE(newFolder, nullptr);
    EXPECT_FALSE(newFolder->isEnabled());
    int writers = 0;
    for (QAction* action : dialog->findChildren<QAction*>()) {
      if (action->text() == "&Rename" || action->text() == "&Delete") {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        ++writers;
      }
    }
    EXPECT_EQ(writers, 2);
    answered = true;
    dialog->reject();
  });
  EXPECT_FALSE(platform->ChooseOpenFile(Window.get(), settings));
  EXPECT_TRUE(answered);
}

TEST(QtPlatform, FileExistsCountsNoFolder) {
  kvt23::testing::TempDir dir;
  EXPECT_TRUE(kvt23::FileExists(dir.Write("a.txt", "")));
  EXPECT_FALSE(kvt23::FileExists(dir.Path().string()));
  EXPECT_FALSE(kvt23::FileExists((dir.Path() / "none").string()));
}
