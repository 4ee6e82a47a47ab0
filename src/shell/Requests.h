#pragma once
// HTTP as routines for the shell's behaviours.
//
//   const platform::HttpResponse reply = co_await shell::Send(platform::HttpRequest::Get(url), *this);
//   co_await shell::GetRequest(url, *this, [this](std::string_view body) { OnDeviceCheck(body); });

#include <functional>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "platform/Http.h"

namespace shell {

/// Sends `request` through the shell's HTTP client; the signal completes with the response on
/// the frame loop. A reply for an owner that has gone completes nothing. Without a client the
/// signal completes at once with the failure "no HTTP client".
eng::Signal<platform::HttpResponse> Send(platform::HttpRequest request, const eng::Tracked& owner);

/// The GET routine every GET of the shell follows: on success (status below 400) `callback` gets
/// the body; on any other outcome the error "GET Error: " + the client's text is logged and the
/// callback does not run. It ends when the request has ended, either way.
eng::Routine GetRequest(std::string url, const eng::Tracked& owner, std::function<void(std::string_view)> callback);

}  // namespace shell
