#include "Kvt23u1.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyleHints>
#include <QTimer>
#include <chrono>
#include <utility>

#include "DrillTexts.h"
#include "MessageTexts.h"
#include "QuestionFile.h"
#include "ScreenText.h"
#include "WindowTexts.h"
#include "ui_Kvt23u1.h"

namespace texts = kvt23::texts;
namespace windowtexts = kvt23::windowtexts;
namespace drilltexts = kvt23::drilltexts;

// The resources live in a static library: register them before first use.
static void InitAppResources() { Q_INIT_RESOURCE(kvt23); }

namespace {

const QColor LimeColour(0, 255, 0);

// Gives `widget` a ground of its own and the colour of what it writes on it.
void PaintOn(QWidget* widget, const QColor& ground, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ground);
  palette.setColor(QPalette::WindowText, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QString Descrambled(std::span<const std::string_view> pieces) {
  return QString::fromStdString(texts::DescrambleJoined(pieces));
}

// The calligraphic face of the verdict; where it is not installed, font
// matching falls back to the default face.
const QString CalligraphicFamily = QStringLiteral("Z003");

QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false) {
  QFont font;
  if (family == PhraseFamily) {
    font = PhraseFont();
  } else {
    if (!family.isEmpty()) font.setFamily(family);
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

// Lets the window breathe while a file loads, at most every 10 ms of work:
// a pass through the event queue after each of a million lines would cost more
// than the load itself.
class TKvt23f1::WindowLoadEvents final : public kvt23::LoadEvents {
 public:
  explicit WindowLoadEvents(TKvt23f1& window) : Window_(window) {}

  bool LetPendingEventsRun() override {
    // The clock is read every 64th turn only, to keep it off the per-line path.
    if (Turns_++ % 64 == 0 && std::chrono::steady_clock::now() >= NextRun_) {
      Window_.Platform_.RunPendingEvents();
      NextRun_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
    }
    return !Window_.Ending_;
  }
  void ShowGlobalSchemeNotice(const std::string& text) override {
    Window_.ShowCentred(QString::fromStdString(text));
  }
  void EndProgramWithMessage(const std::string& text) override {
    Window_.ShowCentred(QString::fromStdString(text));
    Window_.EndProgram();
  }

 private:
  TKvt23f1& Window_;
  std::uint64_t Turns_ = 0;
  std::chrono::steady_clock::time_point NextRun_{};  // the first turn runs them
};

TKvt23f1::TKvt23f1(Platform& platform, ApplicationObject& application,
                   const std::vector<std::string>& arguments, kvt23::QuestionSetSettings defaults,
                   QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TKvt23f1>()),
      Platform_(platform),
      Application_(application) {
  InitAppResources();
  ui->setupUi(this);
  Buttons_ = {ui->Button1, ui->Button2, ui->Button3, ui->Button4};
  PhraseLabels_ = {ui->lQ1, ui->lQ2, ui->lQ3, ui->lQ4};
  HelpLabels_ = {ui->laHelp1, ui->laHelp2, ui->laHelp3, ui->laHelp4};
  DebugLabels_ = {ui->laDBa, ui->laDBb, ui->laDBc, ui->laDBd};
  ApplyFonts();
  for (std::size_t k = 0; k < Buttons_.size(); ++k) ShowOption(k, PhraseLabels_[k]->text());
  for (QLabel* figure : {ui->laPDone, ui->laClUsed, ui->laPerRt})
    ShowFigure(figure, figure->text());
  for (QLabel* label : DebugLabels_) SetAutoSizeText(label, label->text());
  resize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
  ConnectControls();
  FormCreate(arguments, std::move(defaults));
  ui->centralWidget->setMinimumSize(LayoutExtent());
}

// The smallest client area in which every control of the layout shows whole: the window
// cannot be made smaller than that and its menu bar. The phrase memo never shows and
// the about text fills whatever area there is, so neither counts.
QSize TKvt23f1::LayoutExtent() const {
  QRect extent;
  for (const QWidget* control :
       ui->centralWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control != ui->meQuestions && control != ui->meAbout) extent |= control->geometry();
  }
  return {extent.right() + 1, extent.bottom() + 1};
}

TKvt23f1::~TKvt23f1() = default;

void TKvt23f1::ApplyFonts() {
  const QFont formFont = PixelFont(QString(), 13);
  setFont(formFont);
  const QFont phraseFont = PixelFont(PhraseFamily, 21);
  for (QLabel* label : PhraseLabels_) label->setFont(phraseFont);
  ui->lRightWrong->setFont(PixelFont(CalligraphicFamily, 24));
  for (QLabel* label : DebugLabels_) label->setFont(PixelFont(QStringLiteral("Arial"), 12));
  ui->laClickWhich->setFont(PixelFont(PhraseFamily, 21, false, true));
  ui->laPrevQuestion->setFont(PixelFont(QString(), 13, true));
  // The verdict strip and label paint their own colour.
  ui->lRtWrgBkGnd->setAutoFillBackground(true);
  ui->lRightWrong->setAutoFillBackground(true);
}

void TKvt23f1::ConnectControls() {
  // A click on an option's button or on its phrase label answers with that option.
  const std::array<void (TKvt23f1::*)(), 4> optionClicks = {
      &TKvt23f1::Button1Click, &TKvt23f1::Button2Click, &TKvt23f1::Button3Click,
      &TKvt23f1::Button4Click};
  for (std::size_t k = 0; k < Buttons_.size(); ++k) {
    connect(Buttons_[k], &QPushButton::clicked, this, optionClicks[k]);
    connect(PhraseLabels_[k], &ClickLabel::clicked, this, optionClicks[k]);
    // Their presses pass through eventFilter, which spots a solving double-click.
    Buttons_[k]->installEventFilter(this);
    PhraseLabels_[k]->installEventFilter(this);
  }
  connect(ui->Startround1, &QAction::triggered, this, &TKvt23f1::StartRoundClick);
  connect(ui->mQuit1, &QAction::triggered, this, &TKvt23f1::mQuit1Click);
  connect(ui->mOmDbug1, &QAction::triggered, this, &TKvt23f1::mOmDbug1Click);
  connect(ui->ClickRight1, &QAction::triggered, this, &TKvt23f1::ClickRight1Click);
  connect(ui->ClickWrong1, &QAction::triggered, this, &TKvt23f1::ClickWrong1Click);
  connect(ui->mAbout2, &QAction::triggered, this, &TKvt23f1::bAboutClick);
  connect(ui->mHelp, &QAction::triggered, this, &TKvt23f1::mHelpClick);
  connect(ui->bAboutHide, &QPushButton::clicked, this, &TKvt23f1::bAboutHideClick);
  ui->meAbout->viewport()->installEventFilter(this);
  ui->centralWidget->installEventFilter(this);
  // The keys A to D and 1 to 4 answer as a click on the letter button does.
  for (std::size_t k = 0; k < Buttons_.size(); ++k) {
    const int offset = static_cast<int>(k);
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_A + offset), QKeySequence(Qt::Key_1 + offset),
          QKeySequence(Qt::KeypadModifier | (Qt::Key_1 + offset))}) {
      auto* shortcut = new QShortcut(key, this);
      // A held key is one answer: its auto-repeated presses would answer problems
      // the learner never saw.
      shortcut->setAutoRepeat(false);
      connect(shortcut, &QShortcut::activated, this, [this, k] {
        if (Buttons_[k]->isEnabled()) Buttons_[k]->click();
      });
    }
  }
}

