// Loading speed. The floor reads a file into one buffer and counts its line
// breaks, with no work per line (two ways of counting: the loader's own, in
// wide blocks, and byte by byte); the pipeline is LoadQuestionFile end to
// end; the checker is what kvt23-check does with a file: CheckQuestionFile,
// then its report lines.
// All report the time per line of the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "LoadingFiles.h"
#include "LoadingSteps.h"
#include "PhraseList.h"
#include "QuestionCheck.h"
#include "TestFiles.h"

namespace {

using kvt23::bench::BenchFile;
using kvt23::bench::FileKind;

constexpr std::int64_t Sizes[] = {10'000, 100'000, 1'000'000};
constexpr FileKind Kinds[] = {FileKind::Plain, FileKind::Coded, FileKind::MostlyComments,
                              FileKind::MostlyFindings};

// Each file is written the first time a benchmark asks for it.
const BenchFile& File(FileKind kind, std::int64_t lines) {
  static kvt23::testing::TempDir folder;
  static std::map<std::pair<FileKind, std::int64_t>, BenchFile> files;
  auto found = files.find({kind, lines});
  if (found == files.end()) {
    found = files.emplace(std::pair{kind, lines}, WriteBenchFile(folder.Path(), kind, lines)).first;
  }
  return found->second;
}

struct FileBytes {
  std::unique_ptr<char[]> Data;  // one byte longer than Size, that byte a NUL
  std::size_t Size = 0;
};

// Reads the whole file into one buffer.
FileBytes ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw std::runtime_error("cannot stat " + path);
  const auto size = static_cast<std::size_t>(info.st_size);
  FileBytes bytes{std::make_unique_for_overwrite<char[]>(size + 1), 0};
  while (bytes.Size < size) {
    const ssize_t got = ::read(fd, bytes.Data.get() + bytes.Size, size - bytes.Size);
    if (got <= 0) break;
    bytes.Size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.Data[bytes.Size] = '\0';
  return bytes;
}

// The same count as one would first write it: std::count for the LFs, then
// memchr from CR to CR.
std::size_t CountBytewise(const char* data, std::size_t size) {
  auto breaks = static_cast<std::size_t>(std::count(data, data + size, '\n'));
  const char* const end = data + size;
  for (const char* at = data;; ++at) {
    at = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    if (at[1] != '\n') ++breaks;
  }
  return breaks;
}

void ReportPerLine(benchmark::State& state, const BenchFile& file) {
  state.SetItemsProcessed(state.iterations() * file.Lines);
  state.counters["time_per_line"] = benchmark::Counter(
      static_cast<double>(file.Lines),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(file.Bytes);
}

template <std::size_t (*Count)(const char*, std::size_t)>
void Floor(benchmark::State& state, FileKind kind, std::int64_t lines) {
  const BenchFile& file = File(kind, lines);
  for (auto _ : state) {
    const FileBytes bytes = ReadWhole(file.Path);
    // Every line of the bench files ends in a break.
    if (static_cast<std::int64_t>(Count(bytes.Data.get(), bytes.Size)) != file.Lines) {
      state.SkipWithError("the floor miscounted the lines");
      break;
    }
  }
  ReportPerLine(state, file);
}

void Pipeline(benchmark::State& state, FileKind kind, std::int64_t lines) {
  const BenchFile& file = File(kind, lines);
  kvt23::CollectingLoadEvents events;
  for (auto _ : state) {
    kvt23::PhraseList list;
    const kvt23::LoadReport report = kvt23::LoadQuestionFile(list, file.Path, events);
    if (report.Result != kvt23::LoadResult::Accepted) {
      state.SkipWithError("the bench file was not accepted");
      break;
    }
    benchmark::DoNotOptimize(list.Count());
  }
  ReportPerLine(state, file);
}

void Checker(benchmark::State& state, FileKind kind, std::int64_t lines) {
  const BenchFile& file = File(kind, lines);
  std::size_t findings = 0;
  for (auto _ : state) {
    kvt23::PhraseList list;
    const kvt23::FileCheck check = kvt23::CheckQuestionFile(list, file.Path);
    if (check.Load.Result != kvt23::LoadResult::Accepted) {
      state.SkipWithError("the bench file was not accepted");
      break;
    }
    std::size_t reportBytes = 0;
    findings = 0;
    kvt23::DescribeCheck(list, check, file.Path, [&](const kvt23::ReportLine& line) {
      reportBytes += line.Text.size();
      findings += line.Level == kvt23::Severity::Warning ? 1 : 0;
    });
    benchmark::DoNotOptimize(reportBytes);
  }
  ReportPerLine(state, file);
  state.counters["findings"] = static_cast<double>(findings);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const FileKind kind : Kinds) {
    for (const std::int64_t lines : Sizes) {
      const std::string name =
          std::string(kvt23::bench::KindName(kind)) + "/" + std::to_string(lines);
      benchmark::RegisterBenchmark(("floor/" + name).c_str(), Floor<kvt23::CountBreaks>, kind,
                                   lines)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(("floor_bytewise/" + name).c_str(), Floor<CountBytewise>, kind,
                                   lines)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(("pipeline/" + name).c_str(), Pipeline, kind, lines)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(("checker/" + name).c_str(), Checker, kind, lines)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
