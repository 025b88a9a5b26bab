// The two marks a phrase line begins with: "r" for a right phrase, "w" for a
// wrong one. Every other first character makes a line that plays no part.
#pragma once

namespace kvt23 {

inline constexpr char RightMark = 'r';
inline constexpr char WrongMark = 'w';

}  // namespace kvt23
