/*
 * Drives the main window through answering and checks the verdict label and its colours, the
 * explanation labels and the score counters. Answers come from mouse clicks on letter buttons and
 * phrase labels, key presses, held keys, double-clicks, dragged presses and mode switches. The
 * fixture starts the window and a round over an eight-line set, then clears the recorded messages
 * so each test sees only what its own actions bring up. Options are located by their mark through
 * OptionWithMark, so the tests do not depend on which lines a deal picks. Raw mouse events carry
 * explicit timestamps from a per-test clock, so the double-click timing the window reads is set by
 * the test.
 */
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <optional>

#include "MessageTexts.h"
#include "ShownText.h"
#include "WindowFixture.h"

using kvt23::testing::Lines;

namespace {

// The set has four 'r' and four 'w' lines, enough for either mode (one target and three others).
// W1 and W4 are explained and W2 and W3 are not, so ClickWrong tests can meet both kinds.
const std::string BothModes =
    Lines({"rR1|why r1", "wW1|why w1", "rR2", "wW2", "rR3|why r3", "wW3", "rR4", "wW4|why w4"});

// Samples a pixel just inside the top-left corner of a fresh rendering, so the test checks the
// colour the widget actually paints.
QColor Painted(QWidget* widget) { return widget->grab().toImage().pixelColor(2, 2); }

}  // namespace

class AnsweringTest : public WindowTest {
 protected:
  void SetUp() override {
    Start();
    StartRoundWith(Fixture("set.txt", BothModes));
    // Drops the messages from start-up and loading so each test counts only those its own actions
    // bring up.
    Platform.Messages.clear();
  }
  // Clicks option k on its letter button or on its phrase label.
  void Click(int k, bool onLabel) {
    QTest::mouseClick(onLabel ? static_cast<QWidget*>(PhraseLabel(k)) : Button(k), Qt::LeftButton);
  }
  QColor ButtonFace() const { return Window->palette().color(QPalette::Button); }
  // A double-click as the platform delivers it: press, release, then the second
  // press as a double-click event `gap` ms after the first, and its release.
  void DoubleClick(QWidget* widget, ulong gap) {
    // Advancing the clock by 100000 ms puts this press far past any double-click interval from a
    // previous press, so only `gap` decides the pairing.
    const ulong first = Clock += 100'000;  // far from every earlier press
    Send(widget, QEvent::MouseButtonPress, first);
    Send(widget, QEvent::MouseButtonRelease, first + 1);
    // The second press is sent as MouseButtonDblClick, as Qt delivers it. The window must use the
    // timestamp gap to tell whether it follows a solving click.
    Send(widget, QEvent::MouseButtonDblClick, first + gap);
    Send(widget, QEvent::MouseButtonRelease, first + gap + 1);
  }
  // A mouse event at `at` in the widget, by default its centre.
  static void Send(QWidget* widget, QEvent::Type type, ulong time,
                   std::optional<QPointF> where = std::nullopt) {
    const QPointF at = where.value_or(QRectF(widget->rect()).center());
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    // The window reads this timestamp, so the test sets the gap between presses exactly.
    event.setTimestamp(time);
    QApplication::sendEvent(widget, &event);
  }
  // Milliseconds shared by DoubleClick and the dragged-press test, only ever advanced.
  ulong Clock = 0;
};

