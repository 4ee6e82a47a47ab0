#include "shell/QuitWork.h"

#include <chrono>

#include "engine/Engine.h"

namespace shell {
namespace {
int g_held = 0;  // frame loop thread only
}  // namespace

QuitWork::QuitWork() { ++g_held; }
QuitWork::~QuitWork() { --g_held; }
bool QuitWork::Pending() { return g_held > 0; }

void FinishQuit(eng::Engine& engine, const std::function<void()>& frame, double limitSeconds)
{
    const double start = engine.Time().RealTime();
    // A frame function that does not advance the engine's clock must not hold the exit forever.
    const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds + 1.0);
    while (QuitWork::Pending() && engine.Time().RealTime() - start < limitSeconds &&
           std::chrono::steady_clock::now() < wallLimit)
        frame();
}

}  // namespace shell
