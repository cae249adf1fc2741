#pragma once
#include <map>
#include <string>

// Runs every registered Google Benchmark and returns each one's real time per
// iteration in nanoseconds, keyed by the benchmark's full name ("BM_Name/1000").
// Figures compare two entries of the same run, since absolute times on a shared
// machine mean little.
std::map<std::string, double> RunBenchmarks(int argc, char** argv);

// Prints one figure line: "FIGURE <name> <value> <unit>".
void PrintFigure(const std::string& name, double value, const std::string& unit);

// The time of one benchmark by name; aborts with a clear message when it did not run.
double TimeOf(const std::map<std::string, double>& times, const std::string& name);
