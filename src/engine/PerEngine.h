#pragma once
// One helper object per engine (the input, the tween runner), made on first use and kept alive
// by the stage systems it installs: when the engine goes, its systems go, and the helper with
// them. Internal to the engine library.

#include <map>
#include <memory>
#include <mutex>

namespace eng {
class Engine;
}

namespace eng::detail {

/// The T of `engine`, made with T(engine) and handed to `install` (which adds the systems that
/// hold it) on first use.
template <class T, class Install>
T& PerEngine(Engine& engine, Install install)
{
    static std::mutex mutex;
    static std::map<const Engine*, std::weak_ptr<T>> made;
    const std::lock_guard lock(mutex);
    if (auto it = made.find(&engine); it != made.end()) {
        if (auto live = it->second.lock()) {
            return *live;
        }
    }
    auto fresh = std::make_shared<T>(engine);
    made[&engine] = fresh;
    install(engine, fresh);
    return *fresh;
}

}  // namespace eng::detail
