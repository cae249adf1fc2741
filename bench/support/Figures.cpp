/*
 * Runs the registered benchmarks through a console reporter that also stores their times by name,
 * then serves lookups in that map and prints the figures computed from them. The map is returned
 * by value, so it outlives the reporter.
 */
#include "Figures.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace
{
// Keeps what the console reporter prints, without colour so every FIGURE line starts
// its own line, and records each run's time.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}

    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as means and runs that failed are left out; when a name repeats, its
        // last run stays. The adjusted time is in the run's own unit, so 250 us is stored as 250 *
        // 1e9 / 1e6 = 250000 ns.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime() *
                                              benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                              benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
};
}

std::map<std::string, double> RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.times;
}

void PrintFigure(const std::string& name, double value, const std::string& unit)
{
    std::printf("FIGURE %s %.4g %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

double TimeOf(const std::map<std::string, double>& times, const std::string& name)
{
    const auto found = times.find(name);
    if (found == times.end())
    {
        // A benchmark excluded by a command-line filter ends up here too.
        std::fprintf(stderr, "benchmark '%s' did not run\n", name.c_str());
        std::exit(1);
    }
    return found->second;
}
