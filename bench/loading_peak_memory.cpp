// Peak memory of loading one question file, above what the process held
// before, and what stays held once a small file has been loaded after it (the
// big one must be freed). Each load runs in a fresh process (this program
// started again with --measure), so no earlier work raises the high-water mark.
//
//   loading_peak_memory [lines]     (default 1,000,000)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "LoadingFiles.h"
#include "LoadingSteps.h"
#include "PhraseList.h"
#include "TestFiles.h"

namespace {

// Resident memory now, in KiB.
long ResidentKiB() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long PeakKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// In the fresh process: load `path`, then `small`, and print the peak above the
// baseline and the resident memory above it after the small load, in KiB.
int Measure(const char* path, const char* small) {
  const long baseline = PeakKiB();
  const long residentBefore = ResidentKiB();
  kvt23::PhraseList list;
  kvt23::CollectingLoadEvents events;
  const kvt23::LoadReport report = kvt23::LoadQuestionFile(list, path, events);
  const long peak = PeakKiB();
  const long long count = static_cast<long long>(list.Count());
  kvt23::LoadQuestionFile(list, small, events);
  std::printf("%ld %ld %d %lld %ld\n", baseline, peak - baseline, static_cast<int>(report.Result),
              count, ResidentKiB() - residentBefore);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--measure") return Measure(argv[2], argv[3]);
  const std::int64_t lines = argc > 1 ? std::atoll(argv[1]) : 1'000'000;

  // popen runs a shell, so the program's own path is taken now.
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error) return 1;

  kvt23::testing::TempDir folder;
  const kvt23::bench::BenchFile small =
      WriteBenchFile(folder.Path(), kvt23::bench::FileKind::Plain, 100);
  std::printf("%-16s %10s %12s %12s %12s %8s %22s\n", "file", "lines", "file KiB", "baseline KiB",
              "peak+ KiB", "ratio", "after small load+ KiB");
  for (const auto kind : {kvt23::bench::FileKind::Plain, kvt23::bench::FileKind::Coded,
                          kvt23::bench::FileKind::MostlyComments}) {
    const kvt23::bench::BenchFile file = WriteBenchFile(folder.Path(), kind, lines);
    const std::string command = "'" + self + "' --measure '" + file.Path + "' '" + small.Path + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) return 1;
    long baseline = 0;
    long above = 0;
    int result = -1;
    long long kept = 0;
    long after = 0;
    const int got =
        std::fscanf(child, "%ld %ld %d %lld %ld", &baseline, &above, &result, &kept, &after);
    if (::pclose(child) != 0 || got != 5 || result != 0) {
      std::fprintf(stderr, "measuring %s failed\n", file.Path.c_str());
      return 1;
    }
    const double fileKiB = static_cast<double>(file.Bytes) / 1024.0;
    std::printf("%-16s %10lld %12.0f %12ld %12ld %8.2f %22ld\n",
                std::string(kvt23::bench::KindName(kind)).c_str(), static_cast<long long>(lines),
                fileKiB, baseline, above, static_cast<double>(above) / fileKiB, after);
  }
  return 0;
}
