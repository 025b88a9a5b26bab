// A small model of what the drill must show, for the model-checked window
// test: the list a deal draws from, the mode, the score, the verdict, the
// problem on show with its explanations, the Debug and About states, and the
// message boxes each action must bring up. The test applies every action to
// the model and to the real window and compares the two after each one.
//
// The model knows which lines a deal may take, not which it takes: after a
// deal the test reads the chosen lines off the window (the debug labels), the
// model checks them against its rules and from then on holds them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MessageTexts.h"
#include "ShownText.h"

namespace drillmodel {

// The phrase list as play must see it: lines 0 to LastLine.
struct ModelList {
  std::string Name;
  std::vector<std::string> Lines;
  bool Refused = false;  // a coded file that could not be decoded: never dealt from
};
using ListPtr = std::shared_ptr<const ModelList>;

// The lines the window holds before any file is loaded.
inline ListPtr PlaceholderList() {
  return std::make_shared<const ModelList>(ModelList{
      "placeholder lines",
      {"Hidden memo. Is used", "first to hold KVT23,", "then right and wrong", "phrases."}});
}

// How loading a file must end.
struct FileOutcome {
  enum class Kind { Accepted, CheckFailed, Refused, CannotOpen, Missing };
  Kind Result = Kind::Accepted;
  ListPtr List;               // the list it leaves (Accepted, CheckFailed, Refused)
  bool GlobalNotice = false;  // the global scheme's notice comes before all else
  QString Path;               // as the messages name it
};

// A box the rules ask for: where it stands and, where the text is fixed, its text.
struct ExpectedMessage {
  bool Centred = false;  // else at the window position
  std::optional<QString> Text;
};

inline constexpr std::string_view DebugNotice =
    "When you turn on the Debug option the program begins displaying the ID number of each "
    "phrase. Report the phrase, it's ID number, and what you think it ought to be (right or "
    "wrong) if you feel the program is marking you unfairly.";

// The phrase and the explanation of a phrase line: split at the first "|".
struct LineParts {
  std::string Phrase;
  std::string Explanation;
};
inline LineParts PartsOf(std::string_view line) {
  if (line.empty()) return {};
  const std::string_view text = line.substr(1);
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, bar)), std::string(text.substr(bar + 1))};
}

inline QString DefaultExplanation(char target) {
  return target == 'w' ? QStringLiteral("<There is nothing wrong in this phrase>")
                       : QStringLiteral("<no explanation provided by author of question set>");
}

// Whether `list` can serve a mode: one line with its target mark and three
// with the other. A refused list serves no mode.
inline bool CanServe(const ModelList& list, char target) {
  const char other = target == 'r' ? 'w' : 'r';
  int targets = 0;
  int others = 0;
  for (const std::string& line : list.Lines) {
    if (line.empty()) continue;
    targets += line.front() == target;
    others += line.front() == other;
  }
  return !list.Refused && targets >= 1 && others >= 3;
}

// The percentage of correct clicks as the score rule gives it, in integers:
// 100 less the wrong share rounded half to even.
inline QString PercentShown(std::int64_t problems, std::int64_t clicks) {
  if (problems <= 3) return QStringLiteral("- - -");
  const std::int64_t scaled = (clicks - problems) * 100;
  std::int64_t share = scaled / clicks;
  const std::int64_t twiceRest = 2 * (scaled % clicks);
  if (twiceRest > clicks || (twiceRest == clicks && share % 2 == 1)) ++share;
  return QString::number(100 - share);
}

class Model {
 public:
  enum class Shown { Placeholders, Nothing, Problem };

  // --- What the window must show ---
  ListPtr List = PlaceholderList();  // what the next deal draws from
  char Target = 'r';
  bool Debug = false;
  bool About = false;
  bool Ended = false;
  std::int64_t ProblemsDone = 0;
  std::int64_t ClicksUsed = 0;
  QString Verdict;  // "", "Hi!", "Yes!" (on green) or "No!"
  QString PrevQuestion;
  QString WrongInPrev;
  Shown Show = Shown::Placeholders;
  ListPtr DealtFrom;  // the problem on show: its list, its mode and its lines
  char DealtTarget = 'r';
  std::array<std::int64_t, 4> DealtLines{-1, -1, -1, -1};
  bool AwaitingDeal = false;  // a deal happened: its lines are still to be read
  std::array<bool, 4> HelpVisible{true, true, true, true};  // emptied, not hidden, at start-up

  // --- What the current action must bring up ---
  std::vector<ExpectedMessage> Messages;
  int DialogsOpened = 0;
  int QuitRequests = 0;  // since start-up
  int HelpOpened = 0;    // since start-up

  // Clears what one action must bring up, before the next action.
  void NextAction() {
    Messages.clear();
    DialogsOpened = 0;
  }

