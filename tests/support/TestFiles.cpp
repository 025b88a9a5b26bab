/*
 * Helpers for tests that load files. TempDir makes a unique temporary directory, writes files into
 * it byte for byte, and removes it with its contents when destroyed. The other functions build
 * file text from lines, UTF-16 byte strings, phrase lists from text, and a list's lines as
 * strings.
 */
#include "TestFiles.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <utility>

namespace kvt23::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvt23-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so the pattern is passed as a writable buffer and kept
  // afterwards as the path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner access to the directory is added back before removal; both calls take an error code, so
  // the destructor does not throw.
  std::filesystem::permissions(Path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(Path_, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path path = Path_ / name;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string Utf16(std::string_view ascii, bool bigEndian, bool byteOrderMark) {
  std::string bytes = byteOrderMark ? (bigEndian ? "\xfe\xff" : "\xff\xfe") : "";
  for (const char c : ascii) {
    // Each byte becomes two with a zero partner: 'A' is "\0A" big-endian and "A\0" little-endian.
    bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return bytes;
}

PhraseList ListOf(std::string text) {
  PhraseList list;
  list.SetText(std::move(text));
  return list;
}

std::vector<std::string> AllLines(const PhraseList& list) {
  std::vector<std::string> lines;
  for (std::int64_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Get(i));
  return lines;
}

std::string FileOfMarks(std::string_view marks) {
  std::string text;
  // Numbers each mark by its position: "rw" gives "r0\nw1\n".
  for (std::size_t i = 0; i < marks.size(); ++i) text += marks[i] + std::to_string(i) + "\n";
  return text;
}

}  // namespace kvt23::testing
