/*
 * Checks the main window as built and its commands through the WindowTest fixture. It covers
 * layout and least size, fonts, texts and alignment, the documented startup state, menu captions,
 * centring on the screen, stacking, tab order, and the About, Debug, Help, Quit and close
 * commands. Tests that need the window before any round use Create, which records no messages. The
 * others use Start, after which one dialog has been offered and cancelled. Geometry is read in the
 * central widget's coordinates, and processEvents follows a resize or activation so its events
 * arrive before the checks.
 */
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>

#include "MessageTexts.h"
#include "ShownText.h"
#include "WindowFixture.h"

// Each option, A to D, owns the band from the top of its phrase to the top of the next phrase, or
// of laClickWhich for D; its button, help label and debug label must lie in that band.
TEST_F(WindowTest, TheLayoutKeepsEachOptionTogetherAndEveryCaptionReadable) {
  Start();
  const auto box = [this](const QWidget* widget) {
    // The widget's rectangle in central widget coordinates, found by mapping its origin.
    return QRect(widget->mapTo(Ui().centralWidget, QPoint(0, 0)), widget->size());
  };
  const QRect client = Ui().centralWidget->rect();
  // The client area opens at TKvt23f1::ClientSize.
  EXPECT_EQ(client.size(), TKvt23f1::ClientSize);
  // The options stand from A at the top to D at the bottom. Each option's button, debug
  // label and explanation stand by its phrase, within its own band of the window.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const QRect phrase = box(PhraseLabel(k));
    const QRect button = box(Button(k));
    const QRect help = box(HelpLabel(k));
    const QRect debug = box(DebugLabel(k));
    const int bandEnd = k < 3 ? box(PhraseLabel(k + 1)).top() : box(Ui().laClickWhich).top();
    EXPECT_TRUE(client.contains(phrase) && client.contains(button));
    EXPECT_LT(button.right(), phrase.left());
    // The button's top may differ from the phrase's by up to 10 pixels, and the help label may
    // start up to 4 pixels above the phrase's bottom.
    EXPECT_LE(std::abs(button.top() - phrase.top()), 10);
    EXPECT_GE(help.top(), phrase.bottom() - 4);
    EXPECT_LE(help.bottom(), bandEnd);
    EXPECT_EQ(help.left(), phrase.left());
    EXPECT_LT(debug.right(), phrase.left());
    EXPECT_GE(debug.top(), button.bottom());
    EXPECT_LE(debug.bottom(), bandEnd);
    // A phrase of two lines fits, and so does the widest answer button's letter.
    EXPECT_GE(phrase.height(), 2 * PhraseLabel(k)->fontMetrics().height());
    EXPECT_GE(phrase.width(), 600);
    EXPECT_GE(button.width(), Button(k)->fontMetrics().horizontalAdvance(Button(k)->text()));
  }
  // The strip and the verdict beneath it make one block of colour; the score panel
  // stands clear of both, and of the options.
  const QRect strip = box(Ui().lRtWrgBkGnd);
  const QRect verdict = box(Ui().lRightWrong);
  const QRect panel = box(Ui().pScoresEtc);
  EXPECT_EQ(verdict.left(), strip.left());
  EXPECT_EQ(verdict.width(), strip.width());
  // The verdict starts at most one pixel below the strip's bottom and reaches past it, so no
  // background shows between them; a strip ending at y 40 allows a verdict top of 41 at most.
  EXPECT_LE(verdict.top(), strip.bottom() + 1);
  EXPECT_GT(verdict.bottom(), strip.bottom());
  EXPECT_GE(verdict.height(), Ui().lRightWrong->fontMetrics().height());
  // The panel may not touch the strip or the verdict, and it ends above option A.
  EXPECT_FALSE(panel.intersects(verdict.united(strip)));
  EXPECT_LT(panel.bottom(), box(PhraseLabel(0)).top());
  EXPECT_TRUE(client.contains(panel));
  // Each score heading shows its whole caption, with its figure beneath it.
  for (const auto& [heading, figure] :
       {std::pair{Ui().Label2, Ui().laPDone}, std::pair{Ui().Label3, Ui().laClUsed},
        std::pair{Ui().Label4, Ui().laPerRt}}) {
    SCOPED_TRACE(heading->text().toStdString());
    EXPECT_EQ(heading->parentWidget(), Ui().pScoresEtc);
    EXPECT_GE(heading->width(), heading->fontMetrics().horizontalAdvance(heading->text()));
    // A figure may start up to 2 pixels above its heading's bottom and must stay within the
    // heading's left and right edges. It must also be wide enough for 100, the widest percent.
    EXPECT_GE(figure->geometry().top(), heading->geometry().bottom() - 2);
    EXPECT_GE(figure->geometry().left(), heading->geometry().left());
    EXPECT_LE(figure->geometry().right(), heading->geometry().right());
    EXPECT_GE(figure->width(), figure->fontMetrics().horizontalAdvance("100"));
  }
  // The instruction and the lines about the previous problem stand beneath the options.
  for (const QLabel* label : {Ui().laClickWhich, Ui().laPrevQuestion, Ui().laWrongInPrev}) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_GT(box(label).top(), box(PhraseLabel(3)).bottom());
    EXPECT_TRUE(client.contains(box(label)));
  }
  EXPECT_GE(Ui().laClickWhich->width(),
            Ui().laClickWhich->fontMetrics().horizontalAdvance(Ui().laClickWhich->text()));
  // The about text covers the whole client area, and follows it.
  Ui().mAbout2->trigger();
  EXPECT_EQ(Ui().meAbout->geometry(), client);
  EXPECT_TRUE(client.contains(box(Ui().bAboutHide)));
  // After the window grows by 40 by 30, processEvents delivers the resize, so meAbout has followed
  // the new client rectangle.
  Window->resize(Window->size() + QSize(40, 30));
  QCoreApplication::processEvents();
  EXPECT_EQ(Ui().meAbout->geometry(), Ui().centralWidget->rect());
  // Closes About again so the window is left as it was.
  Ui().bAboutHide->click();
}