void TKvt23f1::FormCreate(const std::vector<std::string>& arguments,
                          kvt23::QuestionSetSettings defaults) {
  // The order is deliberate: the settings take their defaults before the command line is
  // applied, the open dialog's folder comes from them after it, and the command line's
  // messages come before the title is set.
  SetClickRightMode();
  ui->laVer2->setText(QString::fromLatin1(VersionText));
  ui->laVer2->adjustSize();
  PlaceWindow();
  Application_.HelpFile = Platform_.ProgramFolder() + windowtexts::HelpFileName;
  ReadAboutText();
  ReadCommandLine(arguments, std::move(defaults));
  SetUpOpenDialog();
  for (QLabel* label : HelpLabels_) SetAutoSizeText(label, QString());
  HideAboutText();
  DBLabelsMakeHidden();
  SetTitles();
  ui->pScoresEtc->SetCaption(QString());
  Random_ = std::make_unique<kvt23::SeededRandom>(
      static_cast<std::uint64_t>(Platform_.MillisecondsSinceMidnight()));
  PaintSchemeColours();
}

// Half a client area up and left of the screen centre, kept on the screen, where the
// window system lets the program place it.
void TKvt23f1::PlaceWindow() {
  if (!Platform_.PlacesWindows()) return;
  const QSize screen = Platform_.ScreenSize();
  const int top = screen.height() / 2 - ClientSize.height() / 2;
  const int left = screen.width() / 2 - ClientSize.width() / 2;
  move(std::max(left, 0), std::max(top, 0));
}