TEST_F(AnsweringTest, CorrectClickSaysYesOnGreenAndDealsTheNext) {
  // The second pass answers the problem dealt by the first, once through the button and once
  // through the label.
  for (bool onLabel : {false, true}) {
    SCOPED_TRACE(onLabel ? "label" : "button");
    const kvt23::Score before = Window->CurrentScore();
    HelpLabel(OptionWithMark('w'))->show();  // as after an earlier wrong click
    Click(OptionWithMark('r'), onLabel);
    EXPECT_EQ(Ui().lRightWrong->text(), "Yes!");
    EXPECT_EQ(Painted(Ui().lRightWrong), QColor(0, 255, 0));
    EXPECT_EQ(Painted(Ui().lRtWrgBkGnd), QColor(0, 255, 0));
    // A correct answer deals a new problem, which hides every explanation, including the one shown
    // beforehand.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(HelpLabel(k)->isHidden());
    EXPECT_EQ(Window->CurrentScore().ProblemsDone, before.ProblemsDone + 1);
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed + 1);
    EXPECT_EQ(Ui().laPDone->text(), QString::number(before.ProblemsDone + 1));
    // In ClickRight mode a solve leaves both previous-question labels empty.
    EXPECT_EQ(Ui().laPrevQuestion->text(), "");
    EXPECT_EQ(Ui().laWrongInPrev->text(), "");
  }
  // Both deals succeed, so no message box is raised.
  EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(AnsweringTest, WrongClickSaysNoAndRevealsTheExplanation) {
  for (bool onLabel : {false, true}) {
    SCOPED_TRACE(onLabel ? "label" : "button");
    const int wrong = OptionWithMark('w');
    const QString phrase = PhraseLabel(wrong)->text();
    const std::int64_t clicks = Window->CurrentScore().ClicksUsed;
    Click(wrong, onLabel);
    EXPECT_EQ(Ui().lRightWrong->text(), "No!");
    EXPECT_EQ(Painted(Ui().lRightWrong), ButtonFace());
    EXPECT_EQ(Painted(Ui().lRtWrgBkGnd), ButtonFace());
    EXPECT_FALSE(HelpLabel(wrong)->isHidden());
    // Only W1 and W4 carry explanations. W2 and W3 get the ClickRight default text.
    const QString expected = phrase == "W1" ? "why w1"
                             : phrase == "W4"
                                 ? "why w4"
                                 : "<no explanation provided by author of question set>";
    EXPECT_EQ(HelpLabel(wrong)->text(), expected);
    EXPECT_EQ(PhraseLabel(wrong)->text(), phrase);  // the same problem stays
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, clicks + 1);
    // Both passes click only wrong options, so nothing is solved in this round.
    EXPECT_EQ(Window->CurrentScore().ProblemsDone, 0);
    // The same wrong option again counts again; its explanation stays.
    Click(wrong, onLabel);
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, clicks + 2);
    EXPECT_FALSE(HelpLabel(wrong)->isHidden());
  }
}

TEST_F(AnsweringTest, ClickWrongModeShowsTheSolvedPhraseAndItsFlaw) {
  // Switches to the mode where the wrong phrase is the target.
  Ui().ClickWrong1->trigger();
  EXPECT_EQ(Ui().laClickWhich->text(), "Click the one that is wrong");
  // Solve until both a phrase with and one without an explanation have been seen.
  bool explained = false;
  bool unexplained = false;
  // Deals are not fixed, so the loop runs until both kinds have come up, alternating button and
  // label and capped at 200 rounds. The check after the loop fails if the cap is reached first.
  for (int round = 0; round < 200 && !(explained && unexplained); ++round) {
    const int target = OptionWithMark('w');
    const QString phrase = PhraseLabel(target)->text();
    Click(target, round % 2 == 1);
    // Solving in this mode shows the solved phrase and its flaw in the previous-question labels.
    EXPECT_EQ(Ui().laPrevQuestion->text(), phrase);
    if (phrase == "W1" || phrase == "W4") {
      EXPECT_EQ(Ui().laWrongInPrev->text(), phrase == "W1" ? "why w1" : "why w4");
      explained = true;
    } else {
      EXPECT_EQ(Ui().laWrongInPrev->text(),
                "<The question file author did not explain the flaw in this.>");
      unexplained = true;
    }
  }
  EXPECT_TRUE(explained && unexplained);
  // A right phrase without explanation is "nothing wrong" in this mode.
  for (int round = 0; round < 200; ++round) {
    const int right = OptionWithMark('r');
    if (PhraseLabel(right)->text() != "R2") {
      Click(OptionWithMark('w'), false);
      continue;
    }
    Click(right, true);
    EXPECT_EQ(HelpLabel(right)->text(), "<There is nothing wrong in this phrase>");
    EXPECT_FALSE(HelpLabel(right)->isHidden());
    return;
  }
  FAIL() << "R2 never dealt";
}

