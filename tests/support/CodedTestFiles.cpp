#include "CodedTestFiles.h"

#include <stdexcept>

#include "Authoring.h"
#include "CodeFile.h"

namespace kvt23::testing {

std::string CodedQuestionFile(CodingScheme scheme, std::string_view key,
                              const std::vector<std::string>& plain) {
  KeyArray keyArray{};
  if (auto failure = FillKeyArray(keyArray, key, ScrambleSpec())) {
    throw std::invalid_argument("no key array for the key: " + *failure);
  }
  std::string text;
  text.append(MarkerLineOf(scheme)).append("\n").append(key).append("\n");
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (!plain[i].empty()) {
      text += scheme == CodingScheme::FileCode200908
                  ? CodeFileSchemeLine(keyArray, plain[i], ShiftForLine(i))
                  : ScrambleLine(keyArray, plain[i]);
    }
    text += '\n';
  }
  return text;
}

}  // namespace kvt23::testing