TEST_F(WindowTest, TheWindowShrinksNoFurtherThanItsControlsShowWhole) {
  Start();
  // With debug on, the debug labels count among the visible direct children.
  Ui().mOmDbug1->trigger();  // the debug labels show too
  QWidget* central = Ui().centralWidget;
  std::vector<QWidget*> shown;
  for (QWidget* control : central->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isVisible()) shown.push_back(control);
  }
  // At least 20 visible controls, so the checks below do not pass on a near-empty list.
  ASSERT_GE(shown.size(), 20u);
  for (const QSize asked : {QSize(500, 380), QSize(1, 1), QSize(720, 600), QSize(800, 500)}) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(asked.width()).arg(asked.height()).toStdString());
    // For each asked size, from 1 by 1 up to 800 by 500, the client area never falls below the
    // central widget's minimum and holds every control whole.
    Window->resize(asked);
    QCoreApplication::processEvents();
    const QRect client = central->rect();
    for (const QWidget* control : shown) {
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_TRUE(client.contains(control->geometry()));
    }
    // No larger than needed: a control reaches the right edge of the smallest client area,
    // and one its bottom edge.
    const QSize least = central->minimumSize();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QWidget* control) {
      // QRect::right is left plus width minus 1, so a right edge of least.width() - 1 means the
      // control touches the edge of the least area.
      return control->geometry().right() == least.width() - 1;
    }));
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QWidget* control) {
      return control->geometry().bottom() == least.height() - 1;
    }));
    EXPECT_GE(client.width(), least.width());
    EXPECT_GE(client.height(), least.height());
  }
  // The window opens larger than its least size.
  EXPECT_LE(central->minimumSize().width(), TKvt23f1::ClientSize.width());
  EXPECT_LE(central->minimumSize().height(), TKvt23f1::ClientSize.height());
}

