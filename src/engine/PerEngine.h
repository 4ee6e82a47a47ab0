#pragma once
// One helper object per engine (the input, the tween runner), made on first use: a thin form of
// Engine::Service kept for the code that calls it. Internal to the engine library.

#include <memory>
#include <utility>

#include "engine/Engine.h"

namespace eng::detail {

/// The T of `engine`, made with T(engine) and handed to `install` (which adds the systems that
/// drive it) on first use; it lives as long as the engine.
template <class T, class Install>
T& PerEngine(Engine& engine, Install install)
{
    return engine.Service<T>(std::move(install));
}

}  // namespace eng::detail
