// Long random sequences of user actions on the real window, each checked
// against the model of DrillModel.h after every action. A failing sequence is
// reported with its seed and the shortest prefix of it that fails.
//
// Environment: KVT23_MODEL_SEED (first sequence's seed: a number, or "clock"
// for one from the clock; by default the one the build takes from the commit
// under test), KVT23_MODEL_SEQUENCES, KVT23_MODEL_ACTIONS (per sequence) and
// KVT23_MODEL_SECONDS (no new sequence starts after this budget).
#include <sys/stat.h>
#include <unistd.h>

#include <QWindow>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "CodedTestFiles.h"
#include "DrillModel.h"
#include "WindowFixture.h"

using drillmodel::FileOutcome;
using drillmodel::ListPtr;
using drillmodel::Model;
using drillmodel::ModelList;
using kvt23::testing::Concat;
using kvt23::testing::Lines;
using OutcomeKind = FileOutcome::Kind;

#ifndef KVT23_MODEL_DEFAULT_SECONDS
#define KVT23_MODEL_DEFAULT_SECONDS 25
#endif
#ifndef KVT23_MODEL_DEFAULT_SEED
#define KVT23_MODEL_DEFAULT_SEED 1
#endif

namespace {

// A file of the pool that the open dialog answers with and direct runs open.
struct PoolFile {
  std::string Name;
  FileOutcome Outcome;
  std::string Bytes;
  bool DeleteWhenChosen = false;       // gone again before loading starts
  std::vector<std::string> Undecoded;  // coded lines that must never reach the screen
};

// `rights` right and `wrongs` wrong phrase lines, every other one explained,
// each naming its set so that a line dealt from the wrong set is seen.
std::vector<std::string> PhraseSet(const std::string& tag, int rights, int wrongs) {
  std::vector<std::string> lines;
  for (int i = 1; i <= std::max(rights, wrongs); ++i) {
    const std::string n = std::to_string(i);
    if (i <= rights) lines.push_back("r" + tag + " right " + n + (i % 2 ? "|why " + tag + n : ""));
    if (i <= wrongs) lines.push_back("w" + tag + " wrong " + n + (i % 2 ? "" : "|flaw " + tag + n));
  }
  return lines;
}

// A plain file of `lines` with a comment and a blank line, which loading strips.
std::string PlainFile(const std::vector<std::string>& lines) {
  return Lines(Concat({{"; a question set", ""}, lines}));
}

std::vector<std::string> CodedLines(const std::vector<std::string>& plain,
                                    kvt23::CodingScheme scheme) {
  return kvt23::testing::AllLines(
      kvt23::testing::ListOf(kvt23::testing::CodedQuestionFile(scheme, "model key 7", plain)));
}

ListPtr ListOf(const std::string& name, std::vector<std::string> lines, bool refused = false) {
  return std::make_shared<const ModelList>(ModelList{name, std::move(lines), refused});
}

PoolFile File(const std::string& name, OutcomeKind result, std::string bytes,
              ListPtr list = nullptr) {
  PoolFile file;
  file.Name = name;
  file.Outcome.Result = result;
  file.Outcome.List = std::move(list);
  file.Bytes = std::move(bytes);
  return file;
}

PoolFile Accepted(const std::string& name, const std::vector<std::string>& lines) {
  return File(name, OutcomeKind::Accepted, PlainFile(lines), ListOf(name, lines));
}

PoolFile CodedSet(const std::string& name, kvt23::CodingScheme scheme) {
  const std::vector<std::string> lines = PhraseSet(name, 5, 5);
  PoolFile file = File(name, OutcomeKind::Accepted,
                       Lines(CodedLines(Concat({{"; coded comment", ""}, lines}), scheme)),
                       ListOf(name, lines));
  file.Outcome.GlobalNotice = scheme == kvt23::CodingScheme::Global;
  return file;
}

// Refused coded files: plain lines above the marker that could serve both
// modes, then a marker without a usable key, or a coded line too long.
std::vector<PoolFile> RefusedFiles(kvt23::CodingScheme scheme, const std::string& tag) {
  const std::vector<std::string> above = PhraseSet(tag + " above", 4, 4);
  const std::vector<std::string> coded = CodedLines(PhraseSet(tag + " coded", 4, 4), scheme);
  const auto refused = [&](const std::string& kind, const std::vector<std::string>& rest,
                           std::size_t undecodedFrom, bool notice) {
    const std::string name = tag + " " + kind;
    PoolFile file =
        File(name, OutcomeKind::Refused, Lines(Concat({above, rest})), ListOf(name, {}, true));
    file.Outcome.GlobalNotice = notice;
    file.Undecoded.assign(rest.begin() + static_cast<std::ptrdiff_t>(undecodedFrom), rest.end());
    return file;
  };
  std::vector<std::string> emptyKey = coded;
  emptyKey[1].clear();
  // After five decoded lines, one too long, then more that look like phrases.
  std::vector<std::string> tooLong(coded.begin(), coded.begin() + 7);
  tooLong.push_back("w" + std::string(300, 'q'));
  tooLong.insert(tooLong.end(), coded.begin() + 7, coded.end());
  for (const char* looks : {"rq#8!Zk,undecoded", "wX)3p|undecoded flaw", "rJ4~m", "wZ9 ;c"}) {
    tooLong.push_back(looks);
  }
  const bool global = scheme == kvt23::CodingScheme::Global;
  return {refused("no key line", {coded[0]}, 1, false),
          refused("empty key line", emptyKey, 2, false),
          refused("coded line too long", tooLong, 7, global)};
}

// The pool: sound plain and coded sets, sets too small for one mode or both,
// check-failed sets, refused coded files, an unreadable file, a folder, and a
// file deleted before it loads.
std::vector<PoolFile> MakePool() {
  using kvt23::CodingScheme;
  std::vector<PoolFile> pool;
  // Every shape of phrase line, and lines that take part in no problem.
  pool.push_back(Accepted(
      "rich",
      {"rrich plain", "wrich wrong|it is wrong", "r<b>rich</b> markup|<i>why</i>",
       "wrich caf\xc3\xa9 UTF-8|na\xc3\xafve flaw", "r|rich: only an explanation",
       "wrich bar at the end|", "rrich two | bars|x|y", "w", "wrich spaced | why spaced",
       "Rrich upper", "Wrich upper", "  rrich indented", "xrich other", "rrich 4", "wrich 5"}));
  pool.push_back(Accepted("plain", PhraseSet("plain", 6, 6)));
  // Line numbers of three and four digits.
  pool.push_back(Accepted("long", PhraseSet("long", 600, 600)));
  pool.push_back(CodedSet("global coded", CodingScheme::Global));
  pool.push_back(CodedSet("2009-08 coded", CodingScheme::FileCode200908));
  pool.push_back(Accepted("few wrongs", PhraseSet("few wrongs", 4, 2)));
  pool.push_back(Accepted("few rights", PhraseSet("few rights", 2, 4)));
  pool.push_back(Accepted("minimal right", PhraseSet("minimal right", 1, 3)));
  pool.push_back(Accepted("tiny", PhraseSet("tiny", 2, 2)));
  // Rejected by the both-marks check; the first can serve both modes all the same.
  const std::vector<std::string> late = Concat({PhraseSet("late", 26, 0), PhraseSet("late", 0, 4)});
  pool.push_back(
      File("late wrongs", OutcomeKind::CheckFailed, PlainFile(late), ListOf("late wrongs", late)));
  const std::vector<std::string> rights = PhraseSet("rights only", 5, 0);
  pool.push_back(File("rights only", OutcomeKind::CheckFailed, PlainFile(rights),
                      ListOf("rights only", rights)));
  for (PoolFile& file : RefusedFiles(CodingScheme::Global, "global")) pool.push_back(file);
  for (PoolFile& file : RefusedFiles(CodingScheme::FileCode200908, "2009-08")) pool.push_back(file);
  pool.push_back(
      File("unreadable", OutcomeKind::CannotOpen, PlainFile(PhraseSet("unreadable", 4, 4))));
  pool.push_back(File("folder", OutcomeKind::Missing, {}));
  pool.push_back(File("deleted", OutcomeKind::Missing, PlainFile(PhraseSet("deleted", 4, 4))));
  pool.back().DeleteWhenChosen = true;
  return pool;
}

struct Action {
  // The first six answer an option.
  enum class Kind {
    Button,
    Label,
    DoubleButton,
    DoubleLabel,
    LetterKey,
    DigitKey,
    ClickRight,
    ClickWrong,
    Debug,
    About,
    AboutOk,
    Help,
    Quit,
    StartRound
  };
  // What a Start round's load meets when it lets pending events run: no command, or
  // one that the window must ignore then (Help excepted, which does not touch the list).
  enum class WhileLoading {
    Nothing,
    Option,
    ClickRight,
    ClickWrong,
    Debug,
    About,
    Help,
    StartRound
  };
  enum class Aim { Target, Other, Any };
  Kind What = Kind::Button;
  Aim How = Aim::Any;
  int Pick = 0;    // the option for Any, which of the others for Other
  int Answer = 0;  // Start round: 0 cancels the dialog, n answers with pool file n - 1
  WhileLoading During = WhileLoading::Nothing;  // Start round only
};

struct Sequence {
  std::uint64_t Seed = 0;
  std::optional<std::size_t> DirectFile;  // a run with QFD on this pool file
  int FirstAnswer = 0;                    // else the dialog's answer at start-up
  std::vector<Action> Actions;
};

Sequence MakeSequence(std::uint64_t seed, std::size_t actions, std::size_t poolSize) {
  std::mt19937_64 random(seed);
  const auto draw = [&](int bound) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(random));
  };
  Sequence sequence;
  sequence.Seed = seed;
  const int answers = static_cast<int>(poolSize) + 1;
  if (draw(3) == 0) {
    sequence.DirectFile = static_cast<std::size_t>(draw(static_cast<int>(poolSize)));
  } else {
    sequence.FirstAnswer = draw(answers);
  }
  using Kind = Action::Kind;
  for (std::size_t i = 0; i < actions; ++i) {
    Action action;
    const int roll = draw(100);
    if (roll < 70) {
      action.What = static_cast<Kind>(draw(6));
      const int aim = draw(10);
      action.How = aim < 4 ? Action::Aim::Target : aim < 7 ? Action::Aim::Other : Action::Aim::Any;
      action.Pick = draw(4);
    } else {
      static constexpr std::array<std::pair<int, Kind>, 8> rest = {{{75, Kind::ClickRight},
                                                                    {80, Kind::ClickWrong},
                                                                    {83, Kind::Debug},
                                                                    {86, Kind::About},
                                                                    {90, Kind::AboutOk},
                                                                    {92, Kind::Help},
                                                                    {93, Kind::Quit},
                                                                    {100, Kind::StartRound}}};
      action.What =
          std::find_if(rest.begin(), rest.end(), [&](auto& r) { return roll < r.first; })->second;
      // Quit ends the sequence: half of its share goes to Help.
      if (action.What == Kind::Quit && draw(2) == 0) action.What = Kind::Help;
      action.Answer = draw(answers);
      // A third of the rounds meet a command while their file loads.
      const int during = draw(21);
      if (during < 7) action.During = static_cast<Action::WhileLoading>(1 + during);
    }
    sequence.Actions.push_back(action);
  }
  return sequence;
}