TEST_F(AnsweringTest, SevenProblemsInEightClicksShow88) {
  Click(OptionWithMark('w'), false);
  // After problem n the clicks are n + 1.
  const QStringList shown = {"- - -", "- - -", "- - -", "80", "83", "86", "88"};
  for (int problem = 0; problem < 7; ++problem) {
    Click(OptionWithMark('r'), problem % 2 == 0);
    // The streamed value labels a failure with the 1-based problem number.
    EXPECT_EQ(Ui().laPerRt->text(), shown[problem]) << problem + 1;
  }
  EXPECT_EQ(Ui().laPDone->text(), "7");
  EXPECT_EQ(Ui().laClUsed->text(), "8");
}

TEST_F(AnsweringTest, AnExactHalfIsShownAsItsEvenNeighbour) {
  const auto wrongClicks = [&](int count) {
    for (int i = 0; i < count; ++i) Click(OptionWithMark('w'), i % 2 == 0);
  };
  // Three wrong and five right clicks make 8 clicks. The wrong share of 37.5 rounds to the even
  // 38, so 62 is shown rather than 63.
  wrongClicks(3);
  for (int problem = 0; problem < 5; ++problem) Click(OptionWithMark('r'), problem % 2 == 0);
  EXPECT_EQ(Ui().laPerRt->text(), "62");  // 5 problems in 8 clicks: 62.5
  // Seven more wrong clicks and one right make 16 clicks for 6 problems. The wrong share of 62.5
  // rounds to the even 62, so 38 is shown.
  wrongClicks(7);
  Click(OptionWithMark('r'), true);
  EXPECT_EQ(Ui().laPerRt->text(), "38");  // 6 problems in 16 clicks: 37.5
  EXPECT_EQ(Ui().laClUsed->text(), "16");
}

TEST_F(AnsweringTest, SwitchingModeDealsAnewAndKeepsVerdictAndScore) {
  // A wrong click, a switch and a solve leave a nonzero score and filled previous-question labels
  // before the loop.
  Click(OptionWithMark('w'), false);
  Ui().ClickWrong1->trigger();
  Click(OptionWithMark('w'), false);  // correct in this mode
  ASSERT_NE(Ui().laPrevQuestion->text(), "");
  const kvt23::Score score = Window->CurrentScore();
  struct Step {
    QAction* Command;
    char Target;
    const char* Instruction;
  };
  // The repeated steps trigger the mode that is already on, which must still deal anew and clear
  // the labels.
  for (const Step& step : {Step{Ui().ClickWrong1, 'w', "Click the one that is wrong"},
                           Step{Ui().ClickRight1, 'r', "Click the one that has no fault"},
                           Step{Ui().ClickRight1, 'r', "Click the one that has no fault"},
                           Step{Ui().ClickWrong1, 'w', "Click the one that is wrong"}}) {
    SCOPED_TRACE(step.Instruction);
    // Stale text and a visible explanation are planted so each step shows that the command clears
    // them.
    Ui().laPrevQuestion->setText("stale");
    HelpLabel(0)->show();
    step.Command->trigger();
    EXPECT_EQ(Window->CurrentMode().TargetMark, step.Target);
    EXPECT_EQ(Ui().laClickWhich->text(), step.Instruction);
    EXPECT_EQ(Ui().ClickRight1->isChecked(), step.Target == 'r');
    EXPECT_EQ(Ui().ClickWrong1->isChecked(), step.Target == 'w');
    EXPECT_EQ(Ui().laPrevQuestion->text(), "");
    EXPECT_EQ(Ui().laWrongInPrev->text(), "");
    EXPECT_TRUE(HelpLabel(0)->isHidden());  // a new problem was dealt
    int targets = 0;
    // Exactly one option carries the new target mark, showing that the deal was made for the mode
    // just chosen.
    for (unsigned char mark : Window->OptionMarks()) targets += mark == step.Target;
    EXPECT_EQ(targets, 1);
    // The verdict from the solve before the loop survives every switch.
    EXPECT_EQ(Ui().lRightWrong->text(), "Yes!");
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, score.ClicksUsed);
    EXPECT_EQ(Ui().laPDone->text(), QString::number(score.ProblemsDone));
  }
}