// The about text from the resources, with the version line third.
void TKvt23f1::ReadAboutText() {
  QFile aboutFile(QStringLiteral(":/AboutText.txt"));
  QStringList about;
  if (aboutFile.open(QIODevice::ReadOnly)) {
    about = QString::fromUtf8(aboutFile.readAll()).split(QLatin1Char('\n'));
    if (!about.isEmpty() && about.last().isEmpty()) about.removeLast();
  } else {
    qWarning("kvt23: the about text is missing from the program's resources");
  }
  const QString versionLine = windowtexts::AboutVersionLead + QString::fromLatin1(VersionText) +
                              windowtexts::AboutVersionTail;
  about.insert(std::min<qsizetype>(2, about.size()), versionLine);
  ui->meAbout->setPlainText(about.join(QLatin1Char('\n')));
}

// The command line's messages come centred: the window is not shown yet.
void TKvt23f1::ReadCommandLine(const std::vector<std::string>& arguments,
                               kvt23::QuestionSetSettings defaults) {
  kvt23::CommandLine line =
      kvt23::ReadCommandLine(arguments, std::move(defaults),
                             [this](const std::string& text) { ShowCentred(ScreenText(text)); });
  Clps_ = std::move(line.Clps);
  Settings_ = std::move(line.Settings);
}

void TKvt23f1::SetUpOpenDialog() {
  OpenDialog1_.Title = windowtexts::OpenDialogTitle;
  OpenDialog1_.Filters = {windowtexts::QuestionSetFilter, windowtexts::AnyFileFilter};
  OpenDialog1_.InitialFolder = ScreenText(kvt23::FileSystemPath(Settings_.QuestionDir));
}

// Hidden, and from now on covering the whole client area when shown.
void TKvt23f1::HideAboutText() {
  ui->meAbout->hide();
  ui->meAbout->setGeometry(QRect(QPoint(0, 0), ClientSize));
  AboutFillsClientArea_ = true;
  ui->bAboutHide->hide();
}

// The title that captions message boxes, and the window caption.
void TKvt23f1::SetTitles() {
  Application_.Title = Descrambled(texts::TitlePieces);
  TitleSet_ = true;
  setWindowTitle(Descrambled(texts::CaptionPieces) + QString::fromLatin1(VersionText));
}

// The client area in the scheme's window colour, its labels in the text colour that goes
// with it (black on white in a light scheme, light on dark in a dark one); the score panel
// keeps the button face, on which its raised frame reads as raised.
void TKvt23f1::PaintSchemeColours() {
  const QPalette scheme = ui->centralWidget->palette();
  PaintOn(ui->centralWidget, scheme.color(QPalette::Base), scheme.color(QPalette::Text));
  PaintOn(ui->pScoresEtc, scheme.color(QPalette::Button), scheme.color(QPalette::ButtonText));
}

