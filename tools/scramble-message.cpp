// scramble-message: prints the stored form of message pieces, one plain piece
// per line of standard input, as C++ string literals for MessageTexts.h. Each
// piece is scrambled under the program's message key, so the program's
// descrambling gives the piece back. Not installed: a tool for our own sources.
#include <algorithm>
#include <iostream>
#include <string>

#include "Authoring.h"
#include "MessageTexts.h"
#include "cd66sau.h"

namespace {

std::string Literal(const std::string& text) {
  std::string literal = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') literal += '\\';
    literal += c;
  }
  return literal + '"';
}

bool Printable(const std::string& text) {
  return std::ranges::all_of(
      text, [](char c) { return cd66sau::IsPrintableCode(static_cast<unsigned char>(c)); });
}

}  // namespace

int main() {
  std::string piece;
  int status = 0;
  while (std::getline(std::cin, piece)) {
    if (piece.empty()) continue;
    static_assert(cd66sau::MaxStoredLength == 255, "the refusal names the longest piece");
    if (piece.size() > cd66sau::MaxStoredLength || !Printable(piece)) {
      std::cerr << "scramble-message: a piece must be 1 to 255 printable ASCII characters: "
                << piece << '\n';
      status = 1;
      continue;
    }
    std::cout << "    " << Literal(kvt23::ScrambleText(kvt23::texts::MessageKey, piece)) << ",  // "
              << piece.size() << '\n';
  }
  return status;
}
