// Window-side timings on the offscreen platform:
//  - what letting pending events run after every line of a load would cost,
//    beside the load alone and the window's own load (events every 10 ms);
//  - click-to-next-problem latency on the bundled set and on a million-line
//    set, typical and worst case (one target line far from the start).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "Kvt23u1.h"
#include "LoadingSteps.h"
#include "QuestionFile.h"
#include "ScriptedPlatform.h"
#include "ui_Kvt23u1.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "kvt23-bench-window";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// A million short phrase lines, both marks mixed; or one "r" line, the first
// (the both-marks check looks at the first lines only), and the rest "w", so
// that the target walk from a random start runs on average half the file.
std::string MillionLineFile(bool singleTarget) {
  const auto path = Folder() / (singleTarget ? "single-target.txt" : "mixed.txt");
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 1'000'000; ++i) {
      const bool right = singleTarget ? i == 0 : i % 2 == 0;
      out << (right ? 'r' : 'w') << "Phrase number " << i << " of the set|why " << i << '\n';
    }
  }
  return path.string();
}

std::string BundledSet() { return std::string(KVT23_SOURCE_DIR) + "/data/Kvt23Q1d.TXT"; }

class EveryLineEvents final : public kvt23::LoadEvents {
 public:
  bool LetPendingEventsRun() override {
    QCoreApplication::processEvents();
    return true;
  }
  void ShowGlobalSchemeNotice(const std::string&) override {}
  void EndProgramWithMessage(const std::string&) override {}
};

// A coded copy makes every line pass a yielding loop (scan and decoding).
std::string CodedMillionLineFile() {
  const auto path = Folder() / "coded.txt";
  if (!std::filesystem::exists(path)) {
    std::ifstream in(MillionLineFile(false), std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << ";File code scheme 2009-08\nkey\n" << in.rdbuf();
  }
  return path.string();
}

void BM_LoadAlone(benchmark::State& state) {
  const std::string path = CodedMillionLineFile();
  kvt23::CollectingLoadEvents events;
  for (auto _ : state) {
    kvt23::PhraseList list;
    benchmark::DoNotOptimize(kvt23::LoadQuestionFile(list, path, events));
  }
}
BENCHMARK(BM_LoadAlone)->Unit(benchmark::kMillisecond);

void BM_LoadWithEventsEveryLine(benchmark::State& state) {
  const std::string path = CodedMillionLineFile();
  EveryLineEvents events;
  for (auto _ : state) {
    kvt23::PhraseList list;
    benchmark::DoNotOptimize(kvt23::LoadQuestionFile(list, path, events));
  }
}
BENCHMARK(BM_LoadWithEventsEveryLine)->Unit(benchmark::kMillisecond);

// The window's Start round on the coded million-line file, pending events
// running at least every 10 ms of work.
void BM_WindowStartRound(benchmark::State& state) {
  ScriptedPlatform platform;
  platform.OnPendingEvents = [] { QCoreApplication::processEvents(); };
  ApplicationObject application;
  TKvt23f1 window(platform, application, {});
  const QString path = QString::fromStdString(CodedMillionLineFile());
  for (auto _ : state) {
    platform.DialogAnswers.push_back(path);
    window.StartRoundClick();
  }
  state.counters["event_runs_per_round"] =
      benchmark::Counter(platform.PendingEventRuns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowStartRound)->Unit(benchmark::kMillisecond);

// From the click on the correct option to the new captions set.
void ClickLatency(benchmark::State& state, const std::string& path) {
  ScriptedPlatform platform;
  ApplicationObject application;
  TKvt23f1 window(platform, application, {});
  window.show();
  platform.DialogAnswers.push_back(QString::fromStdString(path));
  window.StartRoundClick();
  const Ui::TKvt23f1& ui = window.Controls();
  const std::array<QPushButton*, 4> buttons = {ui.Button1, ui.Button2, ui.Button3, ui.Button4};
  for (auto _ : state) {
    const auto marks = window.OptionMarks();
    const auto target = std::find(marks.begin(), marks.end(), 'r');
    if (target == marks.end() || !platform.Messages.empty()) {
      state.SkipWithError("no problem on show");
      break;
    }
    QTest::mouseClick(buttons[static_cast<std::size_t>(target - marks.begin())], Qt::LeftButton);
  }
}

void BM_ClickBundledSet(benchmark::State& state) { ClickLatency(state, BundledSet()); }
BENCHMARK(BM_ClickBundledSet)->Unit(benchmark::kMicrosecond);

void BM_ClickMillionMixed(benchmark::State& state) { ClickLatency(state, MillionLineFile(false)); }
BENCHMARK(BM_ClickMillionMixed)->Unit(benchmark::kMicrosecond);

void BM_ClickMillionSingleTarget(benchmark::State& state) {
  ClickLatency(state, MillionLineFile(true));
}
BENCHMARK(BM_ClickMillionSingleTarget)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
