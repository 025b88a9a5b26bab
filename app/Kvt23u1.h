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
#include "PhraseList.h"
#include "Platform.h"
#include "Problem.h"
#include "Score.h"
#include "kvt23/Version.h"

class ClickLabel;
class QAction;
class QLabel;
class QMouseEvent;
class QPushButton;

namespace Ui {
class TKvt23f1;
}

// What the old application object held: its title and its help file.
struct ApplicationObject {
  QString Title;
  QString HelpFile;
};

// Result of one Start round. The values are the codes of the old program, kept
// so a reader can match them.
enum class LoadOutcome : std::uint8_t { Cancelled = 0, CheckFailed = 1, Ready = 3, Missing = 5 };

class TKvt23f1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* VersionText = kvt23::VersionText;
  static constexpr QSize ClientSize{731, 549};

  // Creates the window and runs FormCreate; `arguments` are the raw command
  // line without the program's name.
  TKvt23f1(Platform& platform, ApplicationObject& application, std::vector<std::string> arguments,
           QWidget* parent = nullptr);
  ~TKvt23f1() override;

  // Handlers and methods that the tests and the benchmarks call.
  void FormActivate();
  void StartRoundClick();
  void HideHelps();
  void UpAndDispScore();

  // The debug labels, shown or hidden.
  void DBLabelsMakeVis();
  void DBLabelsMakeHidden();

  // State, for the tests and the tools that look in.
  const kvt23::QuestionSetSettings& Settings() const { return Settings_; }
  kvt23::QuestionSetSettings& Settings() { return Settings_; }
  const kvt23::ClpState& Clps() const { return Clps_; }
  const std::string& QuestionFilePath() const { return QuestionFilePath_; }
  LoadOutcome LastLoadOutcome() const { return LoadOutcome_; }
  const kvt23::PhraseList& Phrases() const { return PhraseList_; }
  std::int64_t LastLine() const { return LastLine_; }
  const kvt23::Score& CurrentScore() const { return Score_; }
  kvt23::Score& CurrentScore() { return Score_; }
  const kvt23::OptionMarks& OptionMarks() const { return OptionMarks_; }
  const kvt23::Mode& CurrentMode() const { return *Mode_; }
  const OpenDialogSettings& OpenDialog1() const { return OpenDialog1_; }
  bool IsLoading() const { return Loading_; }
  Ui::TKvt23f1& Controls() { return *ui; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WindowLoadEvents;

  // What Start round does next once a file step is over: deal a problem (after
  // choosing: go on to load the file), show the outcome in LoadOutcome_, or end
  // the command here (a failed load, a refused file, the program ending).
  enum class RoundStep : std::uint8_t { Deal, ShowOutcome, Stop };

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
  void Y();
  void N();
  void ShowPrevWrongPhrase(const QString& phrase, const QString& explanation);

  void FormCreate(std::vector<std::string> arguments);
  void ConnectControls();
  void ApplyFonts();
  RoundStep ChooseQuestionFile();
  RoundStep LoadQuestionFile();
  void ShowLoadOutcome();
  void OptionClick(std::size_t option);
  // A left-button press on an option's button or phrase label; true when it is
  // the second press of a double-click whose first press solved the problem.
  bool OptionPressed(std::size_t option, const QMouseEvent& press);
  void SetMode(const kvt23::Mode& mode, QAction* checked, QAction* unchecked,
               const char* instruction);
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
  // Presses on options, by their event time: the last one not yet judged, and
  // the one that solved the last problem.
  struct OptionPress {
    std::size_t Option;
    std::uint64_t Time;
  };
  std::optional<OptionPress> LastPress_;
  std::optional<OptionPress> SolvingPress_;
  kvt23::Score Score_;
  double WrongShare_ = 0;
  std::unique_ptr<kvt23::RandomSource> Random_;
  bool AboutFillsClientArea_ = false;
  bool Activated_ = false;
  bool Loading_ = false;
  bool Ending_ = false;
};
