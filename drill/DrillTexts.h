// The texts the drill holds plain: the modes' names, the explanations given to
// lines that carry none, and the message that says why a set cannot be dealt.
// The window's own texts are in app/WindowTexts.h; the texts kept scrambled,
// and why, in MessageTexts.h.
#pragma once

#include <string_view>

namespace kvt23::drilltexts {

inline constexpr std::string_view ClickRightName = "ClickRight";
inline constexpr std::string_view ClickWrongName = "ClickWrong";

// The words for the two marks in messages.
inline constexpr std::string_view RightWord = "right";
inline constexpr std::string_view WrongWord = "wrong";

// The explanation of a line that carries none, by the mode it is dealt in.
inline constexpr std::string_view ClickRightDefaultExplanation =
    "<no explanation provided by author of question set>";
inline constexpr std::string_view ClickWrongDefaultExplanation =
    "<There is nothing wrong in this phrase>";
// Shown beside the last wrong phrase clicked when its line carries no explanation.
inline constexpr std::string_view UnexplainedFlawText =
    "<The question file author did not explain the flaw in this.>";

// Why a set cannot be dealt: "This question set has <what it lacks>, so it
// cannot be drilled in <mode name> mode.", where what it lacks is "no <word>
// phrase" for the target mark or "fewer than three <word> phrases" for the other.
inline constexpr std::string_view CannotDealLead = "This question set has ";
inline constexpr std::string_view CannotDealMiddle = ", so it cannot be drilled in ";
inline constexpr std::string_view CannotDealTail = " mode.";
inline constexpr std::string_view NoTargetLead = "no ";
inline constexpr std::string_view NoTargetTail = " phrase";
inline constexpr std::string_view TooFewOthersLead = "fewer than three ";
inline constexpr std::string_view TooFewOthersTail = " phrases";

}  // namespace kvt23::drilltexts
