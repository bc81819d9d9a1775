/*
 * Runs the registered benchmarks and then prints how each work's time compares with its floor's.
 * While the console reporter shows results as usual, the collector keeps one time per cleaned-up
 * name. The ratios wait until every run has ended, because a floor may run after its work.
 */
#include "bench/support/bench_main.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Colour codes only on a terminal: the output of a run that is saved or read by a script
// (the ratio lines above all) carries none.
benchmark::ConsoleReporter::OutputOptions ConsoleOptions() {
  return ::isatty(::fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                    : benchmark::ConsoleReporter::OO_Tabular;
}

// Built on the first call, so a note can be added even during another file's static
// initialization.
std::map<std::string, std::string>& Notes() {
  static std::map<std::string, std::string> notes;
  return notes;
}

class RatioCollector : public benchmark::ConsoleReporter {
 public:
  RatioCollector() : ConsoleReporter(ConsoleOptions()) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Aggregates such as the mean share the run's name and would overwrite its measured time.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.str();
      // Strip Google Benchmark's decorations such as "/real_time" or "/iterations:1".
      for (const char* suffix : {"/real_time", "/manual_time"}) {
        // Cuts to the end of the name: "road/iterations:3/real_time" becomes "road/iterations:3"
        // here and "road" below.
        auto at = name.find(suffix);
        if (at != std::string::npos) name.erase(at);
      }
      auto it = name.find("/iterations:");
      if (it != std::string::npos) name.erase(it);
      // The time is in the benchmark's own unit, so a work and its floor must use the same one. A
      // repeated name keeps its last time.
      times_[name] = run.GetAdjustedRealTime();
    }
  }

  void PrintRatios() const {
    for (const auto& [name, time] : times_) {
      const std::string floorSuffix = "/floor";
      // The size test also keeps the subtraction below from wrapping on short names.
      if (name.size() > floorSuffix.size() &&
          name.compare(name.size() - floorSuffix.size(), floorSuffix.size(), floorSuffix) == 0)
        continue;
      auto floor = times_.find(name + floorSuffix);
      if (floor == times_.end() || floor->second <= 0) continue;
      const auto note = Notes().find(name);
      if (note == Notes().end())
        std::printf("ratio %s %.3f\n", name.c_str(), time / floor->second);
      else
        std::printf("ratio %s %.3f %s\n", name.c_str(), time / floor->second,
                    note->second.c_str());
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

void NoteBesideRatio(const std::string& name, const std::string& note) { Notes()[name] = note; }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioCollector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
