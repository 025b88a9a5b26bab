#include "CodedTestFiles.h"

#include <stdexcept>

#include "Authoring.h"
#include "CodeFile.h"
#include "LoadingSupport.h"
#include "PhraseList.h"

namespace kvt23::testing {

std::string CodedQuestionFile(CodingScheme scheme, std::string_view key,
                              const std::vector<std::string>& plain) {
  const KeyArray keyArray = KeyArrayFor(key);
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

std::string CodedByTool(CodingScheme scheme, std::string_view key, const std::string& plainText) {
  PhraseList list;
  list.SetText(plainText);
  const CodedFile coded = CodeQuestionList(list, scheme, key);
  if (!coded.Refusals.empty()) throw std::invalid_argument("the coding tool refused a test line");
  return coded.Text;
}

}  // namespace kvt23::testing
