// Loading speed. The floor reads a file into one buffer and counts its line
// breaks, with no work per line; the pipeline is LoadQuestionFile end to end.
// Both report the time per line of the file.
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
#include "PhraseList.h"
#include "QuestionFile.h"

namespace {

using kvt23::bench::BenchFile;
using kvt23::bench::FileKind;

constexpr std::int64_t Sizes[] = {10'000, 100'000, 1'000'000};
constexpr FileKind Kinds[] = {FileKind::Plain, FileKind::Coded, FileKind::MostlyComments};

// Each file is written the first time a benchmark asks for it.
const BenchFile& File(FileKind kind, std::int64_t lines) {
  static kvt23::bench::TempFolder folder;
  static std::map<std::pair<FileKind, std::int64_t>, BenchFile> files;
  auto found = files.find({kind, lines});
  if (found == files.end()) {
    found = files.emplace(std::pair{kind, lines}, WriteBenchFile(folder.Path(), kind, lines)).first;
  }
  return found->second;
}

// Reads the whole file into one buffer and counts its line breaks: LF, lone
// CR and CR LF each count once.
std::int64_t CountLineBreaks(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw std::runtime_error("cannot stat " + path);
  const auto size = static_cast<std::size_t>(info.st_size);
  const auto buffer = std::make_unique_for_overwrite<char[]>(size);
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = ::read(fd, buffer.get() + filled, size - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  const char* const data = buffer.get();
  std::int64_t breaks = std::count(data, data + filled, '\n');
  const char* cr = data;
  const char* const end = data + filled;
  while ((cr = static_cast<const char*>(std::memchr(cr, '\r', static_cast<std::size_t>(end - cr)))) !=
         nullptr) {
    ++cr;
    if (cr == end || *cr != '\n') ++breaks;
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

void Floor(benchmark::State& state, FileKind kind, std::int64_t lines) {
  const BenchFile& file = File(kind, lines);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountLineBreaks(file.Path));
  }
  ReportPerLine(state, file);
}

void Pipeline(benchmark::State& state, FileKind kind, std::int64_t lines) {
  const BenchFile& file = File(kind, lines);
  kvt23::bench::NoEvents events;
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const FileKind kind : Kinds) {
    for (const std::int64_t lines : Sizes) {
      const std::string name = std::string(kvt23::bench::KindName(kind)) + "/" +
                               std::to_string(lines);
      benchmark::RegisterBenchmark(("floor/" + name).c_str(), Floor, kind, lines)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("pipeline/" + name).c_str(), Pipeline, kind, lines)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
