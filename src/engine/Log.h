#pragma once
// The one logging facade: info, warning and error, to the console and a rotating file.
// Messages keep the system's own text exactly; never pass a password or a body holding one.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Log {

enum class Level { Info, Warning, Error };

/// Sends lines to the console and to "<dataDir>/logs/terminal.log" (rotating), each line written
/// through to the file at once; safe to call again.
void Init(const std::filesystem::path& dataDir);
/// Drops the file sink (tests and shutdown); the console sink stays.
void Shutdown();

void Write(Level level, std::string_view message);
inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warning(std::string_view message) { Write(Level::Warning, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }

template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Info, fmt::format(f, std::forward<Args>(args)...)); }
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...)); }
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Error, fmt::format(f, std::forward<Args>(args)...)); }

struct Line {
    Level level;
    std::string text;
};

/// Collects every line written while it lives (tests assert on them); thread-safe.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    /// True when some line of the level contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(Level level, std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear();

private:
    friend void Write(Level, std::string_view);
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

/// While one lives, lines reach no sink (console or file) but still reach every Capture: for
/// tests whose sweeps write the same lines thousands of times; thread-safe, nests.
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

}  // namespace Log
