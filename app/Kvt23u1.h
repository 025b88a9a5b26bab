// The main window TKvt23f1 and everything it shows.
//
// Data flow: start-up (FormCreate) sets the mode, places the window, reads the
// command line into QuestionSetSettings and seeds the random source. The first
// activation runs Start round, which chooses a file (open dialog or the direct
// path), has questions/ load it into PhraseList_ (marker scan, decoding,
// stripping, the both-marks check) and then deals a problem: drill/ picks the
// four lines and the window shows them, keeping their marks in OptionMarks_.
// An option click is judged against the mode, shown as the verdict, counted in
// Score_, and a correct one deals the next problem. Message boxes, the dialog,
// help and quitting go through Platform, so the tests can script them.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "OptionPresses.h"
#include "PhraseList.h"
#include "Platform.h"
#include "Problem.h"
#include "Score.h"
#include "kvt23/Version.h"

class ClickLabel;
class QAction;
class QLabel;
class QPushButton;

namespace Ui {
class TKvt23f1;
}

// The application-wide values: the title and the help file.
struct ApplicationObject {
  QString Title;
  QString HelpFile;
};

// How one Start round's file step ended. The first four carry the codes of the old
// program, kept so a reader can match them; the others end the command in their own way.
enum class LoadOutcome : std::uint8_t {
  Cancelled = 0,
  CheckFailed = 1,
  Ready = 3,
  Missing = 5,
  DirectFileMissing,  // the program ends
  LoadFailed,         // the file could not be read
  Refused,            // a coded file that could not be decoded
  Ended               // the program was told to end meanwhile
};

class TKvt23f1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* VersionText = kvt23::VersionText;
  static constexpr QSize ClientSize{731, 549};
  // Where a box placed at the window stands: its top-left corner this far from the
  // window's outer top-left corner.
  static constexpr QPoint MessageOffset{200, 130};

  // Creates the window and runs FormCreate; `arguments` are the raw command
  // line without the program's name, applied to the question-set settings
  // `defaults` (the program's own unless a test gives others).
  TKvt23f1(Platform& platform, ApplicationObject& application,
           const std::vector<std::string>& arguments, kvt23::QuestionSetSettings defaults = {},
           QWidget* parent = nullptr);
  ~TKvt23f1() override;

  // Handlers and methods that the tests and the benchmarks call.
  void FormActivate();
  void StartRoundClick();
  void HideHelps();
  // Shows `score` in the panel as UpAndDispScore shows the window's own, with the message
  // of a share above 100 that the counters the window keeps never reach.
  void ShowScore(const kvt23::Score& score);

  // State, read-only, for the tests and the tools that look in.
  const kvt23::QuestionSetSettings& Settings() const { return Settings_; }
  const kvt23::ClpState& Clps() const { return Clps_; }
  const std::string& QuestionFilePath() const { return QuestionFilePath_; }
  LoadOutcome LastLoadOutcome() const { return LoadOutcome_; }
  const kvt23::PhraseList& Phrases() const { return PhraseList_; }
  std::int64_t LastLine() const { return LastLine_; }
  const kvt23::Score& CurrentScore() const { return Score_; }
  const kvt23::OptionMarks& OptionMarks() const { return OptionMarks_; }
  const kvt23::Mode& CurrentMode() const { return *Mode_; }
  const OpenDialogSettings& OpenDialog1() const { return OpenDialog1_; }
  bool IsLoading() const { return Loading_; }
  // The controls, to read them and to act on them as a user does.
  const Ui::TKvt23f1& Controls() const { return *ui; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WindowLoadEvents;

  // A Start round's file step: its outcome, and the loader's message where it has one.
  struct RoundFile {
    LoadOutcome Outcome;
    std::string Message;
  };

  // Handlers.
  void bAboutClick();
  void bAboutHideClick();
  void meAboutClick();
  void mQuit1Click();
  void mHelpClick();
  void mOmDbug1Click(bool checkedNow);
  void Button1Click() { OptionClick(0); }
  void Button2Click() { OptionClick(1); }
  void Button3Click() { OptionClick(2); }
  void Button4Click() { OptionClick(3); }
  void ClickRight1Click();
  void ClickWrong1Click();

  // Methods of the drill.
  void SetClickRightMode();
  void SetClickWrongMode();
  void ChooseAndDisplay();
  void InitScoresEtc();
  void UpAndDispScore();
  // The debug labels, shown or hidden.
  void DBLabelsMakeVis();
  void DBLabelsMakeHidden();
  void Y();
  void N();
  void ShowPrevWrongPhrase(const QString& phrase, const QString& explanation);

  // Start-up and its steps.
  void FormCreate(const std::vector<std::string>& arguments, kvt23::QuestionSetSettings defaults);
  void PlaceWindow();
  void ReadAboutText();
  void ReadCommandLine(const std::vector<std::string>& arguments,
                       kvt23::QuestionSetSettings defaults);
  void SetUpOpenDialog();
  void HideAboutText();
  void SetTitles();
  void PaintSchemeColours();
  void ConnectControls();
  void ApplyFonts();
  QSize LayoutExtent() const;
  // Start round's steps: choose the file (or take the direct one) and load it, then
  // show the outcome's messages; true when a problem is to be dealt.
  RoundFile ChooseAndLoadFile();
  RoundFile LoadChosenFile();
  bool ShowLoadOutcome(const RoundFile& file);
  void OptionClick(std::size_t option);
  void SetMode(const kvt23::Mode& mode, QAction* checked, QAction* unchecked,
               const QString& instruction);
  void ModeCommand(const kvt23::Mode& mode);
  void ClearProblem(const QString& why);
  void SetVerdict(const QString& caption, const QColor& colour);
  void SetAutoSizeText(QLabel* label, const QString& text);
  void ShowOption(std::size_t option, const QString& phrase);
  // A score figure; `figure` is laPDone, laClUsed or laPerRt.
  void ShowFigure(QLabel* figure, const QString& text);

  // Message boxes, centred or at the window position; nothing once ending.
  void ShowCentred(const QString& text);
  void ShowAtWindow(const QString& text);
  QString MessageCaption() const;
  // Ends the program: the event loop stops once the handler returns.
  void EndProgram();

  std::unique_ptr<Ui::TKvt23f1> ui;
  std::array<QPushButton*, 4> Buttons_{};
  std::array<ClickLabel*, 4> PhraseLabels_{};
  std::array<QLabel*, 4> HelpLabels_{};
  std::array<QLabel*, 4> DebugLabels_{};

  Platform& Platform_;
  ApplicationObject& Application_;
  bool TitleSet_ = false;
  kvt23::QuestionSetSettings Settings_;
  kvt23::ClpState Clps_;
  OpenDialogSettings OpenDialog1_;
  std::string QuestionFilePath_;
  LoadOutcome LoadOutcome_ = LoadOutcome::Ready;
  kvt23::PhraseList PhraseList_;
  std::int64_t LastLine_ = 0;
  // The path of a coded file that was refused: its undecoded lines stand in the
  // list, and nothing is dealt from them until a file loads soundly.
  std::optional<std::string> RefusedFile_;
  const kvt23::Mode* Mode_ = &kvt23::ClickRightMode;
  kvt23::OptionMarks OptionMarks_{};
  OptionPresses Presses_;
  kvt23::Score Score_;
  double WrongShare_ = 0;
  std::unique_ptr<kvt23::RandomSource> Random_;
  bool AboutFillsClientArea_ = false;
  bool Activated_ = false;
  bool Loading_ = false;
  bool Ending_ = false;
};
