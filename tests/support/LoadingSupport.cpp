/*
 * Turns a key line into its key array under the program's scramble spec, throwing on an empty key
 * or a spec failure.
 */
#include "LoadingSupport.h"

#include <stdexcept>

namespace kvt23::testing {

KeyArray KeyArrayFor(std::string_view key) {
  if (key.empty()) throw std::invalid_argument("an empty key line makes no key array");
  KeyArray keyArray{};
  if (auto failure = FillKeyArray(keyArray, key, ScrambleSpec())) {
    throw std::invalid_argument("no key array for the key: " + *failure);
  }
  return keyArray;
}

}  // namespace kvt23::testing
