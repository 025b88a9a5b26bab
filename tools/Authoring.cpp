/*
 * Scrambles forward around the 95-character printable ring; ScrambleText is the inverse of
 * DescrambleText, sharing its key pairing.
 */
#include "Authoring.h"

namespace kvt23 {

namespace {

char MoveForward(char plain, int places) {
  // Wraps past '~': '~' (126) moved 1 place gives 32 + 95 % 95 = 32, a space.
  const int code = 32 + ((static_cast<unsigned char>(plain) - 32) + places) % 95;
  return static_cast<char>(code);
}

}  // namespace

std::string ScrambleText(std::string_view key, std::string_view plain) {
  std::string stored(plain);
  for (std::size_t i = 1; i <= plain.size(); ++i) {
    stored[i - 1] = MoveForward(plain[i - 1], static_cast<unsigned char>(key[i % key.size()]) - 32);
  }
  return stored;
}

std::string ScrambleLine(const KeyArray& keyArray, std::string_view plain) {
  std::string coded(plain);
  for (std::size_t i = 1; i <= plain.size(); ++i) {
    // Positions index keyArray from 1, so keyArray[0] is unused here.
    coded[i - 1] = MoveForward(plain[i - 1], keyArray[i]);
  }
  return coded;
}

std::string CodeFileSchemeLine(const KeyArray& keyArray, std::string_view plain, char shift) {
  std::string coded = ScrambleLine(keyArray, plain);
  if (!coded.empty()) {
    // The program moves the first character back by (shift - 32) places.
    coded[0] = MoveForward(coded[0], static_cast<unsigned char>(shift) - 32);
  }
  // The shift character leads, making the line one character longer.
  return std::string(1, shift) + coded;
}

}  // namespace kvt23
