/*
 * Builds the shell's addresses from the server root and maps lobby screen names to their mobile
 * ones. The socket address goes through libcurl's URL parser, so a root it rejects comes back as
 * an error text, while the web game's address is made by plain text replacement without parsing.
 * No state is kept between calls.
 */
#include "shell/Addresses.h"

#include <array>
#include <memory>

#include "platform/CurlLib.h"

#include "platform/Url.h"

namespace shell {
namespace {

struct CurlUrlFree {
    void operator()(CURLU* h) const { platform::Curl().url_cleanup(h); }
};
struct CurlTextFree {
    void operator()(char* s) const { platform::Curl().free(s); }
};

std::string Part(CURLU* h, CURLUPart part)
{
    char* raw = nullptr;
    if (platform::Curl().url_get(h, part, &raw, 0) != CURLUE_OK)
        return {};
    // libcurl allocated this text, so it must go back through the library's own free; the owner
    // does that on each way out.
    std::unique_ptr<char, CurlTextFree> text(raw);
    return text ? std::string(text.get()) : std::string();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement is not scanned again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

SocketAddress SocketAddressFromRoot(std::string_view root)
{
    std::unique_ptr<CURLU, CurlUrlFree> h(platform::Curl().url());
    if (!h)
        return {.url = {}, .error = "out of memory"};
    const std::string text(root);
    if (const CURLUcode rc = platform::Curl().url_set(h.get(), CURLUPART_URL, text.c_str(), 0); rc != CURLUE_OK)
        return {.url = {}, .error = platform::Curl().url_strerror(rc)};
    std::string url = Part(h.get(), CURLUPART_SCHEME) + "://" + Part(h.get(), CURLUPART_HOST);
    // CURLUPART_PORT answers only for a port written in the root, which is the one to keep.
    if (const std::string port = Part(h.get(), CURLUPART_PORT); !port.empty())
        url += ":" + port;
    url += "/";
    return {.url = std::move(url), .error = {}};
}

std::string WebHostFromRoot(std::string_view root)
{
    std::string host(root);
    ReplaceAll(host, "https://api.", "https://");
    ReplaceAll(host, "/api", "");
    return host;
}

std::string NesquelPageUrl(std::string_view root, std::string_view userId, std::string_view adminId)
{
    return WebHostFromRoot(root) + "/mobile.html?userId=" + platform::Url::Escape(userId) + "&adminId=" + platform::Url::Escape(adminId) +
           "&gameId=nesquel";
}

std::optional<MobileScreen> MobileScreenFor(std::string_view sceneName)
{
    static constexpr std::array<std::array<std::string_view, 3>, 6> table{{
        {"Tindravel", "Tindravel_M", "Redirecting to Tindravel Mobile Scene"},
        {"Tazvoren", "Tazvoren_M", "Redirecting to Tazvoren Mobile Scene"},
        {"Dolvanti", "Dolvanti_M", "Redirecting to Dolvanti Mobile Scene"},
        {"Pravonne", "Pravonne_M", "Redirecting to Pravonne Mobile Scene"},
        {"Quenmar", "Quenmar_M", "Redirecting to Quenmar Mobile Scene"},
        {"Yarvo", "Yarvo_M", "Redirecting to Yarvo Mobile Scene"},
    }};
    // The match is exact and case-sensitive, and a name already ending in "_M" finds no row.
    for (const auto& row : table)
        if (row[0] == sceneName)
            return MobileScreen{.screen = row[1], .logLine = row[2]};
    return std::nullopt;
}

}  // namespace shell
