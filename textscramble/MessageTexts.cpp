/*
 * Each stored piece is turned back into plain text with the fixed message key, and the pieces are
 * then joined in order.
 */
#include "MessageTexts.h"

#include "cd66sau.h"

namespace kvt23::texts {

std::string DescrambleMessage(std::string_view scrambled) {
  return cd66sau::DescrambleText(MessageKey, scrambled);
}

std::string DescrambleJoined(std::span<const std::string_view> pieces) {
  std::string joined;
  // Each piece restarts its key positions at its own first character.
  for (std::string_view piece : pieces) joined += DescrambleMessage(piece);
  return joined;
}

}  // namespace kvt23::texts
