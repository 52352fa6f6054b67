/*
 * Runs named trials in shuffled order through Google Benchmark and judges the figures made of
 * their readings. Trials and figures are collected first, and Run then executes all the trials
 * before it evaluates the first figure. The two sides meet only through the names in the table of
 * readings: a trial adds values under a name, and a figure looks them up. Google Benchmark
 * supplies the repetition and the shuffling, while the numbers judged here are those that the
 * trials record themselves.
 */
#include "tests/bench/bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace keyfold {
namespace {

/// Keeps Google Benchmark's table out of the way of the figures; `--benchmark_out` still gives it.
class SilentReporter final : public benchmark::BenchmarkReporter {
    // False would tell Google Benchmark not to go on with the runs.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

}  // namespace

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The first two fields of statm are the mapped and the resident size in pages. With pages of 4096
// bytes, 20,480 resident pages give 80 MiB. A process that has ended but is not yet reaped still
// has the file, with zeros in it, hence the test for 0.
double ResidentMebibytes(int process) {
    constexpr double kMebibyte = 1 << 20;
    // Unlike the maps, this file is open to an ordinary user also when the process is not dumpable.
    std::ifstream pages("/proc/" + std::to_string(process) + "/statm");
    double mapped = 0;
    double resident = 0;
    if (!(pages >> mapped >> resident) || resident == 0)
        throw std::runtime_error("the process has ended");
    return resident * getpagesize() / kMebibyte;
}

void Bench::Trial(std::string name, std::function<void()> trial, int runs) {
    trials_.push_back({std::move(name), std::move(trial), runs});
}

void Bench::Record(const std::string& reading, double value) {
    readings_[reading].push_back(value);
}

void Bench::Time(const std::string& name, std::function<void()> work, int runs) {
    // The closure keeps `this`, so the Bench must stay where it is until Run is over.
    const auto trial = [this, name, work = std::move(work)] { Record(name, MillisecondsOf(work)); };
    Trial(name, trial, runs);
}

void Bench::Ratio(std::string label, std::string numerator, std::string denominator, Target target) {
    figures_.push_back({std::move(label), std::move(numerator), std::move(denominator), "", target});
}

void Bench::Value(std::string label, std::string reading, std::string unit, Target target) {
    figures_.push_back({std::move(label), std::move(reading), "", std::move(unit), target});
}

void Bench::Median(std::string label, std::string reading, Target target) {
    figures_.push_back({std::move(label), std::move(reading), "", "", target, /*is_median=*/true});
}

int Bench::Run(int argc, char** argv) {
    try {
        RunTrials(argc, argv);
    } catch (const std::exception& error) {
        std::printf("FAILED  %s\n", error.what());
        return EXIT_FAILURE;
    }
    // `&=` does not short-circuit, so the figures after a missed one are still printed.
    bool all_met = true;
    for (const Figure& figure : figures_)
        all_met &= Report(figure);
    return all_met ? EXIT_SUCCESS : EXIT_FAILURE;
}

void Bench::RunTrials(int argc, char** argv) {
    // Appended after the caller's arguments, so it has the last word. Initialize takes out the
    // flags it knows, which is why it gets a copy of the argument list.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    for (const Repeated& repeated : trials_) {
        // Holds a reference into `trials_`, so a trial must not add further trials while it runs.
        const auto run = [&repeated](benchmark::State& state) {
            while (state.KeepRunning())
                repeated.trial();
        };
        // One iteration for each repetition: the trial runs exactly `runs` times, and each run can
        // be shuffled among those of other trials.
        benchmark::RegisterBenchmark(repeated.name.c_str(), run)->Iterations(1)->Repetitions(repeated.runs);
    }
    SilentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

double Bench::Extreme(const std::string& reading, bool lowest) const {
    const auto found = readings_.find(reading);
    if (found == readings_.end())
        return std::nan("");
    return lowest ? std::ranges::min(found->second) : std::ranges::max(found->second);
}

double Bench::MedianOf(const std::string& reading) const {
    const auto found = readings_.find(reading);
    if (found == readings_.end())
        return std::nan("");
    // A copy, since the partial sort below reorders the values.
    std::vector<double> values = found->second;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    if (values.size() % 2 == 1)
        return *middle;
    // After nth_element nothing before the middle is greater than it, so the largest value there
    // is the other middle one. For 4, 1, 3, 2 the middle is 3 and the largest before it is 2,
    // which gives 2.5.
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

bool Bench::Report(const Figure& figure) const {
    const auto [limit, is_ceiling] = figure.target;
    const bool is_ratio = !figure.divisor.empty();
    // The best reading is the lowest under a ceiling and the highest under a floor. A ratio takes
    // the lowest on both sides, whatever its target: lowest readings of 30 and 10 give 3, which
    // meets AtMost(3.5).
    const double reading =
        figure.is_median ? MedianOf(figure.reading) : Extreme(figure.reading, is_ratio || is_ceiling);
    const double divisor = is_ratio ? Extreme(figure.divisor, true) : 1;
    const double value = reading / divisor;
    // Both comparisons are false for a NaN, so a misspelt reading name shows up as MISSED.
    const bool met = is_ceiling ? value <= limit : value >= limit;

    std::printf("%-6s  %-56s %9.3f %-4s %s %-6g", met ? "ok" : "MISSED", figure.label.c_str(), value,
                figure.unit.c_str(), is_ceiling ? "at most " : "at least", limit);
    if (is_ratio)
        std::printf(" (%.2f / %.2f)", reading, divisor);
    std::printf("\n");
    return met;
}

}  // namespace keyfold
