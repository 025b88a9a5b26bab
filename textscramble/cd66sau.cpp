/*
 * Reverses the ring shift of stored texts, character by character, after checking the lengths and
 * every code.
 */
#include "cd66sau.h"

#include <stdexcept>

namespace cd66sau {

std::string DescrambleText(std::string_view key, std::string_view text) {
  if (text.empty()) return {};
  if (key.empty() || key.size() > MaxStoredLength || text.size() > MaxStoredLength) {
    throw std::invalid_argument("DescrambleText: key or text length out of range");
  }
  std::string plain(text.size(), ' ');
  bool printable = true;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const int t = static_cast<unsigned char>(text[i - 1]);
    // Since i starts at 1, the first text character pairs with key[1], and key[0] serves every
    // m-th character.
    const int k = static_cast<unsigned char>(key[i % key.size()]);
    // Example: key 'a' (97) and text '!' (33) give v = 1 + 95 - 65 = 31, code 63, '?'.
    int v = (t - 32) + 95 - (k - 32);
    if (t < 32 || k < 32 || v < 0 || v > 255) {
      throw std::invalid_argument("DescrambleText: character outside the stored-text range");
    }
    if (v > 94) v -= 95;
    const int code = v + 32;
    if (!IsPrintableCode(code)) printable = false;
    plain[i - 1] = static_cast<char>(static_cast<unsigned char>(code));
  }
  // One unprintable result character gives back the fixed error text instead of the whole result.
  return printable ? plain : std::string(InvalidResultText);
}

}  // namespace cd66sau
