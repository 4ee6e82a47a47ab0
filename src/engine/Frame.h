#pragma once
// The order of one frame, written once. Engine::Frame() runs these stages in this order; other
// libraries hook into a stage with Engine::AddSystem(stage, fn). Systems of a stage run in the
// order they were added, after the engine's own work of that stage.
//
//   1 Clocks    sample both clocks (real time; game time = scaled, frozen while paused)
//   2 Input     input events -> focused control / clicked object / key handlers (UI library)
//   3 Queue     drain MainThreadQueue, the only door from other threads
//   4 Pumps     external pumps: finish HTTP transfers and complete their signals
//   5 Update    Start (where due) then Update of every active, enabled behaviour, in tree order
//   6 Routines  resume routines whose wait is over, run due delayed calls; then tweens (UI library)
//   7 Apply     deferred destroys, then at most one pending screen load (then destroys asked for
//               during that load)
//   8 Draw      draw the scene (render library); nothing is registered here when headless
//
// Within a frame every reader sees the same clock values.

#include <cstdint>
#include <string_view>

namespace eng {

enum class Stage : std::uint8_t {
    Clocks = 1,
    Input = 2,
    Queue = 3,
    Pumps = 4,
    Update = 5,
    Routines = 6,
    Apply = 7,
    Draw = 8,
};

inline constexpr int kStageCount = 8;

/// Name of a stage for log lines ("Update").
std::string_view StageName(Stage stage);

}  // namespace eng