TEST_F(WindowTest, ControlsCarryTheirFontsTextsAndAlignment) {
  // Create is enough here, since only the built controls are read.
  Create();
  const auto family = [](const QWidget* w) { return w->font().family(); };
  EXPECT_EQ(family(Ui().lQ3), "Times New Roman");
  EXPECT_EQ(Ui().lQ3->font().pixelSize(), 21);
  EXPECT_TRUE(Ui().lQ3->wordWrap());
  EXPECT_EQ(Ui().laClickWhich->font().pixelSize(), 21);
  EXPECT_TRUE(Ui().laClickWhich->font().italic());
  EXPECT_EQ(family(Ui().laDBc), "Arial");
  EXPECT_EQ(Ui().laDBc->font().pixelSize(), 12);
  EXPECT_EQ(Ui().lRightWrong->font().pixelSize(), 24);
  EXPECT_TRUE(Ui().laPrevQuestion->font().bold());
  EXPECT_EQ(Window->font().pixelSize(), 13);
  EXPECT_EQ(Ui().lRightWrong->alignment(), Qt::AlignHCenter | Qt::AlignTop);
  EXPECT_EQ(Ui().laPerRt->alignment(), Qt::AlignHCenter | Qt::AlignTop);
  EXPECT_EQ(Ui().lQ1->alignment(), Qt::AlignLeft | Qt::AlignTop);
  // Every QLabel, placeholders such as <Option 1> included, uses PlainText, so angle brackets and
  // ampersands show as written.
  for (QLabel* label : Window->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  }
  EXPECT_EQ(Ui().lQ1->text(), "<Option 1>");
  EXPECT_EQ(Ui().lVer1->text(), "Version:");
  EXPECT_EQ(Ui().laVer2->text(), kvt23::VersionText);
  EXPECT_EQ(Ui().laClickWhich->text(), "Click the one that has no fault");
  EXPECT_EQ(Ui().Label4->text(), "Percent Correct Clicks");
  EXPECT_EQ(Ui().laPerRt->text(), "xxx");
  EXPECT_EQ(Ui().meQuestions->toPlainText(),
            "Hidden memo. Is used\nfirst to hold KVT23,\nthen right and wrong\nphrases.");
  EXPECT_TRUE(Ui().meQuestions->isReadOnly());
  EXPECT_EQ(Ui().meQuestions->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(Ui().meAbout->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// Before any round, the help labels are empty but not hidden, the debug labels are hidden and read
// - - -, and ClickRight is chosen with target mark r.
TEST_F(WindowTest, StartUpLeavesTheDocumentedState) {
  Create();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(HelpLabel(k)->text(), "");
    EXPECT_FALSE(HelpLabel(k)->isHidden());
    EXPECT_TRUE(DebugLabel(k)->isHidden());
    EXPECT_EQ(DebugLabel(k)->text(), "- - -");
  }
  EXPECT_TRUE(Ui().meAbout->isHidden());
  EXPECT_TRUE(Ui().bAboutHide->isHidden());
  EXPECT_TRUE(Ui().meQuestions->isHidden());
  EXPECT_EQ(Ui().pScoresEtc->Caption(), "");
  EXPECT_TRUE(Ui().ClickRight1->isChecked());
  EXPECT_FALSE(Ui().ClickWrong1->isChecked());
  EXPECT_FALSE(Ui().mOmDbug1->isChecked());
  EXPECT_EQ(Window->CurrentMode().TargetMark, 'r');
  EXPECT_EQ(Window->QuestionFilePath(), "");
  // The stored folder keeps its backslash, while the dialog's initial folder reads data/.
  EXPECT_EQ(Window->Settings().QuestionDir, "data\\");
  EXPECT_EQ(Window->Settings().QuestionFileName, "Kvt23Q1d.TXT");
  EXPECT_FALSE(Window->Settings().DirectFile);
  // The first ClpTable entry holds NoClpsSentinel at startup.
  EXPECT_EQ(Window->Clps().ClpTable[0], kvt23::NoClpsSentinel);
  EXPECT_EQ(Window->OpenDialog1().InitialFolder, "data/");
  EXPECT_EQ(Window->OptionMarks(), (kvt23::OptionMarks{0, 0, 0, 0}));
  EXPECT_EQ(Application.HelpFile, "/opt/drill/KVT23.HLP");
  EXPECT_EQ(Application.Title, ShownText(kvt23::texts::TitlePieces));
  EXPECT_EQ(Window->windowTitle(), ShownText(kvt23::texts::CaptionPieces) + kvt23::VersionText);
  // The central widget's Window colour equals its Base colour.
  EXPECT_EQ(Ui().centralWidget->palette().color(QPalette::Window),
            Ui().centralWidget->palette().color(QPalette::Base));
  EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WindowTest, AboutTextBeginsWithWelcomeEmptyVersionEmpty) {
  Create();
  // The About text starts with Welcome indented by 23 blanks, then an empty line, the version line
  // padded as stored, and another empty line.
  const QStringList lines = Ui().meAbout->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 20);
  EXPECT_TRUE(lines[0].startsWith(QString(23, ' ') + "Welcome"));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2],
            QString("                       KVT23 version: %1.      ").arg(kvt23::VersionText));
  EXPECT_EQ(lines[3], "");
}

