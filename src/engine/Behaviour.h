#pragma once
// Base of the system's own classes attached to scene objects (managers, controllers, controls).
//
// Lifecycle, driven by the engine:
//   Awake      once, when the behaviour exists on an object active in the hierarchy (at creation,
//              or when the object is first activated; after a screen load, once the whole screen
//              is built), parents before children, components in the order they were added;
//   Start      once, in stage 5 of the first frame the behaviour is active and enabled, before
//              any Update of that frame (all due Starts run first, then the Updates);
//   Update     every frame (stage 5) while active in the hierarchy and enabled;
//   OnApplicationFocus(bool)   when the window gains or loses the input focus;
//   OnApplicationPause(bool) / OnApplicationQuit   when the application pauses, resumes, quits;
//   OnDestroy  once, when the behaviour (or its object, or its screen) is destroyed, children
//              before parents; only for behaviours that woke.
// An object being destroyed gets no Start or Update any more. An exception leaving a hook is
// logged and does not stop the frame. Stage 5 walks the tree as it stood when the stage began:
// a behaviour added or an object moved during it takes its (new) place from the next frame on,
// while activity and the enabled flag count at once.
//
// Routines and delayed calls belong to the behaviour: they die with it. Neither stops while the
// behaviour is disabled or its object inactive. A delayed call runs in stage 6 of the first frame
// after the one it was asked in whose clock has reached its time (so a 0 delay means "next frame").

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace eng {

class Clocks;
class Screen;

class Behaviour : public Component {
public:
    // --- lifecycle hooks ------------------------------------------------------------------
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationFocus(bool focused) { static_cast<void>(focused); }
    virtual void OnApplicationPause(bool paused) { static_cast<void>(paused); }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // --- enabled flag ---------------------------------------------------------------------
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    /// Enabled and the object active in the hierarchy: the behaviour gets Update.
    bool IsActiveAndEnabled() const;
    /// True once Awake ran (or the engine decided this behaviour is a discarded duplicate: false).
    bool Awoken() const { return m_awoken; }
    bool Started() const { return m_started; }

    // --- routines -------------------------------------------------------------------------
    /// Starts a routine owned by this behaviour, running it at once to its first suspension.
    RoutineHandle StartRoutine(Routine routine);
    /// Kills the routine (no-op when it ended already); the handle is reset.
    void StopRoutine(RoutineHandle& handle);
    /// Kills every routine this behaviour started.
    void StopAllRoutines();

    // --- calling by name ------------------------------------------------------------------
    /// Makes `fn` callable by Invoke("name", ...); registering a name again replaces it.
    void RegisterInvokable(std::string name, std::function<void()> fn);
    /// Calls the method registered as `name` after `delaySeconds` of game time (paused time does
    /// not count). An unregistered name logs an error and schedules nothing.
    void Invoke(const std::string& name, double delaySeconds);
    /// Like Invoke, on the real-time clock.
    void InvokeRealtime(const std::string& name, double delaySeconds);
    /// Calls `name` after `delaySeconds`, then every `repeatSeconds` (game time) until cancelled.
    void InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds);
    /// Drops every pending call of `name`.
    void CancelInvoke(std::string_view name);
    /// Drops every pending call of this behaviour.
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    /// True when any call of this behaviour is pending.
    bool IsInvoking() const;

    // --- lookups --------------------------------------------------------------------------
    /// The object at `path` below this behaviour's object, else from the top of the screen (then
    /// of the surviving set); a leading "/" looks only from the top. T may be SceneObject or a
    /// component type. Absent: logs one error naming the path and the screen, returns nullptr.
    template <class T = SceneObject>
    T* Find(std::string_view path) const;
    /// Like Find but quiet: nullptr is an expected answer.
    template <class T = SceneObject>
    T* TryFind(std::string_view path) const;

    /// Shortcut to Object().GetComponent<T>().
    template <class T>
    T* GetComponent() const { return Object().template GetComponent<T>(); }

    // --- engine shortcuts -----------------------------------------------------------------
    /// The active screen (name and per-screen values).
    const eng::Screen& Screen() const;
    const Clocks& Time() const;
    /// Destroys `object` at the end of the frame.
    void Destroy(SceneObject& object) const;

protected:
    Behaviour() { m_isBehaviour = true; }
    /// For CloneInto: copies the enabled flag only; hooks, routines, invokables and the
    /// lifecycle start afresh (a copy wakes like a new behaviour).
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

    /// Engine hook, called right before Awake: return false to skip Awake because this behaviour
    /// has discarded itself (a singleton's duplicate). It then gets no Start, Update or OnDestroy.
    virtual bool BeforeAwake() { return true; }

private:
    friend class Engine;
    SceneObject* Lookup(std::string_view path) const;
    /// Lookup(), logging a miss when `loud` (out of line, so callers see no null branch).
    SceneObject* FindObject(std::string_view path, bool loud) const;
    void ReportMissing(std::string_view path, std::string_view what) const;
    void CallInvokable(const std::string& name);
    bool Schedule(const std::string& name, double delay, bool realtime, double repeat);

    std::map<std::string, std::function<void()>, std::less<>> m_invokables;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_discarded = false;  // BeforeAwake refused: never woken, never woken again
    bool m_destroyed = false;  // OnDestroy ran (or was due)
};

template <class T>
T* Behaviour::TryFind(std::string_view path) const
{
    return detail::FoundAs<T>(FindObject(path, false));
}

template <class T>
T* Behaviour::Find(std::string_view path) const
{
    return detail::FoundAs<T>(FindObject(path, true), [&](std::string_view what) { ReportMissing(path, what); });
}

}  // namespace eng
