// The texts the window holds plain: captions, instructions, verdicts, the names
// screen readers hear and the messages the window writes itself. Messages the
// program keeps scrambled, and the title and caption, are in MessageTexts.h.
#pragma once

#include <QLatin1String>

namespace kvt23::windowtexts {

inline constexpr QLatin1String HelpFileName{"KVT23.HLP"};  // beside the executable
// The about text's third line: these around the version text.
inline constexpr QLatin1String AboutVersionLead{"                       KVT23 version: "};
inline constexpr QLatin1String AboutVersionTail{".      "};

inline constexpr QLatin1String HelpViewerTitle{"kvt23 help"};
// Around the path of a help file that cannot be opened, shown in the viewer.
inline constexpr QLatin1String HelpFileMissingLead{"The help file "};
inline constexpr QLatin1String HelpFileMissingTail{" cannot be opened."};

inline constexpr QLatin1String OpenDialogTitle{"Select a question set"};
inline constexpr QLatin1String QuestionSetFilter{"KVT23*.T* files (KVT23*.T*)"};
inline constexpr QLatin1String AnyFileFilter{"Any file (*.*) (*)"};

inline constexpr QLatin1String DebugNotice{
    "When you turn on the Debug option the program begins displaying the ID number of each "
    "phrase. Report the phrase, it's ID number, and what you think it ought to be (right or "
    "wrong) if you feel the program is marking you unfairly."};

// Around the path of a refused coded file, when a deal is asked of its lines.
inline constexpr QLatin1String RefusedListLead{"No problem can be dealt: the question file "};
inline constexpr QLatin1String RefusedListTail{
    " was refused when it was loaded, since its coded lines could not be decoded."};

inline constexpr QLatin1String ClickRightInstruction{"Click the one that has no fault"};
inline constexpr QLatin1String ClickWrongInstruction{"Click the one that is wrong"};

inline constexpr QLatin1String RoundVerdict{"Hi!"};
inline constexpr QLatin1String CorrectVerdict{"Yes!"};
inline constexpr QLatin1String WrongVerdict{"No!"};

// A debug label with no phrase beside it, and the percentage before there is one.
inline constexpr QLatin1String NothingShown{"- - -"};

// What screen readers hear: "Verdict: Yes!", "Option A: <phrase>", "<heading>: <figure>".
inline constexpr QLatin1String VerdictName{"Verdict: "};
inline constexpr QLatin1String OptionName{"Option %1: %2"};
inline constexpr QLatin1String FigureNameSeparator{": "};

}  // namespace kvt23::windowtexts