struct Failure {
  std::size_t Step = 0;  // 0: the start-up round; n: after action n
  std::vector<std::string> Log;
  std::vector<std::string> Mismatches;
};

struct Totals {
  std::size_t Sequences = 0;
  std::size_t Actions = 0;
  std::size_t Deals = 0;
  std::size_t Solved = 0;
  std::size_t Boxes = 0;
};

std::int64_t EnvNumber(const char* name, std::int64_t fallback) {
  bool ok = false;
  const std::int64_t value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? value : fallback;
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

class ModelSequenceTest : public WindowTest {
 protected:
  void SetUp() override {
    Pool = MakePool();
    for (PoolFile& file : Pool) {
      const std::filesystem::path path = Dir.Path() / file.Name;
      file.Outcome.Path = QString::fromStdString(path.string());
      for (const std::string& line : file.Undecoded) {
        for (const std::string& part :
             {drillmodel::PartsOf(line).Phrase, drillmodel::PartsOf(line).Explanation}) {
          if (!part.empty()) Undecoded.insert(QString::fromStdString(part));
        }
      }
      if (file.Name == "folder") {
        std::filesystem::create_directory(path);
      } else if (!file.DeleteWhenChosen) {
        Dir.Write(file.Name, file.Bytes);
      }
    }
    // Unreadable: no read permission, or where that does not stop us (root) a pipe.
    const std::string unreadable = (Dir.Path() / "unreadable").string();
    ::chmod(unreadable.c_str(), 0);
    if (::access(unreadable.c_str(), R_OK) == 0) {
      std::filesystem::remove(unreadable);
      ASSERT_EQ(::mkfifo(unreadable.c_str(), 0600), 0);
    }
  }

  // Runs the set-up and the first `count` actions of `sequence` on a fresh
  // window; the first step whose window differs from the model fails.
  std::optional<Failure> Run(const Sequence& sequence, std::size_t count,
                             Totals* totals = nullptr) {
    Window.reset();
    Platform = ScriptedPlatform{};
    Platform.Milliseconds = static_cast<std::int64_t>(sequence.Seed % 86'400'000);
    for (const PoolFile& file : Pool) {
      if (file.DeleteWhenChosen) std::filesystem::remove(file.Outcome.Path.toStdString());
    }
    Model model;
    Failure failure;
    if (sequence.DirectFile) {
      const PoolFile& direct = Pool[*sequence.DirectFile];
      failure.Log.push_back("start-up with QFD on \"" + direct.Name + "\"");
      Create({"QFD"}, {Dir.Path().string() + "\\", direct.Name, false});
      Show();
      model.DirectStartRound(direct.Outcome);
    } else {
      failure.Log.push_back("start-up, " + Answer(sequence.FirstAnswer));
      const std::optional<FileOutcome> chosen = Chosen(sequence.FirstAnswer);
      Start();
      model.StartRound(chosen);
    }
    std::size_t messagesBefore = 0;
    std::size_t dialogsBefore = 0;
    for (std::size_t step = 0;; ++step) {
      failure.Mismatches = Compare(model, messagesBefore, dialogsBefore);
      if (!failure.Mismatches.empty()) {
        failure.Step = step;
        return failure;
      }
      if (totals) {
        totals->Actions += step > 0;
        totals->Boxes += model.Messages.size();
      }
      if (step == count || model.Ended) return std::nullopt;
      messagesBefore = Platform.Messages.size();
      dialogsBefore = Platform.DialogsShown.size();
      model.NextAction();
      const std::int64_t solved = model.ProblemsDone;
      failure.Log.push_back(Do(sequence, sequence.Actions[step], model));
      if (totals) {
        totals->Solved += model.ProblemsDone > solved;
        totals->Deals += model.AwaitingDeal;
      }
    }
  }

  // The shortest prefix of `sequence` that fails from a fresh window. A prefix
  // fails when one of its steps does, so every longer one fails too: halving
  // finds it.
  Failure ShortestFailingPrefix(const Sequence& sequence, Failure failure) {
    std::size_t fails = failure.Step;
    std::size_t passes = 0;  // the set-up alone may fail too
    if (auto setUp = Run(sequence, 0)) return *setUp;
    while (fails - passes > 1) {
      const std::size_t middle = (fails + passes) / 2;
      if (auto shorter = Run(sequence, middle)) {
        fails = middle;
        failure = *shorter;
      } else {
        passes = middle;
      }
    }
    if (auto again = Run(sequence, fails)) return *again;
    failure.Mismatches.push_back("(this prefix did not fail again from a fresh window)");
    return failure;
  }

  std::string Answer(int answer) const {
    return answer == 0
               ? "the dialog is cancelled"
               : "the dialog answers \"" + Pool[static_cast<std::size_t>(answer - 1)].Name + "\"";
  }

  // Scripts the dialog's answer and gives the model what choosing it must do.
  std::optional<FileOutcome> Chosen(int answer) {
    if (answer == 0) {
      Platform.DialogAnswers.push_back(QString());
      return std::nullopt;
    }
    const PoolFile& file = Pool[static_cast<std::size_t>(answer - 1)];
    Platform.DialogAnswers.push_back(file.Outcome.Path);
    if (file.DeleteWhenChosen) {
      const std::string path = Dir.Write(file.Name, file.Bytes);
      Platform.OnDialog = [path] { std::filesystem::remove(path); };
    } else {
      Platform.OnDialog = nullptr;
    }
    return file.Outcome;
  }

  // Does `action` on the window and the model; returns what was done.
  std::string Do(const Sequence& sequence, const Action& action, Model& model) {
    using Kind = Action::Kind;
    int option = action.Pick;
    const std::optional<int> target = model.TargetOption();
    if (target && action.How == Action::Aim::Target) option = *target;
    if (target && action.How == Action::Aim::Other) option = (*target + 1 + action.Pick % 3) % 4;
    const std::string letter(1, static_cast<char>('A' + option));
    const std::string aim = target && option == *target ? " (the answer)" : "";
    switch (action.What) {
      case Kind::Button:
      case Kind::Label:
      case Kind::DoubleButton:
      case Kind::DoubleLabel: {
        const bool onLabel = action.What == Kind::Label || action.What == Kind::DoubleLabel;
        const bool twice = action.What == Kind::DoubleButton || action.What == Kind::DoubleLabel;
        ClickOn(onLabel ? static_cast<QWidget*>(PhraseLabel(option)) : Button(option), twice);
        if (twice) {
          model.DoubleClick(option);
        } else {
          model.Click(option);
        }
        return std::string(twice ? "double-click " : "click ") + (onLabel ? "phrase " : "button ") +
               letter + aim;
      }
      case Kind::LetterKey:
      case Kind::DigitKey: {
        const bool digit = action.What == Kind::DigitKey;
        const int key = (digit ? Qt::Key_1 : Qt::Key_A) + option;
        QTest::keyClick(Window->windowHandle(), static_cast<Qt::Key>(key));
        model.Click(option);
        return "key " + std::string(1, static_cast<char>((digit ? '1' : 'A') + option)) + aim;
      }
      case Kind::ClickRight:
      case Kind::ClickWrong: {
        const bool right = action.What == Kind::ClickRight;
        (right ? Ui().ClickRight1 : Ui().ClickWrong1)->trigger();
        model.ModeCommand(right ? 'r' : 'w');
        return right ? "ClickRight" : "ClickWrong";
      }
      case Kind::Debug:
        Ui().mOmDbug1->trigger();
        model.DebugCommand();
        return model.Debug ? "Debug on" : "Debug off";
      case Kind::About:
        Ui().mAbout2->trigger();
        model.AboutCommand();
        return "About";
      case Kind::AboutOk:
        ClickOn(Ui().bAboutHide, false);
        model.AboutOk();
        return "click where About's OK stands";
      case Kind::Help:
        Ui().mHelp->trigger();
        model.HelpCommand();
        return "Help";
      case Kind::Quit:
        Ui().mQuit1->trigger();
        model.Quit();
        return "Quit";
      case Kind::StartRound: {
        std::optional<FileOutcome> chosen;
        if (!sequence.DirectFile) chosen = Chosen(action.Answer);
        const bool met = StartRoundMeeting(action.During, model);
        // Help is no command on the list: it opens while the file loads too.
        if (met && action.During == Action::WhileLoading::Help) model.HelpCommand();
        const std::string during =
            met ? ", " + WhileLoadingName(action.During) + " while the file loads" : "";
        if (sequence.DirectFile) {
          model.DirectStartRound(Pool[*sequence.DirectFile].Outcome);
          return "Start round" + during;
        }
        model.StartRound(chosen);
        return "Start round, " + Answer(action.Answer) + during;
      }
    }
    return {};
  }

  // The commands a load may meet, in the order of Action::WhileLoading after Nothing:
  // the window's command, or none for a click on button A.
  struct LoadingCommand {
    const char* Name;
    QAction* Ui::TKvt23f1::*Command;
  };
  static constexpr std::array<LoadingCommand, 7> LoadingCommands = {{
      {"a click on button A", nullptr},
      {"ClickRight", &Ui::TKvt23f1::ClickRight1},
      {"ClickWrong", &Ui::TKvt23f1::ClickWrong1},
      {"Debug", &Ui::TKvt23f1::mOmDbug1},
      {"About", &Ui::TKvt23f1::mAbout2},
      {"Help", &Ui::TKvt23f1::mHelp},
      {"Start round", &Ui::TKvt23f1::Startround1},
  }};
  static const LoadingCommand& CommandOf(Action::WhileLoading command) {
    return LoadingCommands[static_cast<std::size_t>(command) - 1];
  }
  static std::string WhileLoadingName(Action::WhileLoading command) {
    return CommandOf(command).Name;
  }

  // Runs Start round; the first time its load lets pending events run, `command` is
  // chosen there. Returns whether it was. The commands the window ignores while loading
  // must leave every mark and view as it was: checked at once, and again after the round.
  bool StartRoundMeeting(Action::WhileLoading command, const Model& model) {
    bool met = false;
    if (command != Action::WhileLoading::Nothing) {
      Platform.OnPendingEvents = [&] {
        if (std::exchange(met, true)) return;
        ++CommandsWhileLoading;
        DoWhileLoading(command);
        const auto check = [&](bool ok, const std::string& what) {
          if (!ok)
            WhileLoadingMismatches.push_back(what + " after " + WhileLoadingName(command) +
                                             " while a file loads");
        };
        const bool right = model.Target == 'r';
        check(Ui().ClickRight1->isChecked() == right && Ui().ClickWrong1->isChecked() == !right,
              "the mode commands' check marks changed");
        check(Ui().mOmDbug1->isChecked() == model.Debug, "Debug's check mark changed");
        check(Ui().meAbout->isHidden() != model.About, "the about text changed");
        check(Ui().laClUsed->text() == "0", "a click was counted");
      };
    }
    Ui().Startround1->trigger();
    Platform.OnPendingEvents = nullptr;
    return met;
  }

  void DoWhileLoading(Action::WhileLoading command) {
    if (QAction* Ui::TKvt23f1::*member = CommandOf(command).Command) {
      (Ui().*member)->trigger();
    } else {
      ClickOn(Button(0), false);
    }
  }

  // A click (or double-click) where `widget` stands, as the mouse gives it:
  // whatever lies on top there takes it.
  void ClickOn(QWidget* widget, bool twice) {
    const QPoint at = widget->mapTo(Window.get(), widget->rect().center());
    if (twice) {
      QTest::mouseDClick(Window->windowHandle(), Qt::LeftButton, {}, at);
    } else {
      QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {}, at);
    }
  }

  // The ways the window differs from the model, gathered area by area.
  struct Differences {
    std::vector<std::string> List;
    void Check(bool ok, const std::string& what) {
      if (!ok) List.push_back(what);
    }
    void Same(const std::string& what, const QString& shown, const QString& wanted) {
      if (shown != wanted) {
        List.push_back(what + ": shows " + Quoted(shown).toStdString() + ", should show " +
                       Quoted(wanted).toStdString());
      }
    }
  };

  // Every way the window differs from the model, after one step.
  std::vector<std::string> Compare(Model& model, std::size_t messagesBefore,
                                   std::size_t dialogsBefore) {
    Differences out{std::exchange(WhileLoadingMismatches, {})};
    CompareBoxes(out, model, messagesBefore, dialogsBefore);
    if (model.Ended) return out.List;
    if (model.AwaitingDeal && !ReadDeal(out, model)) return out.List;
    CompareOptions(out, model);
    CompareMode(out, model);
    CompareScore(out, model);
    return out.List;
  }

  // Message boxes, the open dialog, help and quitting.
  void CompareBoxes(Differences& out, const Model& model, std::size_t messagesBefore,
                    std::size_t dialogsBefore) {
    const std::size_t shown = Platform.Messages.size() - messagesBefore;
    if (shown != model.Messages.size()) {
      std::ostringstream boxes;
      for (std::size_t i = messagesBefore; i < Platform.Messages.size(); ++i) {
        boxes << " " << Quoted(Platform.Messages[i].Text).toStdString();
      }
      out.List.push_back("message boxes: " + std::to_string(shown) + " shown" + boxes.str() +
                         "; the rules ask for " + std::to_string(model.Messages.size()));
    } else {
      for (std::size_t i = 0; i < shown; ++i) {
        const ShownMessage& message = Platform.Messages[messagesBefore + i];
        const drillmodel::ExpectedMessage& wanted = model.Messages[i];
        const std::string which = "message box " + std::to_string(i + 1);
        out.Check(
            message.TopLeft == (wanted.Centred ? std::nullopt : std::optional(WindowPosition())),
            which + " " + Quoted(message.Text).toStdString() + " should stand " +
                (wanted.Centred ? "centred" : "at the window position"));
        if (wanted.Text) out.Same(which, message.Text, *wanted.Text);
        out.Check(!message.Text.isEmpty(), which + " is empty");
        out.Check(message.Caption == Application.Title, which + " has another caption");
        out.Check(message.Owner == Window.get(), which + " does not belong to the window");
      }
    }
    out.Check(Platform.DialogsShown.size() - dialogsBefore ==
                  static_cast<std::size_t>(model.DialogsOpened),
              "the open dialog opened " +
                  std::to_string(Platform.DialogsShown.size() - dialogsBefore) +
                  " times; the rules ask for " + std::to_string(model.DialogsOpened));
    out.Check(Platform.QuitRequests == model.QuitRequests,
              "quit requests: " + std::to_string(Platform.QuitRequests));
    out.Check(Platform.HelpShown.size() == static_cast<std::size_t>(model.HelpOpened),
              "the help opened " + std::to_string(Platform.HelpShown.size()) +
                  " times; the rules ask for " + std::to_string(model.HelpOpened));
    for (const QString& file : Platform.HelpShown) {
      out.Check(file == "/opt/drill/KVT23.HLP", "the help opened " + file.toStdString());
    }
  }

  // A deal just happened: reads its lines off the debug labels and checks them against
  // the rules; false when the options cannot be compared.
  bool ReadDeal(Differences& out, Model& model) {
    std::array<std::int64_t, 4> lines{};
    const ModelList& list = *model.DealtFrom;
    int targets = 0;
    for (int k = 0; k < 4; ++k) {
      bool ok = false;
      std::int64_t& line = lines[static_cast<std::size_t>(k)];
      line = DebugLabel(k)->text().toLongLong(&ok);
      if (!ok || line < 0 || line >= static_cast<std::int64_t>(list.Lines.size())) {
        out.List.push_back("option " + std::to_string(k + 1) + " was dealt from no line of \"" +
                           list.Name + "\" (debug label " +
                           Quoted(DebugLabel(k)->text()).toStdString() + ")");
        return false;
      }
      const char mark = list.Lines[static_cast<std::size_t>(line)].front();
      targets += mark == model.Target;
      out.Check(mark == model.Target || mark == (model.Target == 'r' ? 'w' : 'r'),
                "option " + std::to_string(k + 1) + " has neither mark");
    }
    out.Check(targets == 1, "the deal holds " + std::to_string(targets) + " targets of the mode");
    out.Check(std::set<std::int64_t>(lines.begin(), lines.end()).size() == 4,
              "the deal shows one line twice");
    model.Dealt(lines);
    return out.List.empty();
  }

  // The problem on show: options, marks, explanations, debug labels.
  void CompareOptions(Differences& out, const Model& model) {
    for (int k = 0; k < 4; ++k) {
      const std::string option = "option " + std::string(1, static_cast<char>('A' + k));
      out.Same(option, PhraseLabel(k)->text(), model.PhraseOf(k));
      out.Same(option + "'s explanation", HelpLabel(k)->text(), model.ExplanationOf(k));
      out.Check(HelpLabel(k)->isHidden() != model.HelpVisible[static_cast<std::size_t>(k)],
                option + "'s explanation should be " +
                    (model.HelpVisible[static_cast<std::size_t>(k)] ? "shown" : "hidden"));
      const unsigned char recorded = Window->OptionMarks()[static_cast<std::size_t>(k)];
      out.Check(recorded == static_cast<unsigned char>(model.MarkOf(k)),
                option + "'s recorded mark is code " + std::to_string(recorded) + ", should be " +
                    std::to_string(static_cast<unsigned char>(model.MarkOf(k))));
      out.Same(option + "'s debug label", DebugLabel(k)->text(),
               model.Show == Model::Shown::Problem
                   ? QString::number(model.DealtLines[static_cast<std::size_t>(k)])
                   : QStringLiteral("- - -"));
      out.Check(DebugLabel(k)->isHidden() != model.Debug, option + "'s debug label visibility");
      out.Check(DebugLabel(k)->width() >=
                    DebugLabel(k)->fontMetrics().horizontalAdvance(DebugLabel(k)->text()),
                option + "'s debug label is too narrow for its text");
      for (const QString& text : {PhraseLabel(k)->text(), HelpLabel(k)->text()}) {
        out.Check(!Undecoded.contains(text),
                  option + " shows an undecoded line: " + text.toStdString());
      }
    }
  }

  // Mode, options menu, about text.
  void CompareMode(Differences& out, const Model& model) {
    const bool right = model.Target == 'r';
    out.Check(Window->CurrentMode().TargetMark == model.Target, "the mode differs");
    out.Check(Ui().ClickRight1->isChecked() == right && Ui().ClickWrong1->isChecked() == !right,
              "the mode commands' check marks do not match the mode");
    out.Same("instruction", Ui().laClickWhich->text(),
             right ? "Click the one that has no fault" : "Click the one that is wrong");
    out.Check(Ui().mOmDbug1->isChecked() == model.Debug, "Debug's check mark");
    out.Check(Ui().meAbout->isHidden() != model.About && Ui().bAboutHide->isHidden() != model.About,
              "the about text should be " + std::string(model.About ? "shown" : "hidden"));
    for (int k = 0; k < 4; ++k) {
      out.Check(Button(k)->isEnabled() != model.About, "button enabled while the about text shows");
    }
    out.Check(Ui().pScoresEtc->isHidden() == model.About, "score panel visibility");
  }

  // Verdict, score, previous phrase.
  void CompareScore(Differences& out, const Model& model) {
    out.Same("verdict", Ui().lRightWrong->text(), model.Verdict);
    const QColor verdictColour = Ui().lRightWrong->palette().color(QPalette::Window);
    if (!model.Verdict.isEmpty()) {
      out.Check(
          verdictColour == (model.Verdict == "Yes!" ? QColor(0, 255, 0)
                                                    : Window->palette().color(QPalette::Button)),
          "verdict colour");
    }
    out.Same("Problems Done", Ui().laPDone->text(), QString::number(model.ProblemsDone));
    out.Same("Clicks Used", Ui().laClUsed->text(), QString::number(model.ClicksUsed));
    out.Same("Percent Correct Clicks", Ui().laPerRt->text(),
             drillmodel::PercentShown(model.ProblemsDone, model.ClicksUsed));
    const kvt23::Score& score = Window->CurrentScore();
    out.Check(score.ProblemsDone == model.ProblemsDone && score.ClicksUsed == model.ClicksUsed,
              "the counters differ from their labels' rule");
    out.Check(score.ProblemsDone <= score.ClicksUsed, "ProblemsDone exceeds ClicksUsed");
    out.Same("previous phrase", Ui().laPrevQuestion->text(), model.PrevQuestion);
    out.Same("its flaw", Ui().laWrongInPrev->text(), model.WrongInPrev);
  }

  std::string Report(const Sequence& sequence, const Failure& failure) const {
    std::ostringstream report;
    report << "sequence seed " << sequence.Seed << " (rerun with KVT23_MODEL_SEED=" << sequence.Seed
           << " KVT23_MODEL_SEQUENCES=1) fails; shortest failing prefix, " << failure.Step
           << " actions:\n";
    for (std::size_t i = 0; i < failure.Log.size(); ++i) {
      report << "  " << i << ". " << failure.Log[i] << "\n";
    }
    report << "after the last, the window differs from the model:\n";
    for (const std::string& mismatch : failure.Mismatches) report << "  - " << mismatch << "\n";
    return report.str();
  }

  std::vector<PoolFile> Pool;
  std::set<QString> Undecoded;
  std::vector<std::string> WhileLoadingMismatches;  // found inside a load, reported after it
  std::size_t CommandsWhileLoading = 0;
};

