#pragma once
// Weak, checked references to scene objects and components.
//
// Anything kept across frames (a late reply's owner, a surviving object's view of a screen label)
// holds a Handle<T>, never a raw pointer: the handle expires when its target is destroyed, and
// Get() then answers nullptr instead of a dangling address.

#include <memory>
#include <type_traits>

namespace eng {

/// Base of everything a Handle can point to (SceneObject, Component). Carries a life token that
/// the engine expires right before the target is deleted.
class Tracked {
public:
    Tracked() : m_life(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    /// A weak token that expires when this target is destroyed.
    std::weak_ptr<const void> LifeToken() const { return m_life; }
    /// False once the engine has destroyed (or is deleting) this target.
    bool Alive() const { return m_life != nullptr; }

protected:
    /// Expires every handle to this target; the engine calls it before deleting the target.
    void ExpireHandles() { m_life.reset(); }

private:
    friend class Engine;
    friend class SceneObject;
    std::shared_ptr<const void> m_life;
};

/// A weak, checked reference to a SceneObject or a Component (or any class derived from them).
/// Copyable; comparing two handles compares their targets.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) { Reset(target); }  // NOLINT: implicit, as a pointer would be
    Handle(T& target) { Reset(&target); }  // NOLINT
    /// Converts from a handle to a derived type.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : m_ptr(other.Get()), m_token(other.Token()) {}  // NOLINT

    /// The target, or nullptr once it was destroyed (or when the handle is empty).
    T* Get() const { return m_token.expired() ? nullptr : m_ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle once pointed at something that has since been destroyed.
    bool Expired() const { return m_ptr != nullptr && m_token.expired(); }

    void Reset(T* target = nullptr)
    {
        m_ptr = target;
        if (target)
            m_token = static_cast<const Tracked*>(target)->LifeToken();
        else
            m_token.reset();
    }

    std::weak_ptr<const void> Token() const { return m_token; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const void> m_token;
};

}  // namespace eng
