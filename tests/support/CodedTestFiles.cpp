/*
 * Makes coded question files for tests in two ways. CodedQuestionFile drives WriteCodedFile
 * directly on the plain lines and collects its pieces into one string. CodedByTool runs
 * CodeQuestionList on the whole plain text and throws if any line was refused.
 */
#include "CodedTestFiles.h"

#include <stdexcept>

#include "CodeFile.h"
#include "LoadingSupport.h"
#include "PhraseList.h"
#include "TestFiles.h"

namespace kvt23::testing {

std::string CodedQuestionFile(CodingScheme scheme, std::string_view key,
                              const std::vector<std::string>& plain) {
  std::string text;
  WriteCodedFile(ListOf(Lines(plain)), scheme, key, KeyArrayFor(key),
                 [&text](std::string_view piece) { text.append(piece); });
  return text;
}

std::string CodedByTool(CodingScheme scheme, std::string_view key, const std::string& plainText) {
  const CodedFile coded = CodeQuestionList(ListOf(plainText), scheme, key);
  if (!coded.Refusals.empty()) throw std::invalid_argument("the coding tool refused a test line");
  return coded.Text;
}

}  // namespace kvt23::testing
