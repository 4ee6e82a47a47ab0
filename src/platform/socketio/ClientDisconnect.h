#pragma once
// What the real and the fake client both post when their owner ends a connected session itself.

#include <memory>

#include "platform/socketio/ISocketClient.h"

namespace platform::detail {

/// Posts OnDisconnected("io client disconnect"); `Shared` is the client's state shared with its
/// posted closures (it holds `onDisconnected`). Nothing runs if the client is gone by then.
template <class Shared>
void PostClientDisconnect(const PostFunction& post, const std::shared_ptr<Shared>& shared)
{
    post([weak = std::weak_ptr<Shared>(shared)] {
        auto alive = weak.lock();
        if (!alive)
            return;
        auto handler = alive->onDisconnected;
        if (handler)
            handler("io client disconnect");
    });
}

}  // namespace platform::detail