// Captions keep their & access keys and trailing blanks exactly. The Options menu holds Debug,
// ClickRight and ClickWrong in that order, each checkable, and the main menu holds five actions.
TEST_F(WindowTest, MenuCaptionsAreStoredWithTheirAccessKeysAndBlanks) {
  Create();
  EXPECT_EQ(Ui().Startround1->text(), "&Start round   ");
  EXPECT_EQ(Ui().mQuit1->text(), "&Quit      ");
  EXPECT_EQ(Ui().mOptions1->title(), "&Options    ");
  EXPECT_EQ(Ui().mAbout2->text(), "&About      ");
  EXPECT_EQ(Ui().mHelp->text(), "&Help");
  const QList<QAction*> options = Ui().mOptions1->actions();
  ASSERT_EQ(options.size(), 3);
  EXPECT_EQ(options[0], Ui().mOmDbug1);
  EXPECT_EQ(options[1], Ui().ClickRight1);
  EXPECT_EQ(options[2], Ui().ClickWrong1);
  for (QAction* action : options) EXPECT_TRUE(action->isCheckable());
  EXPECT_EQ(Ui().MainMenu1->actions().size(), 5);
}

// The expected points take half the window as 365 by 274 and halve the screen by integer division:
// on 1024 by 768, 512 - 365 = 147 and 384 - 274 = 110, and a height of 767 halves to 383, giving
// 109. On 640 by 480 both results are negative and are held at 0. When the platform places windows
// itself, the window is not moved, so WA_Moved stays unset.
TEST_F(WindowTest, WindowIsCentredByIntegerHalvesAndKeptOnTheScreen) {
  struct Case {
    const char* Name;
    QSize Screen;
    std::optional<QPoint> Expected;  // nothing: left where the window system puts it
    bool Placed = true;
  };
  const std::vector<Case> cases = {
      {"xga", {1024, 768}, QPoint(147, 110)},
      {"odd_height", {1024, 767}, QPoint(147, 383 - 274)},
      {"full_hd", {1920, 1080}, QPoint(960 - 365, 540 - 274)},
      {"smaller_than_window", {640, 480}, QPoint(0, 0)},
      {"wayland_places_it_itself", {1024, 768}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Platform.Screen = c.Screen;
    Platform.WindowsPlaced = c.Placed;
    Create();
    EXPECT_EQ(Window->testAttribute(Qt::WA_Moved), c.Expected.has_value());
    if (c.Expected) {
      EXPECT_EQ(Window->pos(), *c.Expected);
    }
  }
}

// A later child in the central widget's children list is drawn above the earlier ones. The
// windowed controls must come in the listed order, with the score panel last and so topmost, and
// every direct QLabel must come before meQuestions, beneath them all.
TEST_F(WindowTest, StackingPutsLabelsBeneathAndPanelOnTop) {
  Create();
  const QObjectList children = Ui().centralWidget->children();
  const auto index = [&](QWidget* w) { return children.indexOf(w); };
  const std::vector<QWidget*> windowed = {Ui().meQuestions, Ui().Button1,   Ui().Button2,
                                          Ui().Button3,     Ui().Button4,   Ui().meAbout,
                                          Ui().bAboutHide,  Ui().pScoresEtc};
  for (std::size_t i = 1; i < windowed.size(); ++i) {
    EXPECT_LT(index(windowed[i - 1]), index(windowed[i]))
        << windowed[i]->objectName().toStdString();
  }
  for (QLabel* label : Ui().centralWidget->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_LT(index(label), index(Ui().meQuestions)) << label->objectName().toStdString();
  }
}

TEST_F(WindowTest, TabOrderRunsFromOkThroughTheButtons) {
  Create();
  // The score panel comes last in the stored order but takes no focus.
  EXPECT_EQ(Ui().pScoresEtc->focusPolicy(), Qt::NoFocus);
  const std::vector<QWidget*> order = {Ui().bAboutHide, Ui().meQuestions, Ui().meAbout,
                                       Ui().Button1,    Ui().Button2,     Ui().Button3,
                                       Ui().Button4};
  // Walk the focus chain once round, noting the controls of the tab order as they come.
  std::vector<QWidget*> met;
  QWidget* widget = Ui().bAboutHide;
  // The walk stops when it returns to bAboutHide, so each control is met at most once.
  do {
    if (std::find(order.begin(), order.end(), widget) != order.end()) met.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != Ui().bAboutHide);
  EXPECT_EQ(met, order);
}

// Losing and regaining activation, and calling FormActivate directly, must not start another
// round; the dialog count stays at one.
TEST_F(WindowTest, FirstActivationStartsOneRoundOnly) {
  Start();
  EXPECT_EQ(Platform.DialogsShown.size(), 1u);
  ASSERT_EQ(Platform.Messages.size(), 1u);  // the cancel message
  // Another window takes the focus and gives it back; message boxes close.
  QWidget other;
  other.show();
  other.activateWindow();
  QCoreApplication::processEvents();
  Window->activateWindow();
  QCoreApplication::processEvents();
  Window->FormActivate();
  QCoreApplication::processEvents();
  EXPECT_EQ(Platform.DialogsShown.size(), 1u);
}

// Triggering About twice still leaves it shown. While it is shown, the panel is hidden and the
// buttons are disabled, with focus on OK. A click in the text does not hide it; OK does, and
// brings back the panel and the buttons.
TEST_F(WindowTest, AboutCoversTheWindowUntilOk) {
  Start();
  for (int times = 0; times < 2; ++times) Ui().mAbout2->trigger();
  EXPECT_FALSE(Ui().meAbout->isHidden());
  EXPECT_FALSE(Ui().bAboutHide->isHidden());
  EXPECT_TRUE(Ui().bAboutHide->hasFocus());
  EXPECT_TRUE(Ui().pScoresEtc->isHidden());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Button(k)->isEnabled());
  QTest::mouseClick(Ui().meAbout->viewport(), Qt::LeftButton);
  EXPECT_FALSE(Ui().meAbout->isHidden());
  QTest::mouseClick(Ui().bAboutHide, Qt::LeftButton);
  EXPECT_TRUE(Ui().meAbout->isHidden());
  EXPECT_TRUE(Ui().bAboutHide->isHidden());
  EXPECT_FALSE(Ui().pScoresEtc->isHidden());
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(Button(k)->isEnabled());
}