// Uses the bare fixture, so the start-up dialog leaves no problem on show.
TEST_F(WindowTest, ClickBeforeAnyProblemIsWrongAndCounted) {
  Start();  // the dialog is cancelled: no problem is dealt
  // With nothing dealt, no option matches the target, so the click is judged wrong and reveals an
  // empty explanation.
  QTest::mouseClick(Ui().lQ3, Qt::LeftButton);
  EXPECT_EQ(Ui().lRightWrong->text(), "No!");
  EXPECT_FALSE(Ui().laHelp3->isHidden());
  EXPECT_EQ(Ui().laHelp3->text(), "");
  EXPECT_EQ(Ui().laClUsed->text(), "1");
  EXPECT_EQ(Ui().laPDone->text(), "0");
}

TEST_F(AnsweringTest, SolvedProblemCountsWhenTheNextCannotBeDealt) {
  // A rejected file now fills the list while the last problem stays on show.
  StartRoundWith(Fixture("rejected.txt", Lines({"rOnly right", "rAnother"})));
  // The two-line file has no wrong phrases, so its check fails.
  ASSERT_EQ(Window->LastLoadOutcome(), LoadOutcome::CheckFailed);
  Platform.Messages.clear();
  // Solving the problem still on show counts it. The following deal from the rejected list fails
  // with the message below and leaves the options empty.
  Click(OptionWithMark('r'), false);
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text,
            "This question set has fewer than three wrong phrases, so it cannot be drilled in "
            "ClickRight mode.");
  EXPECT_EQ(Ui().lRightWrong->text(), "Yes!");
  EXPECT_EQ(Ui().laPDone->text(), "1");
  EXPECT_EQ(Ui().laClUsed->text(), "1");
  EXPECT_EQ(Ui().lQ1->text(), "");
  // Nothing is left to score again.
  for (int k = 0; k < 4; ++k) Click(k, false);
  EXPECT_EQ(Ui().laPDone->text(), "1");
  EXPECT_EQ(Ui().laClUsed->text(), "5");
  EXPECT_EQ(Ui().lRightWrong->text(), "No!");
}

TEST_F(AnsweringTest, KeysAnswerAsTheLetterButtonsDo) {
  struct Key {
    const char* Name;
    int First;  // the key of option A
    Qt::KeyboardModifiers Modifiers;
  };
  for (const Key& key :
       {Key{"letters", Qt::Key_A, Qt::NoModifier}, Key{"digits", Qt::Key_1, Qt::NoModifier},
        Key{"keypad", Qt::Key_1, Qt::KeypadModifier}}) {
    SCOPED_TRACE(key.Name);
    const kvt23::Score before = Window->CurrentScore();
    const int wrong = OptionWithMark('w');
    // Option k's key is First + k: A to D, 1 to 4, or keypad 1 to 4.
    QTest::keyClick(Window.get(), static_cast<Qt::Key>(key.First + wrong), key.Modifiers);
    EXPECT_EQ(Ui().lRightWrong->text(), "No!");
    EXPECT_FALSE(HelpLabel(wrong)->isHidden());
    QTest::keyClick(Window.get(), static_cast<Qt::Key>(key.First + OptionWithMark('r')),
                    key.Modifiers);
    EXPECT_EQ(Ui().lRightWrong->text(), "Yes!");
    EXPECT_EQ(Window->CurrentScore().ProblemsDone, before.ProblemsDone + 1);
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed + 2);
  }
  // Not while the about text covers the buttons.
  Ui().mAbout2->trigger();
  const kvt23::Score before = Window->CurrentScore();
  for (int k = 0; k < 4; ++k) QTest::keyClick(Window.get(), static_cast<Qt::Key>(Qt::Key_A + k));
  // While About is shown, presses of A to D change no counter.
  EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed);
}

