/*
 * Sends HTTP requests through the shell's shared client, tied to the asking behaviour's life
 * token.
 */
#include "shell/Requests.h"

#include "engine/Log.h"
#include "shell/Services.h"

namespace shell {

eng::Signal<platform::HttpResponse> Send(platform::HttpRequest request, const eng::Tracked& owner)
{
    return platform::Fetch(ShellServices().http, std::move(request), platform::Owner(owner.LifeToken()));
}

eng::Routine GetRequest(std::string url, const eng::Tracked& owner, std::function<void(std::string_view)> callback)
{
    // The address and callback are taken by value, so the routine's own frame keeps them alive
    // across this wait.
    const platform::HttpResponse reply = co_await Send(platform::HttpRequest::Get(std::move(url)), owner);
    if (!reply.ok) {
        Log::Error("GET Error: {}", reply.error);
        co_return;
    }
    if (callback)
        callback(reply.body);
}

}  // namespace shell
