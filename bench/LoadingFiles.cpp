/*
 * Writes the benchmark question files. Each line is a comment, a random phrase or, in the
 * mostly-findings set, one of 64 phrases drawn again and again; a coded file starts with the
 * scheme marker and key line, then codes each line with the shift of its index. Lines gather in a
 * buffer that is written out once it passes 64 KiB. The generator is seeded with the line count,
 * so the same kind and size give the same file.
 */
#include "LoadingFiles.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "Authoring.h"
#include "CodeFile.h"
#include "CodedFiles.h"
#include "LoadingSupport.h"

namespace kvt23::bench {

namespace {

constexpr std::array<std::string_view, 16> Words = {
    "the",    "dog",   "wagged", "its",   "tail", "their", "there", "affect",
    "effect", "whose", "who's",  "fewer", "less", "lose",  "loose", "than"};

constexpr std::string_view BenchKey = "bench key 2009-08";

// A phrase line of 28 to 32 bytes: its mark, then words.
std::string Phrase(std::mt19937& rng) {
  // The mark is 'r' or 'w', picked at random.
  std::string line(1, (rng() % 2 == 0) ? 'r' : 'w');
  while (line.size() < 28) {
    if (line.size() > 1) line += ' ';
    line += Words[rng() % Words.size()];
  }
  // The loop stops at 28 bytes or more, and a word with its space adds at most 7, so a line
  // reaches at most 34. It is cut to 31 and ends at 32 with the period; a line that stopped at
  // exactly 28 ends at 29.
  line.resize(std::min<std::size_t>(line.size(), 31));
  line += '.';
  return line;
}

std::string Comment(std::int64_t index) {
  return "; section " + std::to_string(index) + " of the bench set";
}

}  // namespace

std::string_view KindName(FileKind kind) {
  switch (kind) {
    case FileKind::Plain:
      return "plain";
    case FileKind::Coded:
      return "coded_2009_08";
    case FileKind::MostlyComments:
      return "mostly_comments";
    case FileKind::MostlyFindings:
      return "mostly_findings";
  }
  return "unknown";
}

BenchFile WriteBenchFile(const std::filesystem::path& folder, FileKind kind, std::int64_t lines) {
  BenchFile file;
  file.Path =
      (folder / (std::string(KindName(kind)) + "_" + std::to_string(lines) + ".txt")).string();
  file.Lines = lines;
  std::ofstream out(file.Path, std::ios::binary);
  std::mt19937 rng(static_cast<std::uint32_t>(lines));
  // Only the coded kind uses the key array; the others leave it empty.
  const KeyArray keyArray = kind == FileKind::Coded ? testing::KeyArrayFor(BenchKey) : KeyArray{};
  std::string buffer;
  // Starting at 2 leaves the marker and key line their indexes, so Lines counts them and each
  // coded line's shift comes from its place in the file.
  std::int64_t first = 0;
  if (kind == FileKind::Coded) {
    buffer += std::string(FileCodeSchemeMarker) + "\n" + std::string(BenchKey) + "\n";
    first = 2;
  }
  // The few phrases the mostly-findings set repeats: every line after the
  // first of each is a duplicate, and its wrong lines have no explanation.
  std::vector<std::string> repeated;
  if (kind == FileKind::MostlyFindings) {
    for (int i = 0; i < 64; ++i) repeated.push_back(Phrase(rng));
  }
  for (std::int64_t i = first; i < lines; ++i) {
    // One line in ten is a comment; in the mostly-comments set, nine in ten;
    // in the mostly-findings set, none.
    const bool comment = kind == FileKind::MostlyComments   ? i % 10 != 0
                         : kind == FileKind::MostlyFindings ? false
                                                            : i % 10 == 0;
    std::string line = comment                            ? Comment(i)
                       : kind == FileKind::MostlyFindings ? repeated[rng() % repeated.size()]
                                                          : Phrase(rng);
    if (kind == FileKind::Coded) {
      line = CodeFileSchemeLine(keyArray, line, ShiftForLine(static_cast<std::size_t>(i)));
    }
    buffer += line;
    buffer += '\n';
    if (buffer.size() > (1u << 16)) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.close();
  // The stream's state after close also reflects any earlier failed write; Bytes is then the size
  // on disk.
  if (!out) throw std::runtime_error("cannot write " + file.Path);
  file.Bytes = std::filesystem::file_size(file.Path);
  return file;
}

}  // namespace kvt23::bench