TEST_F(AnsweringTest, AHeldKeyAnswersOnce) {
  // As a keyboard delivers a held key: its press, then auto-repeated releases and presses
  // until it is let go.
  const auto hold = [this](int key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = Window->windowHandle();
    // Letter keys carry lowercase text, as a real keyboard sends it.
    const QString text =
        key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key)).toLower() : QString(QChar(key));
    QTest::simulateEvent(window, true, key, modifiers, text, false);
    for (int repeat = 0; repeat < 20; ++repeat) {
      // The last argument marks auto-repeat. The 20 repeated presses must not count beyond the
      // first.
      QTest::simulateEvent(window, false, key, modifiers, text, true);
      QTest::simulateEvent(window, true, key, modifiers, text, true);
    }
    QTest::simulateEvent(window, false, key, modifiers, text, false);
  };
  struct Case {
    const char* Name;
    int First;  // the key of option A
    Qt::KeyboardModifiers Modifiers;
    char Mark;  // of the option held
  };
  for (const Case& c : {Case{"letter_on_the_answer", Qt::Key_A, Qt::NoModifier, 'r'},
                        Case{"letter_on_a_wrong_option", Qt::Key_A, Qt::NoModifier, 'w'},
                        Case{"digit_on_the_answer", Qt::Key_1, Qt::NoModifier, 'r'},
                        Case{"keypad_on_the_answer", Qt::Key_1, Qt::KeypadModifier, 'r'}}) {
    SCOPED_TRACE(c.Name);
    const kvt23::Score before = Window->CurrentScore();
    const int option = OptionWithMark(c.Mark);
    hold(c.First + option, c.Modifiers);
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed + 1);
    EXPECT_EQ(Window->CurrentScore().ProblemsDone, before.ProblemsDone + (c.Mark == 'r' ? 1 : 0));
    EXPECT_EQ(Ui().lRightWrong->text(), c.Mark == 'r' ? "Yes!" : "No!");
    // Let go and pressed again, it answers again.
    const int again = OptionWithMark('w');
    QTest::keyClick(Window->windowHandle(), static_cast<Qt::Key>(c.First + again), c.Modifiers);
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed + 2);
    // Hides any explanation that was revealed, so the next case starts with none shown.
    Window->HideHelps();
  }
}

