// The texts loading gives plain: the phrase list's placeholder and its errors,
// why a coded file is refused, and why an unusable scramble spec ends the
// program. The window shows them in its message boxes and the tools print
// them. The texts kept scrambled, and why, are in MessageTexts.h.
#pragma once

#include <string_view>

namespace kvt23::loadertexts {

// What the phrase list holds before its first load.
inline constexpr std::string_view Placeholder =
    "Hidden memo. Is used\nfirst to hold KVT23,\nthen right and wrong\nphrases.";

// A file that cannot be read: the lead, then the path.
inline constexpr std::string_view CannotOpenLead = "Cannot open file ";
// A file, or its lines, beyond what a load may hold.
inline constexpr std::string_view CapacityError = "Text exceeds memo capacity";

// A coded file that cannot be decoded: "The question file <path> cannot be
// used: <why>", where why is one of the three below.
inline constexpr std::string_view RefusedLead = "The question file ";
inline constexpr std::string_view RefusedMiddle = " cannot be used: ";
// Around the key line's number in the file, from 1.
inline constexpr std::string_view EmptyKeyLineLead = "its key line (line ";
inline constexpr std::string_view EmptyKeyLineTail = ") is empty.";
inline constexpr std::string_view NoKeyLine =
    "its coding marker stands on its last line, so it has no key line.";
// Around the coded line's number in the file, from 1.
inline constexpr std::string_view LongCodedLineLead = "its coded line ";
inline constexpr std::string_view LongCodedLineTail =
    " is longer than 255 characters, so it cannot be decoded.";

// The scramble spec cannot build a key array; shown before the program ends.
inline constexpr std::string_view SpecOutsideAToZ =
    "Scramble spec needs change... something outside A-Z present.";
inline constexpr std::string_view SpecLetterRepeats =
    "Scramble spec needs change... a letter repeats.";

}  // namespace kvt23::loadertexts
