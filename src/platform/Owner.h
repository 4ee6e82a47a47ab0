#pragma once
// Who a late completion is for. A reply, a finished child or any other outcome that arrives frames
// later runs its completion only while its owner lives.

#include "engine/Handle.h"

#include <memory>
#include <utility>

namespace platform {

/// Default: nobody in particular, the completion always runs. Built from an engine object or
/// component (`http.Get(url, *this, ...)` in a behaviour), a Handle, a weak token or a shared_ptr:
/// the completion runs only while that owner lives; an empty token or handle never delivers.
class Owner {
public:
    Owner() = default;
    Owner(std::weak_ptr<const void> token) : m_token(std::move(token)), m_tracked(true) {}  // NOLINT: implicit
    template <class T>
    Owner(const std::shared_ptr<T>& owner) : Owner(std::weak_ptr<const void>(owner)) {}  // NOLINT: implicit
    template <class T>
    Owner(const std::weak_ptr<T>& owner) : Owner(std::weak_ptr<const void>(owner)) {}  // NOLINT: implicit
    Owner(const eng::Tracked& owner) : Owner(owner.LifeToken()) {}  // NOLINT: implicit
    template <class T>
    Owner(const eng::Handle<T>& owner) : Owner(owner.Token()) {}  // NOLINT: implicit

    bool Alive() const { return !m_tracked || !m_token.expired(); }

private:
    std::weak_ptr<const void> m_token;
    bool m_tracked = false;
};

}  // namespace platform
