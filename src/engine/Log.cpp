/*
 * Routes log messages to spdlog sinks and to the captures alive at that moment. One logger, built
 * on first use, starts with a stderr sink; Init() adds a rotating file sink and Shutdown() takes
 * it away, so lines written before Init() go to the console alone. Write() checks the quiet
 * counter before the sinks, then appends to the captures, which join a shared list when
 * constructed and leave it when destroyed.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Log {
namespace {

std::mutex g_captureMutex;
std::atomic<int> g_quiet{0};
std::vector<Capture*> g_captures;

std::shared_ptr<spdlog::logger>& Logger()
{
    static auto logger = [] {
        auto l = std::make_shared<spdlog::logger>("terminal", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        l->set_level(spdlog::level::info);
        // Every line goes through to the file as it is written: a crash or a kill right after a
        // sale keeps the sale's lines. The terminal writes a few lines a second, so one write
        // per line costs nothing a frame would notice.
        l->flush_on(spdlog::level::info);
        return l;
    }();
    return logger;
}

std::mutex g_initMutex;
std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> g_fileSink;

}  // namespace

void Init(const std::filesystem::path& dataDir)
{
    std::lock_guard lock(g_initMutex);
    // With an error code the call does not throw; a missing folder shows up below, when the sink
    // cannot open its file.
    std::error_code ec;
    std::filesystem::create_directories(dataDir / "logs", ec);
    auto& sinks = Logger()->sinks();
    // The old file sink must leave the list first, or a second Init() would write each line to
    // both files.
    if (g_fileSink)
        sinks.erase(std::remove(sinks.begin(), sinks.end(), g_fileSink), sinks.end());
    try {
        // Rotates at 5 * 1024 * 1024 = 5242880 bytes and keeps three older files beside the
        // current one, so about 20 MiB at most.
        g_fileSink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (dataDir / "logs" / "terminal.log").string(), 5 * 1024 * 1024, 3);
        // The pattern set in Logger() reached just the stderr sink present then; this sink needs
        // its own, here with the date.
        g_fileSink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        sinks.push_back(g_fileSink);
    } catch (const spdlog::spdlog_ex& e) {
        // When construction throws, the pointer still holds the sink of an earlier Init();
        // dropping it keeps g_fileSink in step with the list.
        g_fileSink.reset();
        Logger()->warn("log file unavailable: {}", e.what());
    }
}

void Shutdown()
{
    std::lock_guard lock(g_initMutex);
    auto& sinks = Logger()->sinks();
    if (g_fileSink)
        sinks.erase(std::remove(sinks.begin(), sinks.end(), g_fileSink), sinks.end());
    g_fileSink.reset();
    Logger()->flush();
}

void Write(Level level, std::string_view message)
{
    if (g_quiet.load(std::memory_order_relaxed) == 0) {
        // The message is passed as an argument, not as the format, so braces in it are printed as
        // they stand.
        switch (level) {
        case Level::Info: Logger()->info("{}", message); break;
        case Level::Warning: Logger()->warn("{}", message); break;
        case Level::Error: Logger()->error("{}", message); break;
        }
    }
    // Held for the whole loop, so no Capture can finish its destructor while its pointer is in
    // use. The order is this mutex first, then the capture's own.
    std::lock_guard lock(g_captureMutex);
    for (Capture* c : g_captures) {
        std::lock_guard inner(c->m_mutex);
        c->m_lines.push_back({level, std::string(message)});
    }
}

Capture::Capture()
{
    std::lock_guard lock(g_captureMutex);
    g_captures.push_back(this);
}

Capture::~Capture()
{
    std::lock_guard lock(g_captureMutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

std::vector<Line> Capture::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool Capture::Contains(std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    // An empty text matches any line, so the answer is then false just when nothing was captured.
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

bool Capture::Contains(Level level, std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const Line& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

std::size_t Capture::Count(std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(),
                                                  [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

// A counter rather than a flag: with two nested it goes 0, 1, 2, and the end of the inner one
// leaves 1, still quiet.
Quiet::Quiet() { g_quiet.fetch_add(1, std::memory_order_relaxed); }

Quiet::~Quiet() { g_quiet.fetch_sub(1, std::memory_order_relaxed); }

void Capture::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace Log