TEST_F(AnsweringTest, MenuAccessKeysWork) {
  const std::size_t dialogs = Platform.DialogsShown.size();
  // Alt with S, A and Q reach the menu commands: a dialog opens, About is shown, and quitting is
  // requested.
  QTest::keyClick(Window.get(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(Platform.DialogsShown.size(), dialogs + 1);
  QTest::keyClick(Window.get(), Qt::Key_A, Qt::AltModifier);
  EXPECT_FALSE(Ui().meAbout->isHidden());
  QTest::keyClick(Window.get(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(Platform.QuitRequests, 1);
}

TEST_F(AnsweringTest, ScreenReadersHearOptionsVerdictAndScore) {
  const auto name = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  };
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(name(Button(k)),
              QStringLiteral("Option %1: %2").arg(QChar('A' + k)).arg(PhraseLabel(k)->text()));
  }
  // Before any click the verdict reads the start-up greeting.
  EXPECT_EQ(name(Ui().lRightWrong), "Verdict: Hi!");
  Click(OptionWithMark('r'), false);
  EXPECT_EQ(name(Ui().lRightWrong), "Verdict: Yes!");
  EXPECT_EQ(name(Ui().laPDone), "Problems Done: 1");
  EXPECT_EQ(name(Ui().laClUsed), "Clicks Used: 1");
  // One problem is below the four needed for a figure.
  EXPECT_EQ(name(Ui().laPerRt), "Percent Correct Clicks: - - -");
  EXPECT_EQ(name(Ui().laClickWhich), "Click the one that has no fault");
  // Button names follow the newly dealt phrases.
  EXPECT_EQ(name(Button(0)), "Option A: " + PhraseLabel(0)->text());
}

TEST_F(AnsweringTest, ShareAbove100ShowsItsMessageThenTheFigure) {
  // With 4 problems and -1 clicks, the wrong share is (-1 - 4) * 100 / -1 = 500, so the figure is
  // 100 - 500 = -400.
  Window->ShowScore({4, -1});  // counters that broke their invariant
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_EQ(Platform.Messages[0].Text, ShownText(kvt23::texts::ShareAbove100Pieces));
  // This message stands at the window's position rather than centred.
  EXPECT_EQ(Platform.Messages[0].TopLeft, WindowPosition());
  EXPECT_EQ(Ui().laPerRt->text(), "-400");
}

TEST_F(AnsweringTest, TheSecondPressOfASolvingDoubleClickIsNoClick) {
  const auto interval =
      static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  struct Case {
    const char* Name;
    bool OnLabel;
    char Mark;  // of the option double-clicked
    ulong Gap;  // from the first press to the second
    int Clicks;
    std::optional<int> Problems;  // unknown when the second press is judged on the next problem
  };
  // At half the interval, and exactly at it, the second press belongs to the double-click: it is
  // not counted after a solving first press and counts again after a wrong one. One ms past the
  // interval it is a new click on the next problem, so only the click count is checked.
  const std::vector<Case> cases = {
      {"button_solving", false, 'r', interval / 2, 1, 1},
      {"label_solving", true, 'r', interval / 2, 1, 1},
      {"button_wrong", false, 'w', interval / 2, 2, 0},
      {"label_wrong", true, 'w', interval / 2, 2, 0},
      {"button_solving_second_press_at_the_interval", false, 'r', interval, 1, 1},
      {"label_solving_second_press_at_the_interval", true, 'r', interval, 1, 1},
      {"button_solving_second_press_too_late", false, 'r', interval + 1, 2, std::nullopt},
      {"label_solving_second_press_too_late", true, 'r', interval + 1, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const kvt23::Score before = Window->CurrentScore();
    const int option = OptionWithMark(c.Mark);
    DoubleClick(c.OnLabel ? static_cast<QWidget*>(PhraseLabel(option)) : Button(option), c.Gap);
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed + c.Clicks);
    if (!c.Problems) continue;
    EXPECT_EQ(Window->CurrentScore().ProblemsDone, before.ProblemsDone + *c.Problems);
    EXPECT_EQ(Ui().lRightWrong->text(), c.Mark == 'r' ? "Yes!" : "No!");
    // A solve hides every explanation, while a wrong double-click shows only the clicked option's
    // explanation.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(HelpLabel(k)->isHidden(), c.Mark == 'r' || k != option);
    Window->HideHelps();
  }
}

TEST_F(AnsweringTest, APressDraggedOffItsOptionIsForgotten) {
  for (bool onLabel : {false, true}) {
    SCOPED_TRACE(onLabel ? "label" : "button");
    const int target = OptionWithMark('r');
    QWidget* widget = onLabel ? static_cast<QWidget*>(PhraseLabel(target)) : Button(target);
    const kvt23::Score before = Window->CurrentScore();
    const ulong pressed = Clock += 100'000;
    Send(widget, QEvent::MouseButtonPress, pressed);
    Send(widget, QEvent::MouseButtonRelease, pressed + 1, QPointF(-20, -20));  // dragged away
    ASSERT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed);           // no click
    // Solving by key keeps the mouse out of the solve.
    QTest::keyClick(Window.get(), static_cast<Qt::Key>(Qt::Key_A + target));
    ASSERT_EQ(Window->CurrentScore().ProblemsDone, before.ProblemsDone + 1);
    // A press on the same place soon after, which the platform reports as the second
    // press of a double-click, answers the new problem: no earlier click of the mouse solved
    // anything.
    Send(widget, QEvent::MouseButtonDblClick, pressed + 2);
    Send(widget, QEvent::MouseButtonRelease, pressed + 3);
    // The release off the option adds nothing, the key solve adds one click, and the double-click
    // press adds one more.
    EXPECT_EQ(Window->CurrentScore().ClicksUsed, before.ClicksUsed + 2);
    Window->HideHelps();
  }
}