// Turning debug on shows the id labels and one message at the window. Turning it off hides them,
// writes - - - back and adds no message.
TEST_F(WindowTest, DebugShowsTheIdLabelsWithItsMessageAndHidesThemSilently) {
  Start();
  Platform.Messages.clear();
  Ui().mOmDbug1->trigger();
  EXPECT_TRUE(Ui().mOmDbug1->isChecked());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(DebugLabel(k)->isHidden());
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_TRUE(Platform.Messages[0].Text.startsWith("When you turn on the Debug option"));
  EXPECT_EQ(Platform.Messages[0].TopLeft, WindowPosition());
  EXPECT_EQ(Platform.Messages[0].Caption, Application.Title);
  Ui().mOmDbug1->trigger();
  EXPECT_FALSE(Ui().mOmDbug1->isChecked());
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(DebugLabel(k)->isHidden());
    EXPECT_EQ(DebugLabel(k)->text(), "- - -");
  }
  EXPECT_EQ(Platform.Messages.size(), 1u);
}

// The help path comes from Application.HelpFile, set at startup to KVT23.HLP in the program
// folder.
TEST_F(WindowTest, HelpOpensTheFileFromTheProgramFolder) {
  Start();
  Ui().mHelp->trigger();
  EXPECT_EQ(Platform.HelpShown, std::vector<QString>{"/opt/drill/KVT23.HLP"});
}