bool TKvt23f1::event(QEvent* event) {
  const bool result = QMainWindow::event(event);
  // The first round starts when the window first becomes active; where nothing
  // activates windows (no window manager), right after it is first shown.
  if (event->type() == QEvent::WindowActivate) {
    FormActivate();
  } else if (event->type() == QEvent::Show && !Activated_) {
    QTimer::singleShot(0, this, &TKvt23f1::FormActivate);
  }
  return result;
}

void TKvt23f1::FormActivate() {
  if (Activated_) return;
  Activated_ = true;
  StartRoundClick();
}

void TKvt23f1::closeEvent(QCloseEvent* event) {
  EndProgram();
  event->accept();
}

bool TKvt23f1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->meAbout->viewport() && event->type() == QEvent::MouseButtonRelease) {
    meAboutClick();
  }
  if (watched == ui->centralWidget && event->type() == QEvent::Resize && AboutFillsClientArea_) {
    ui->meAbout->setGeometry(ui->centralWidget->rect());
  }
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
      type == QEvent::MouseButtonRelease) {
    const auto& mouse = *static_cast<const QMouseEvent*>(event);
    for (std::size_t k = 0; k < Buttons_.size(); ++k) {
      if ((watched != Buttons_[k] && watched != PhraseLabels_[k]) ||
          mouse.button() != Qt::LeftButton) {
        continue;
      }
      if (type == QEvent::MouseButtonRelease) {
        // The widget turns the release into its click, or into none when the press was
        // dragged off it; then the press is spent.
        watched->event(event);
        Presses_.Released();
        return true;
      }
      const auto interval =
          static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
      // Swallowed, the press reaches neither the button nor the label.
      return Presses_.Pressed(k, mouse.timestamp(), type == QEvent::MouseButtonDblClick, interval);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- About, Help, Quit, Debug ----

void TKvt23f1::bAboutClick() {
  if (Loading_) return;
  ui->meAbout->show();
  ui->bAboutHide->show();
  ui->bAboutHide->setFocus();
  for (QPushButton* button : Buttons_) button->setEnabled(false);
  ui->pScoresEtc->hide();
}

void TKvt23f1::bAboutHideClick() {
  ui->meAbout->hide();
  ui->bAboutHide->hide();
  for (QPushButton* button : Buttons_) button->setEnabled(true);
  ui->pScoresEtc->show();
}

// A click on the about text keeps it shown; only OK closes it.
void TKvt23f1::meAboutClick() {}

void TKvt23f1::mQuit1Click() { EndProgram(); }

void TKvt23f1::mHelpClick() { Platform_.ShowHelp(this, Application_.HelpFile); }

void TKvt23f1::mOmDbug1Click(bool checkedNow) {
  // The action has already flipped its mark; the handler decides from the old one.
  const bool wasChecked = !checkedNow;
  if (Loading_) {
    ui->mOmDbug1->setChecked(wasChecked);
    return;
  }
  if (wasChecked) {
    ui->mOmDbug1->setChecked(false);
    DBLabelsMakeHidden();
    return;
  }
  ui->mOmDbug1->setChecked(true);
  DBLabelsMakeVis();
  ShowAtWindow(windowtexts::DebugNotice);
}

void TKvt23f1::DBLabelsMakeVis() {
  for (QLabel* label : DebugLabels_) label->show();
}

void TKvt23f1::DBLabelsMakeHidden() {
  for (QLabel* label : DebugLabels_) label->hide();
}

// ---- Start round ----

void TKvt23f1::StartRoundClick() {
  if (Loading_) return;
  InitScoresEtc();
  UpAndDispScore();
  SetVerdict(windowtexts::RoundVerdict, palette().color(QPalette::Button));
  // A direct file is chosen and loaded once; later rounds deal from the list as it stands.
  const bool keepList = Settings_.DirectFile && !QuestionFilePath_.empty();
  const RoundFile file = keepList ? RoundFile{LoadOutcome::Ready, {}} : ChooseAndLoadFile();
  LoadOutcome_ = file.Outcome;
  if (ShowLoadOutcome(file)) ChooseAndDisplay();
}

TKvt23f1::RoundFile TKvt23f1::ChooseAndLoadFile() {
  if (Settings_.DirectFile) {
    QuestionFilePath_ = kvt23::FileSystemPath(Settings_.QuestionDir + Settings_.QuestionFileName);
    if (!kvt23::FileExists(QuestionFilePath_)) return {LoadOutcome::DirectFileMissing, {}};
  } else {
    OpenDialog1_.FileName = ScreenText(Settings_.QuestionFileName);
    const std::optional<QString> chosen = Platform_.ChooseOpenFile(this, OpenDialog1_);
    // The program may have been told to end while the dialog was open.
    if (Ending_) return {LoadOutcome::Ended, {}};
    if (!chosen) return {LoadOutcome::Cancelled, {}};
    QuestionFilePath_ = QFile::encodeName(*chosen).toStdString();
  }
  return LoadChosenFile();
}

TKvt23f1::RoundFile TKvt23f1::LoadChosenFile() {
  if (!kvt23::FileExists(QuestionFilePath_)) return {LoadOutcome::Missing, {}};
  WindowLoadEvents events(*this);
  Loading_ = true;
  const kvt23::LoadReport report = kvt23::LoadQuestionFile(PhraseList_, QuestionFilePath_, events);
  Loading_ = false;
  switch (report.Result) {
    case kvt23::LoadResult::Accepted:
      LastLine_ = report.LastLine;
      RefusedFile_.reset();
      return {LoadOutcome::Ready, {}};
    case kvt23::LoadResult::CheckFailed:
      LastLine_ = report.LastLine;
      RefusedFile_.reset();
      return {LoadOutcome::CheckFailed, {}};
    case kvt23::LoadResult::LoadFailed:
      // The list is as it was.
      return {LoadOutcome::LoadFailed, report.Message};
    case kvt23::LoadResult::Refused:
      // The list holds the file as far as it was decoded; play reads up to its last line.
      LastLine_ = PhraseList_.Count() - 1;
      RefusedFile_ = QuestionFilePath_;
      return {LoadOutcome::Refused, report.Message};
    case kvt23::LoadResult::Ended:
      break;
  }
  return {LoadOutcome::Ended, {}};
}

bool TKvt23f1::ShowLoadOutcome(const RoundFile& file) {
  switch (file.Outcome) {
    case LoadOutcome::Ready:
      return true;
    case LoadOutcome::Cancelled:
      ShowAtWindow(Descrambled(texts::NoFileChosenPieces));
      break;
    case LoadOutcome::CheckFailed:
      ShowAtWindow(Descrambled(texts::CheckFailedPieces));
      break;
    case LoadOutcome::Missing:
      ShowAtWindow(Descrambled(std::span(texts::FileGonePieces).first(2)));
      ShowAtWindow(Descrambled(std::span(texts::FileGonePieces).subspan(2)));
      break;
    case LoadOutcome::DirectFileMissing:
      ShowCentred(Descrambled(std::span(texts::DirectFileMissingPieces).first(1)) +
                  ScreenText(QuestionFilePath_) +
                  Descrambled(std::span(texts::DirectFileMissingPieces).subspan(1)));
      EndProgram();
      break;
    case LoadOutcome::LoadFailed:
      ShowCentred(ScreenText(file.Message));
      break;
    case LoadOutcome::Refused:
      ShowAtWindow(ScreenText(file.Message));
      break;
    case LoadOutcome::Ended:
      break;
  }
  return false;
}

// ---- Dealing ----

void TKvt23f1::HideHelps() {
  for (QLabel* label : HelpLabels_) label->hide();
}

void TKvt23f1::ChooseAndDisplay() {
  HideHelps();
  if (RefusedFile_) {
    ClearProblem(windowtexts::RefusedListLead + ScreenText(*RefusedFile_) +
                 windowtexts::RefusedListTail);
    return;
  }
  if (auto why = kvt23::WhyCannotDeal(PhraseList_, LastLine_, *Mode_)) {
    ClearProblem(ScreenText(*why));
    return;
  }
  const kvt23::ChosenLines lines = kvt23::ChooseLines(PhraseList_, LastLine_, *Mode_, *Random_);
  const kvt23::Problem problem = kvt23::MakeProblem(PhraseList_, lines, *Mode_);
  for (std::size_t k = 0; k < problem.Options.size(); ++k) {
    const kvt23::Option& option = problem.Options[k];
    SetAutoSizeText(DebugLabels_[k], QString::number(option.Line));
    ShowOption(k, ScreenText(option.Phrase));
    SetAutoSizeText(HelpLabels_[k], ScreenText(option.Explanation));
  }
  OptionMarks_ = problem.Marks();
}

void TKvt23f1::ClearProblem(const QString& why) {
  // No problem stays on show, so nothing stale can be scored.
  for (std::size_t k = 0; k < PhraseLabels_.size(); ++k) {
    ShowOption(k, QString());
    SetAutoSizeText(HelpLabels_[k], QString());
    SetAutoSizeText(DebugLabels_[k], windowtexts::NothingShown);
  }
  OptionMarks_ = {};
  ShowAtWindow(why);
}

// ---- Answering and modes ----

void TKvt23f1::OptionClick(std::size_t option) {
  if (Loading_) return;
  const bool correct = kvt23::IsCorrectClick(OptionMarks_[option], *Mode_);
  Presses_.Judged(option, correct);
  if (correct) {
    ShowPrevWrongPhrase(PhraseLabels_[option]->text(), HelpLabels_[option]->text());
    Y();
  } else {
    N();
    HelpLabels_[option]->show();
  }
  ++Score_.ClicksUsed;
  UpAndDispScore();
}

// Y and N, the two verdicts: "Yes!" (and the next problem) and "No!".
void TKvt23f1::Y() {
  SetVerdict(windowtexts::CorrectVerdict, LimeColour);
  ChooseAndDisplay();
  ++Score_.ProblemsDone;
}

void TKvt23f1::N() { SetVerdict(windowtexts::WrongVerdict, palette().color(QPalette::Button)); }

void TKvt23f1::ShowPrevWrongPhrase(const QString& phrase, const QString& explanation) {
  if (Mode_->TargetMark != kvt23::WrongMark) return;
  ui->laPrevQuestion->setText(phrase);
  // The label holds only text, so an unexplained line is told by the default text it was given.
  ui->laWrongInPrev->setText(explanation ==
                                     QLatin1String(drilltexts::ClickWrongDefaultExplanation.data(),
                                                   drilltexts::ClickWrongDefaultExplanation.size())
                                 ? QString::fromLatin1(drilltexts::UnexplainedFlawText.data(),
                                                       drilltexts::UnexplainedFlawText.size())
                                 : explanation);
}

void TKvt23f1::SetMode(const kvt23::Mode& mode, QAction* checked, QAction* unchecked,
                       const QString& instruction) {
  Mode_ = &mode;
  SetAutoSizeText(ui->laClickWhich, instruction);
  checked->setChecked(true);
  unchecked->setChecked(false);
}

void TKvt23f1::SetClickRightMode() {
  SetMode(kvt23::ClickRightMode, ui->ClickRight1, ui->ClickWrong1,
          windowtexts::ClickRightInstruction);
}

void TKvt23f1::SetClickWrongMode() {
  SetMode(kvt23::ClickWrongMode, ui->ClickWrong1, ui->ClickRight1,
          windowtexts::ClickWrongInstruction);
}

void TKvt23f1::ModeCommand(const kvt23::Mode& mode) {
  const bool right = &mode == &kvt23::ClickRightMode;
  if (Loading_) {
    // Qt has flipped the mark already: put the current mode's marks back.
    ui->ClickRight1->setChecked(Mode_ == &kvt23::ClickRightMode);
    ui->ClickWrong1->setChecked(Mode_ == &kvt23::ClickWrongMode);
    return;
  }
  ui->ClickRight1->setChecked(right);
  ui->ClickWrong1->setChecked(!right);
  ui->laPrevQuestion->clear();
  ui->laWrongInPrev->clear();
  if (right) {
    SetClickRightMode();
  } else {
    SetClickWrongMode();
  }
  ChooseAndDisplay();
}

void TKvt23f1::ClickRight1Click() { ModeCommand(kvt23::ClickRightMode); }

void TKvt23f1::ClickWrong1Click() { ModeCommand(kvt23::ClickWrongMode); }

// ---- Score ----

void TKvt23f1::InitScoresEtc() {
  Score_ = kvt23::Score{};
  ShowFigure(ui->laPerRt, windowtexts::NothingShown);
}

void TKvt23f1::UpAndDispScore() { ShowScore(Score_); }

void TKvt23f1::ShowScore(const kvt23::Score& score) {
  ShowFigure(ui->laPDone, QString::number(score.ProblemsDone));
  ShowFigure(ui->laClUsed, QString::number(score.ClicksUsed));
  const std::optional<kvt23::Percentage> percentage = kvt23::ComputePercentage(score);
  if (!percentage) return;
  // Nothing reads it: kept as the window's record of the last computed share.
  WrongShare_ = percentage->WrongShare;
  if (percentage->ShareAbove100) ShowAtWindow(Descrambled(texts::ShareAbove100Pieces));
  ShowFigure(ui->laPerRt, QString::number(percentage->Shown));
}

// ---- Shared pieces ----

void TKvt23f1::SetVerdict(const QString& caption, const QColor& colour) {
  for (QLabel* label : {ui->lRtWrgBkGnd, ui->lRightWrong}) {
    // The text colour that goes with the ground: black on green, the scheme's
    // button text on the button face.
    PaintOn(
        label, colour,
        colour == LimeColour ? QColor(Qt::black) : label->palette().color(QPalette::ButtonText));
  }
  ui->lRightWrong->setText(caption);
  ui->lRightWrong->setAccessibleName(windowtexts::VerdictName + caption);
}

// Screen readers hear each option as its letter and phrase, and each score
// figure with its heading; setting the name announces the change.
void TKvt23f1::ShowOption(std::size_t option, const QString& phrase) {
  PhraseLabels_[option]->setText(phrase);
  Buttons_[option]->setAccessibleName(QString(windowtexts::OptionName)
                                          .arg(QChar(u'A' + static_cast<char16_t>(option)))
                                          .arg(phrase));
}

void TKvt23f1::ShowFigure(QLabel* figure, const QString& text) {
  figure->setText(text);
  const QLabel* heading = figure == ui->laPDone    ? ui->Label2
                          : figure == ui->laClUsed ? ui->Label3
                                                   : ui->Label4;
  figure->setAccessibleName(heading->text() + windowtexts::FigureNameSeparator + text);
}

void TKvt23f1::SetAutoSizeText(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

QString TKvt23f1::MessageCaption() const {
  return TitleSet_ ? Application_.Title : Platform_.DefaultTitle();
}

void TKvt23f1::ShowCentred(const QString& text) {
  if (!Ending_) Platform_.ShowMessage(this, text, MessageCaption(), std::nullopt);
}

void TKvt23f1::ShowAtWindow(const QString& text) {
  if (!Ending_) Platform_.ShowMessage(this, text, MessageCaption(), pos() + MessageOffset);
}

void TKvt23f1::EndProgram() {
  if (Ending_) return;
  Ending_ = true;
  Platform_.RequestQuit();
}
