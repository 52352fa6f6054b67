#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace keyfold {

/// What a figure must stay within.
struct Target {
    double limit = 0;
    bool is_ceiling = true;
};

[[nodiscard]] constexpr Target AtMost(double limit) {
    return {.limit = limit, .is_ceiling = true};
}

[[nodiscard]] constexpr Target AtLeast(double limit) {
    return {.limit = limit, .is_ceiling = false};
}

/// The real time that `work` takes.
[[nodiscard]] double MillisecondsOf(const std::function<void()>& work);

/// All of a process that is in memory, shared libraries and mapped fonts included.
[[nodiscard]] double ResidentMebibytes(int process);

/// The trials of one benchmark program and the figures drawn from their readings:
///
///     Bench bench;
///     bench.Time("load", [&] { Load(file); });
///     bench.Time("read", [&] { Read(file); });
///     bench.Ratio("load / read", "load", "read", AtMost(3.5));
///     return bench.Run(argc, argv);
///
/// Other work on the machine only ever makes a reading worse. So every trial runs several times, shuffled
/// among the others, and a figure is made of the best readings.
class Bench {
public:
    static constexpr int kDefaultRuns = 9;

    /// Adds a trial that takes its own readings with `Record`. It fails the program by throwing.
    void Trial(std::string name, std::function<void()> trial, int runs = kDefaultRuns);
    void Record(const std::string& reading, double value);

    /// Adds a trial whose one reading, under the same name, is the milliseconds that `work` takes.
    void Time(const std::string& name, std::function<void()> work, int runs = kDefaultRuns);

    /// Declares a figure: the lowest of one reading divided by the lowest of another.
    void Ratio(std::string label, std::string numerator, std::string denominator, Target target);
    /// Declares a figure: the best of one reading.
    void Value(std::string label, std::string reading, std::string unit, Target target);
    /// Declares a figure: the median of one reading. For a ratio that each run of a trial takes of two
    /// operations side by side, which other work on the machine slows alike, where the best of each would
    /// come from different moments.
    void Median(std::string label, std::string reading, Target target);

    /// Runs the trials and prints each figure beside its target. The exit code: 0 when all are met.
    /// The arguments are Google Benchmark's.
    [[nodiscard]] int Run(int argc, char** argv);

private:
    struct Repeated {
        std::string name;
        std::function<void()> trial;
        int runs = 0;
    };

    struct Figure {
        std::string label;
        std::string reading;
        /// Empty unless the figure is a ratio.
        std::string divisor;
        std::string unit;
        Target target;
        bool is_median = false;
    };

    void RunTrials(int argc, char** argv);
    /// Not a number when the reading was never taken, which meets no target.
    [[nodiscard]] double Extreme(const std::string& reading, bool lowest) const;
    [[nodiscard]] double MedianOf(const std::string& reading) const;
    [[nodiscard]] bool Report(const Figure& figure) const;

    std::vector<Repeated> trials_;
    std::vector<Figure> figures_;
    std::map<std::string, std::vector<double>> readings_;
};

}  // namespace keyfold
