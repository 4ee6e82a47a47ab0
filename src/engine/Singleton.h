#pragma once
// The two shapes of manager singletons.
//
//   class DeviceCheck final : public eng::Surviving<DeviceCheck> { ... };       // lives across screens
//   class ApiHandler final : public eng::ScreenSingleton<ApiHandler> { ... };   // one per screen
//
// The first instance to wake becomes Instance(); a Surviving one also moves its object to the
// surviving set (DontDestroyOnLoad). A later instance is a duplicate: when it wakes, it calls
// OnDuplicate(survivor), then destroys its object (with everything on it) and never gets Awake,
// Start, Update or OnDestroy. Instance() is cleared when the instance's object is destroyed, so
// it never dangles; it is nullptr before the first instance woke.

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

namespace eng {

namespace detail {
template <class T, bool Survives>
class SingletonBase : public Behaviour {
public:
    /// The one live instance, or nullptr.
    static T* Instance() { return static_cast<T*>(s_instance); }

    ~SingletonBase() override
    {
        // Compared as the base: the T part is already gone while this destructor runs.
        if (s_instance == this)
            s_instance = nullptr;
    }

protected:
    SingletonBase() = default;

    /// Called on the duplicate, before it destroys itself, with the instance that stays (e.g. to
    /// hand over the labels of the new screen).
    virtual void OnDuplicate(T& survivor) { static_cast<void>(survivor); }

    bool BeforeAwake() final
    {
        if (s_instance && s_instance != this) {
            OnDuplicate(*Instance());
            Destroy(Object());
            return false;
        }
        s_instance = this;
        if constexpr (Survives)
            Object().DontDestroyOnLoad();
        return true;
    }

private:
    static inline SingletonBase* s_instance = nullptr;
};
}  // namespace detail

/// A singleton whose object survives screen loads.
template <class T>
class Surviving : public detail::SingletonBase<T, true> {};

/// A singleton that lives as long as its screen.
template <class T>
class ScreenSingleton : public detail::SingletonBase<T, false> {};

}  // namespace eng