TEST_F(WindowTest, QuitEndsTheProgramAlsoWhileAboutIsShown) {
  Start();
  Ui().mAbout2->trigger();
  // The count is taken after About, so any message the later Debug toggle brought would show.
  const std::size_t messages = Platform.Messages.size();
  Ui().mQuit1->trigger();
  EXPECT_EQ(Platform.QuitRequests, 1);
  Ui().mOmDbug1->trigger();  // nothing more is shown once ending
  EXPECT_EQ(Platform.Messages.size(), messages);
}

// 2000 marker lines make the load yield many times. Closing the window at a yield requests quit
// once, and the load shows nothing more.
TEST_F(WindowTest, CloseBoxEndsTheProgramAlsoWhileAFileLoads) {
  Start();
  std::string big;
  for (int i = 0; i < 2000; ++i) big += ";Global coded file\n";  // a marker scan of many turns
  const QString path = Fixture("slow.txt", "; nothing yet\n" + big);
  Platform.Messages.clear();
  Platform.OnPendingEvents = [&] { Window->close(); };
  StartRoundWith(path);
  EXPECT_EQ(Platform.QuitRequests, 1);
  EXPECT_TRUE(Platform.Messages.empty());  // no notice, no outcome box once ending
}

// Button A holds focus once the window is active after the first round.
TEST_F(WindowTest, FocusStartsOnButtonA) {
  Start();
  Window->activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(Window->focusWidget(), Ui().Button1);
}

TEST_F(WindowTest, ScorePanelStandsOnTheButtonFace) {
  Start();
  // grab renders the panel to an image. The panel is filled with the Button colour, unlike the
  // central widget's Window colour.
  const QImage panel = Ui().pScoresEtc->grab().toImage();
  // A point of the panel that no label and no frame line covers.
  EXPECT_EQ(panel.pixelColor(200, 50), Window->palette().color(QPalette::Button));
  EXPECT_NE(panel.pixelColor(200, 50), Ui().centralWidget->palette().color(QPalette::Window));
}

// At startup each debug label is wide enough for its - - - text. A refused switch to ClickWrong
// writes - - - again, and the labels keep their startup size.
TEST_F(WindowTest, DebugLabelsFitTheirDashesBeforeTheFirstProblem) {
  Create();
  std::vector<QSize> atStartUp;
  for (int k = 0; k < 4; ++k) {
    const QLabel* label = DebugLabel(k);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    atStartUp.push_back(label->size());
  }
  // The placeholder lines cannot serve ClickWrong: the labels are written "- - -" anew.
  Ui().ClickWrong1->trigger();
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(DebugLabel(k)->text(), "- - -");
    EXPECT_EQ(DebugLabel(k)->size(), atStartUp[static_cast<std::size_t>(k)]);
  }
}

TEST_F(WindowTest, TextsTakeTheSchemesTextColourOnADarkScheme) {
  // Sets a dark scheme for the whole application. RestorePalette puts the usual palette back when
  // the test leaves scope, also after a failed assertion returns early.
  const QPalette usual = QApplication::palette();
  struct RestorePalette {
    QPalette Usual;
    ~RestorePalette() { QApplication::setPalette(Usual); }
  } restore{usual};
  QPalette dark = usual;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::Base, QColor(36, 36, 36));
  dark.setColor(QPalette::Button, QColor(60, 60, 60));
  for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text}) {
    dark.setColor(text, QColor(238, 238, 236));
  }
  dark.setColor(QPalette::ButtonText, QColor(250, 240, 200));  // its own, to tell the roles apart
  QApplication::setPalette(dark);
  Start();  // the dialog is cancelled: the placeholders and "Hi!" stay on show
  // Whether the widget draws in the text colour: on this scheme nothing else is light.
  const auto drawnInTextColour = [&](QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y).lightness() > 200) return true;
      }
    }
    return false;
  };
  for (QWidget* widget :
       std::initializer_list<QWidget*>{Ui().lQ1, Ui().lQ4, Ui().laClickWhich, Ui().lRightWrong}) {
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_TRUE(drawnInTextColour(widget));
  }
  // The verdict stands on the button face: it writes in the colour meant for that ground.
  EXPECT_EQ(Ui().lRightWrong->palette().color(QPalette::WindowText),
            dark.color(QPalette::ButtonText));
}
