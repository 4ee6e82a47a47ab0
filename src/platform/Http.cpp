/*
 * Builds requests and responses, and layers the convenience calls of IHttp over the virtual Send.
 * Get, PostJson and PostForm go through Request, which splits one completion into success and
 * failure callbacks by response.ok. Fetch goes to Send directly and hands the whole response to a
 * signal, whether it succeeded or not.
 */
#include "platform/Http.h"

#include "platform/Url.h"

namespace platform {

HttpRequest HttpRequest::Get(std::string url)
{
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json)
{
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(json);
    r.contentType = "application/json";
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields)
{
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = Url::FormBody(fields);
    r.contentType = "application/x-www-form-urlencoded";
    return r;
}

HttpResponse HttpResponse::FromStatus(long status, std::string body)
{
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    // A redirect status such as 302 counts as ok, while 0 or a negative status does not.
    r.ok = status > 0 && status < 400;
    if (!r.ok)
        r.error = "The requested URL returned error: " + std::to_string(status);
    return r;
}

std::string PlainFailureText(const HttpResponse& response)
{
    // Failure leaves status at 0, so its technical text is replaced here; a 404 keeps the text set
    // by FromStatus.
    return response.status == 0 ? std::string(kServerUnreachable) : response.error;
}

HttpResponse HttpResponse::Failure(std::string error)
{
    HttpResponse r;
    // An empty text is replaced so that a failure carries some message.
    r.error = error.empty() ? std::string("request failed") : std::move(error);
    return r;
}

void IHttp::Request(HttpRequest request, Owner owner, OnSuccess onSuccess, OnFailure onFailure)
{
    // The callbacks move into the completion because they must outlive this call: the completion
    // runs from a later Pump.
    Send(std::move(request), std::move(owner),
         [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const HttpResponse& response) {
             if (response.ok) {
                 // Either callback may be empty, and calling an empty std::function would throw.
                 if (onSuccess)
                     onSuccess(response.body, response.status);
             } else if (onFailure) {
                 onFailure(response);
             }
         });
}

void IHttp::Get(std::string url, Owner owner, OnSuccess onSuccess, OnFailure onFailure)
{
    Request(HttpRequest::Get(std::move(url)), std::move(owner), std::move(onSuccess), std::move(onFailure));
}

void IHttp::PostJson(std::string url, std::string json, Owner owner, OnSuccess onSuccess, OnFailure onFailure)
{
    Request(HttpRequest::PostJson(std::move(url), std::move(json)), std::move(owner), std::move(onSuccess),
            std::move(onFailure));
}

void IHttp::PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields, Owner owner,
                     OnSuccess onSuccess, OnFailure onFailure)
{
    // The form body is encoded before Send, so fields need to live only for this call.
    Request(HttpRequest::PostForm(std::move(url), fields), std::move(owner), std::move(onSuccess),
            std::move(onFailure));
}

eng::Signal<HttpResponse> IHttp::Fetch(HttpRequest request, Owner owner)
{
    eng::Signal<HttpResponse> signal;
    // The completion holds its own copy of the signal while the caller gets another, so both must
    // refer to the same state. An abandoned signal is left uncompleted.
    Send(std::move(request), std::move(owner), [signal](const HttpResponse& response) mutable {
        if (!signal.Abandoned())
            signal.Complete(response);
    });
    return signal;
}

eng::Signal<HttpResponse> Fetch(IHttp* http, HttpRequest request, Owner owner)
{
    if (http)
        return http->Fetch(std::move(request), std::move(owner));
    // This signal is completed before it is returned, so the caller gets a reply without any Pump.
    eng::Signal<HttpResponse> failed;
    failed.Complete(HttpResponse::Failure("no HTTP client"));
    return failed;
}

}  // namespace platform