TEST_F(ModelSequenceTest, RandomActionSequencesKeepTheWindowAsTheModelSays) {
  const bool fromClock = qEnvironmentVariable("KVT23_MODEL_SEED") == QLatin1String("clock");
  const auto firstSeed = static_cast<std::uint64_t>(
      fromClock ? std::chrono::system_clock::now().time_since_epoch().count() % 1'000'000'007
                : EnvNumber("KVT23_MODEL_SEED", KVT23_MODEL_DEFAULT_SEED));
  const std::int64_t sequences = EnvNumber("KVT23_MODEL_SEQUENCES", 1'000'000);
  const auto actions = static_cast<std::size_t>(EnvNumber("KVT23_MODEL_ACTIONS", 150));
  const auto budget =
      std::chrono::seconds(EnvNumber("KVT23_MODEL_SECONDS", KVT23_MODEL_DEFAULT_SECONDS));
  std::cout << "model sequences from seed " << firstSeed << ", " << actions
            << " actions each, for at most " << budget.count() << " s\n";
  const auto start = std::chrono::steady_clock::now();
  Totals totals;
  for (std::int64_t n = 0; n < sequences && std::chrono::steady_clock::now() - start < budget;
       ++n) {
    const Sequence sequence =
        MakeSequence(firstSeed + static_cast<std::uint64_t>(n), actions, Pool.size());
    ++totals.Sequences;
    if (auto failure = Run(sequence, sequence.Actions.size(), &totals)) {
      ADD_FAILURE() << Report(sequence, ShortestFailingPrefix(sequence, *failure));
      break;
    }
  }
  Window.reset();
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "model: " << totals.Sequences << " sequences, " << totals.Actions << " actions, "
            << totals.Deals << " deals, " << totals.Solved << " problems solved, " << totals.Boxes
            << " message boxes, " << CommandsWhileLoading << " commands while a file loads, in "
            << seconds << " s\n";
  EXPECT_GT(totals.Actions, 0u);
}
