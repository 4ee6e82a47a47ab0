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

/// A program left running in the background (a server) until this goes: started with its stdout
/// read up to the first line holding `marker` (at most `timeout` seconds).
class Background {
public:
    Background(const std::vector<std::string>& argv, const std::string& marker, double timeout = 20.0);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    /// The line that held the marker; empty when the program did not print it in time.
    const std::string& Line() const { return m_line; }

private:
    int m_pid = -1;
    int m_out = -1;
    std::string m_line;
};

/// The stand-in game server on a free 127.0.0.1 port, and a data folder whose store holds a signed-in
/// retailer of its seed, so the terminal opens a game screen as after a sign-in.
class SignedIn {
public:
    explicit SignedIn(const std::string& dataDir);
    /// "http://127.0.0.1:PORT", or empty when the server did not start.
    const std::string& BaseUrl() const { return m_baseUrl; }

private:
    Background m_server;
    std::string m_baseUrl;
};

struct ChildResult {
    /// Seconds from the start of the child to the first stderr line holding the marker.
    std::optional<double> toMarker;
    double cpuSeconds = 0.0;  ///< user + system time of the child
    long maxRssKb = 0;        ///< the child's peak resident memory
    int exitCode = -1;
    std::string output;       ///< the tail of what the child wrote to stderr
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
