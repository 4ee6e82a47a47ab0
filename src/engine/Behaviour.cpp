/*
 * Gives behaviours their routines, delayed calls by name and object lookups by passing each
 * request to the engine with this behaviour as the owner or starting point. That ownership lets
 * StopAllRoutines and CancelInvoke reach this behaviour's own work only. A name must be registered
 * before it is scheduled. The three Invoke variants meet in Schedule, which differs only in clock
 * and repeat interval.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

bool Behaviour::IsActiveAndEnabled() const { return m_enabled && Object().ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    if (m_destroyed) {
        Log::Warning("StartRoutine on destroyed {} ignored", TypeName());
        return {};
    }
    return Eng().Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& handle)
{
    Eng().Routines().Stop(handle);
    handle.Reset();
}

void Behaviour::StopAllRoutines() { Eng().Routines().StopOwnedBy(*this); }

void Behaviour::RegisterInvokable(std::string name, std::function<void()> fn)
{
    m_invokables.insert_or_assign(std::move(name), std::move(fn));
}

void Behaviour::CallInvokable(const std::string& name)
{
    auto it = m_invokables.find(name);
    if (it != m_invokables.end() && it->second)
        it->second();
}

bool Behaviour::Schedule(const std::string& name, double delay, bool realtime, double repeat)
{
    if (!m_invokables.contains(name)) {
        Log::Error("Invoke: no method \"{}\" registered on {} ({})", name, TypeName(), Object().Path());
        return false;
    }
    if (m_destroyed)
        return false;
    // The call keeps the name, not the function, so a function registered again before the call is
    // due is the one that runs.
    Eng().Routines().Invoke(*this, name, delay, realtime, repeat, [this, name] { CallInvokable(name); });
    return true;
}

void Behaviour::Invoke(const std::string& name, double delaySeconds) { Schedule(name, delaySeconds, false, 0.0); }

void Behaviour::InvokeRealtime(const std::string& name, double delaySeconds) { Schedule(name, delaySeconds, true, 0.0); }

void Behaviour::InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds)
{
    // An interval of 0 is how Invoke tells Schedule not to repeat, so it can't serve as a repeat
    // interval.
    if (repeatSeconds <= 0.0) {
        Log::Error("InvokeRepeating: \"{}\" needs a repeat interval above 0", name);
        return;
    }
    Schedule(name, delaySeconds, false, repeatSeconds);
}

void Behaviour::CancelInvoke(std::string_view name)
{
    // An empty name means every call to the scheduler, as the overload below uses it, so it is
    // stopped here.
    if (!name.empty())
        Eng().Routines().CancelInvoke(*this, name);
}

void Behaviour::CancelInvoke() { Eng().Routines().CancelInvoke(*this, {}); }

bool Behaviour::IsInvoking(std::string_view name) const
{
    return !name.empty() && Eng().Routines().IsInvoking(*this, name);
}

bool Behaviour::IsInvoking() const { return Eng().Routines().IsInvoking(*this, {}); }

SceneObject* Behaviour::Lookup(std::string_view path) const
{
    // "/Panel/Text" skips the object's own subtree and resolves "Panel/Text" from the top; a
    // relative path tries below this object first.
    if (!path.empty() && path.front() == '/')
        return Eng().Resolve(path.substr(1));
    if (SceneObject* below = Object().TryFind(path))
        return below;
    return Eng().Resolve(path);
}

SceneObject* Behaviour::FindObject(std::string_view path, bool loud) const
{
    SceneObject* found = Lookup(path);
    if (!found && loud)
        ReportMissing(path, {});
    return found;
}

void Behaviour::ReportMissing(std::string_view path, std::string_view what) const
{
    // The object's own path is reported only for relative lookups, as rooted ones never searched
    // below it.
    const bool rooted = !path.empty() && path.front() == '/';
    Eng().ReportMissing(path, rooted ? std::string_view{} : Object().Path(), what, !rooted);
}

const eng::Screen& Behaviour::Screen() const { return Eng().ActiveScreen(); }

const Clocks& Behaviour::Time() const { return Eng().Time(); }

void Behaviour::Destroy(SceneObject& object) const { Eng().Destroy(object); }

}  // namespace eng