  // The mark of option k of the problem on show; 0 when none is on show.
  char MarkOf(int k) const {
    if (Show != Shown::Problem || AwaitingDeal) return 0;
    return LineOf(k).front();
  }
  // The option that answers the problem on show, if any.
  std::optional<int> TargetOption() const {
    for (int k = 0; k < 4; ++k) {
      if (MarkOf(k) == Target) return k;
    }
    return std::nullopt;
  }
  QString PhraseOf(int k) const {
    if (Show == Shown::Placeholders) return QStringLiteral("<Option %1>").arg(k + 1);
    if (Show == Shown::Nothing) return QString();
    return QString::fromStdString(PartsOf(LineOf(k)).Phrase);
  }
  QString ExplanationOf(int k) const {
    if (Show != Shown::Problem) return QString();
    const std::string explanation = PartsOf(LineOf(k)).Explanation;
    return explanation.empty() ? DefaultExplanation(DealtTarget)
                               : QString::fromStdString(explanation);
  }
  const std::string& LineOf(int k) const {
    return DealtFrom->Lines[static_cast<std::size_t>(DealtLines[static_cast<std::size_t>(k)])];
  }

  // --- Actions ---

  // Start round with the open dialog: `chosen` is the file, nothing when cancelled.
  void StartRound(const std::optional<FileOutcome>& chosen) {
    BeginRound();
    ++DialogsOpened;
    if (!chosen) {
      AtWindow(ShownText(kvt23::texts::NoFileChosenPieces));
      return;
    }
    Load(*chosen);
  }

  // Start round with a direct file: the first loads it; later ones keep the list.
  void DirectStartRound(const FileOutcome& direct) {
    BeginRound();
    if (DirectLoaded_) {
      Deal();
      return;
    }
    DirectLoaded_ = true;
    if (direct.Result == FileOutcome::Kind::Missing) {
      Messages.push_back(
          {true, ShownText(std::span(kvt23::texts::DirectFileMissingPieces).first(1)) +
                     direct.Path +
                     ShownText(std::span(kvt23::texts::DirectFileMissingPieces).subspan(1))});
      ++QuitRequests;
      Ended = true;
      return;
    }
    Load(direct);
  }

  // A click on option k; returns whether it solved the problem on show.
  bool Click(int k) {
    if (About) return false;  // buttons disabled, phrases covered
    const bool correct = MarkOf(k) == Target;
    if (correct) {
      if (Target == 'w') {
        PrevQuestion = PhraseOf(k);
        const QString explanation = ExplanationOf(k);
        WrongInPrev =
            explanation == DefaultExplanation('w')
                ? QStringLiteral("<The question file author did not explain the flaw in this.>")
                : explanation;
      }
      Verdict = QStringLiteral("Yes!");
      Deal();
      ++ProblemsDone;
    } else {
      Verdict = QStringLiteral("No!");
      HelpVisible[static_cast<std::size_t>(k)] = true;
    }
    ++ClicksUsed;
    return correct;
  }

  // A double-click: its second press is no click when the first solved the problem.
  void DoubleClick(int k) {
    if (!Click(k)) Click(k);
  }

  void ModeCommand(char target) {
    Target = target;
    PrevQuestion.clear();
    WrongInPrev.clear();
    Deal();
  }

  void DebugCommand() {
    Debug = !Debug;
    if (Debug) AtWindow(QString::fromLatin1(DebugNotice.data(), DebugNotice.size()));
  }

  void AboutCommand() { About = true; }
  void HelpCommand() { ++HelpOpened; }
  void Quit() {
    ++QuitRequests;
    Ended = true;
  }
  void AboutOk() { About = false; }

  // The test read the lines of the last deal off the window.
  void Dealt(const std::array<std::int64_t, 4>& lines) {
    DealtLines = lines;
    AwaitingDeal = false;
  }

 private:
  void BeginRound() {
    ProblemsDone = 0;
    ClicksUsed = 0;
    Verdict = QStringLiteral("Hi!");
  }

  void Load(const FileOutcome& file) {
    using Kind = FileOutcome::Kind;
    if (file.GlobalNotice) Centred(ShownText(kvt23::texts::GlobalSchemeNoticePieces));
    switch (file.Result) {
      case Kind::Accepted:
        List = file.List;
        Deal();
        break;
      case Kind::CheckFailed:
        List = file.List;
        AtWindow(ShownText(kvt23::texts::CheckFailedPieces));
        break;
      case Kind::Refused:
        List = file.List;
        AtWindow(std::nullopt);
        break;
      case Kind::CannotOpen:
        Centred(QStringLiteral("Cannot open file ") + file.Path);
        break;
      case Kind::Missing:
        AtWindow(ShownText(std::span(kvt23::texts::FileGonePieces).first(2)));
        AtWindow(ShownText(std::span(kvt23::texts::FileGonePieces).subspan(2)));
        break;
    }
  }

  // A new problem from List, or, when List cannot serve the mode, a box that
  // says why and no problem on show.
  void Deal() {
    HelpVisible = {false, false, false, false};
    if (CanServe(*List, Target)) {
      Show = Shown::Problem;
      DealtFrom = List;
      DealtTarget = Target;
      AwaitingDeal = true;
    } else {
      Show = Shown::Nothing;
      DealtFrom.reset();
      AwaitingDeal = false;
      AtWindow(std::nullopt);
    }
  }

  void AtWindow(std::optional<QString> text) { Messages.push_back({false, std::move(text)}); }
  void Centred(QString text) { Messages.push_back({true, std::move(text)}); }

  bool DirectLoaded_ = false;
};

}  // namespace drillmodel
