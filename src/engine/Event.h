#pragma once
// A list of listeners a control calls when something happens (a click, a changed value).
//
//   button.onClick.AddListener([this] { OnBetButtonClicked(); });      // lives as long as the button
//   button.onClick.AddListener(*this, [this] { OnBetButtonClicked(); }); // dropped with this component
//
// Invoke() calls the listeners in the order they were added. A listener may add or remove
// listeners (and destroy objects) while it runs: listeners added during an Invoke are first
// called by the next one, and a listener removed during an Invoke is not called after its removal.
// A listener bound to an owner is skipped (and forgotten) once that owner was destroyed, so a
// surviving button never calls into a behaviour of an unloaded screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace eng {

/// Identifies one listener of an Event, for RemoveListener.
using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // Copies start without listeners: a cloned control is wired again by its new owner.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    /// Adds a listener that lives as long as this event (or until removed).
    ListenerId AddListener(Listener fn) { return Add(std::move(fn), {}, false); }
    /// Adds a listener that is dropped once `owner` (an object or component) is destroyed.
    ListenerId AddListener(const Tracked& owner, Listener fn) { return Add(std::move(fn), owner.LifeToken(), true); }
    /// Removes one listener; unknown ids are ignored.
    void RemoveListener(ListenerId id)
    {
        for (auto& e : m_entries) {
            if (e->id == id) {
                e->removed = true;
            }
        }
        Compact();
    }
    void RemoveAllListeners()
    {
        for (auto& e : m_entries) {
            e->removed = true;
        }
        m_entries.clear();
    }
    /// Listeners still registered (owners that died are not counted).
    std::size_t ListenerCount() const
    {
        std::size_t n = 0;
        for (const auto& e : m_entries) {
            if (e->Live()) {
                ++n;
            }
        }
        return n;
    }

    /// Calls every live listener in order.
    void Invoke(Args... args)
    {
        const auto snapshot = m_entries;
        for (const auto& e : snapshot) {
            if (e->Live()) {
                e->fn(args...);
            }
        }
        Compact();
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener fn;
        std::weak_ptr<const void> owner;
        bool bound = false;
        bool removed = false;
        bool Live() const { return !removed && (!bound || !owner.expired()); }
    };

    ListenerId Add(Listener fn, std::weak_ptr<const void> owner, bool bound)
    {
        auto e = std::make_shared<Entry>();
        e->id = ++m_nextId;
        e->fn = std::move(fn);
        e->owner = std::move(owner);
        e->bound = bound;
        m_entries.push_back(std::move(e));
        return m_nextId;
    }
    void Compact()
    {
        std::erase_if(m_entries, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    ListenerId m_nextId = 0;
};

}  // namespace eng
