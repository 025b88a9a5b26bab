// The window's stored messages as it shows them, for the tests and the model
// that compare what was shown.
#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "MessageTexts.h"

// The pieces of a stored message descrambled and joined.
inline QString ShownText(std::span<const std::string_view> pieces) {
  return QString::fromStdString(kvt23::texts::DescrambleJoined(pieces));
}
