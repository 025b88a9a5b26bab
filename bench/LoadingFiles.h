// Question files for the loading benchmarks: phrase lines of about 30 bytes
// with some comments, the same set coded in the 2009-08 scheme, a set that is
// mostly comments, and a set of a few phrases repeated over and over, on which
// nearly every line draws a finding of the checker. Written line by line, so
// writing them costs little memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "QuestionFile.h"

namespace kvt23::bench {

enum class FileKind { Plain, Coded, MostlyComments, MostlyFindings };

std::string_view KindName(FileKind kind);

struct BenchFile {
  std::string Path;
  std::int64_t Lines = 0;  // lines in the file, marker and key line included
  std::uintmax_t Bytes = 0;
};

// Writes a file of `kind` with `lines` lines (LF breaks) into `folder`.
BenchFile WriteBenchFile(const std::filesystem::path& folder, FileKind kind, std::int64_t lines);

}  // namespace kvt23::bench
