#include "shell/Requests.h"

#include "engine/Log.h"
#include "shell/Services.h"

namespace shell {

eng::Signal<platform::HttpResponse> Send(platform::HttpRequest request, const eng::Tracked& owner)
{
    eng::Signal<platform::HttpResponse> done;
    platform::IHttp* http = ShellServices().http;
    if (!http) {
        done.Complete(platform::HttpResponse::Failure("no HTTP client"));
        return done;
    }
    http->Send(std::move(request), platform::Owner(owner.LifeToken()),
               [done](const platform::HttpResponse& response) mutable { done.Complete(response); });
    return done;
}

eng::Routine GetRequest(std::string url, const eng::Tracked& owner, std::function<void(std::string_view)> callback)
{
    const platform::HttpResponse reply = co_await Send(platform::HttpRequest::Get(std::move(url)), owner);
    if (!reply.ok) {
        Log::Error("GET Error: {}", reply.error);
        co_return;
    }
    if (callback)
        callback(reply.body);
}

}  // namespace shell
