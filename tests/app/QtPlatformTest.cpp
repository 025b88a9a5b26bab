// The program's own platform services: the message box and the open dialog,
// answered from a timer as a user would. They run on the offscreen platform, and
// once more under a virtual X server (the test x11.platform_services).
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
#include <functional>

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

}  // namespace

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
  platform->ShowMessage("<b>two</b>\rlines", "Caption", QPoint(347, 240));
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
  platform->ShowMessage(text, "Caption", std::nullopt);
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
