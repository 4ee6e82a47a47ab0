#pragma once
// Helpers of the window benchmarks: a private Xvfb display and child programs started in it,
// timed to a line on their stderr and measured for CPU time when they end.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// An Xvfb server on a display number it chose itself; stopped when this goes.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N", or empty when Xvfb could not start.
    const std::string& Name() const { return m_name; }

private:
    int m_pid = -1;
    std::string m_name;
};

struct ChildResult {
    /// Seconds from the start of the child to the first stderr line holding the marker.
    std::optional<double> toMarker;
    double cpuSeconds = 0.0;  ///< user + system time of the child
    long maxRssKb = 0;        ///< the child's peak resident memory
    int exitCode = -1;
};

/// Runs `argv` with DISPLAY set to `display`, waits for it to end (at most `timeout` seconds,
/// then kills it), and reports when `marker` appeared on its stderr.
ChildResult RunChild(const std::vector<std::string>& argv, const std::string& display, const std::string& marker,
                     double timeout = 60.0);

/// The median of the values (they are reordered).
double Median(std::vector<double>& values);

/// Sets the counters "terminal_<unit>", "bare_sdl_<unit>" and "ratio" from the medians of the two
/// series of seconds, scaled to the unit.
void ReportAgainstBare(benchmark::State& state, std::vector<double>& terminal, std::vector<double>& bare,
                       double scale, const std::string& unit);

}  // namespace bench
