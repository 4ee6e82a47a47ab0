#pragma once
// The engine's two clocks, sampled once at the start of every frame.
//
// Real time runs with the frames the loop is given (a steady clock in the app, a fixed dt in
// tests and headless runs); game time is real time scaled by TimeScale() and frozen while the
// application is paused. Within one frame every reader sees the same values.

#include <cstdint>

namespace eng {

class Clocks {
public:
    /// Seconds of real time since the engine started (sum of all frame deltas).
    double RealTime() const { return m_realTime; }
    /// Seconds of game time since the engine started (scaled, frozen while paused).
    double GameTime() const { return m_gameTime; }
    /// Real seconds between the previous frame and this one.
    double RealDelta() const { return m_realDelta; }
    /// Game seconds between the previous frame and this one (0 while paused).
    double GameDelta() const { return m_gameDelta; }

    /// Factor from real to game time; negative values are taken as 0.
    double TimeScale() const { return m_timeScale; }
    void SetTimeScale(double scale) { m_timeScale = scale > 0.0 ? scale : 0.0; }

    /// True while the application is paused (game time frozen).
    bool Paused() const { return m_paused; }

    /// Frames per second the app loop should not exceed; 0 means uncapped. Default 60.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps > 0 ? fps : 0; }

    /// Number of the current frame; the first frame is 1, 0 before any frame ran.
    std::uint64_t FrameCount() const { return m_frame; }

private:
    friend class Engine;
    /// Samples one frame: a negative or non-finite delta counts as 0.
    void Advance(double realDelta);
    void SetPaused(bool paused) { m_paused = paused; }

    double m_realTime = 0.0;
    double m_gameTime = 0.0;
    double m_realDelta = 0.0;
    double m_gameDelta = 0.0;
    double m_timeScale = 1.0;
    bool m_paused = false;
    int m_targetFrameRate = 60;
    std::uint64_t m_frame = 0;
};

}  // namespace eng
