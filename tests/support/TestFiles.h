// A scratch folder for test files, removed with everything in it at the end,
// and the small texts and lists the tests build their files from.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "PhraseList.h"

namespace kvt23::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return Path_; }
  // Writes `bytes` to `name` in the folder and returns the file's path.
  std::string Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path Path_;
};

// Joins lines with a line feed after each.
std::string Lines(std::initializer_list<std::string_view> lines);
std::string Lines(const std::vector<std::string>& lines);

// The lines of every part, the parts in order.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts);

// `ascii` as a file saved as UTF-16, little- or big-endian, with or without
// a byte-order mark in front.
std::string Utf16(std::string_view ascii, bool bigEndian, bool byteOrderMark);

// A list holding the lines of `text`, as SetText splits them.
PhraseList ListOf(std::string text);

// Every line of the list as Get gives it.
std::vector<std::string> AllLines(const PhraseList& list);

// One phrase line per character of `marks`, each beginning with it and
// followed by its index, so that every line differs: "rw" gives "r0\nw1\n".
std::string FileOfMarks(std::string_view marks);

}  // namespace kvt23::testing
