/*
 * Finds the server root and hands it to the behaviours that need one. Load walks the sources held
 * in Stored from the strongest to the weakest and reads the files afresh on each call, so
 * SetSources has to come before the first behaviour asks. TakeRoot wraps Load with the logging and
 * copies the root into the caller's own string, which later changes of the sources do not touch.
 */
#include "shell/ApiConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Json.h"

namespace {

struct ApiConfigFile {
    std::string baseUrl;
};
TERMINAL_JSON_RECORD(ApiConfigFile, baseUrl)

ApiConfig::Sources& Stored()
{
    static ApiConfig::Sources sources;
    return sources;
}

/// The root of one file; nothing when the file is absent, unreadable or holds no root.
std::optional<std::string> ReadFile(const std::filesystem::path& path, bool warn)
{
    std::error_code ec;
    // The error-code overload reports a failed lookup as "not a file" instead of throwing. An
    // absent file is skipped without a warning, even when `warn` is set.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto file = platform::json::ReadRecord<ApiConfigFile>(text.str());
    if (!file || file->baseUrl.empty()) {
        if (warn)
            Log::Warning("ApiConfig file {} holds no baseUrl: {}", path.string(),
                         file ? std::string("empty") : file.error());
        return std::nullopt;
    }
    return file->baseUrl;
}

}  // namespace

std::optional<ApiConfig> ApiConfig::Load()
{
    const Sources& s = Stored();
    // An empty command-line root counts as not given, so the files still get their turn.
    if (s.commandLine && !s.commandLine->empty())
        return ApiConfig{*s.commandLine};
    if (auto root = ReadFile(s.userFile, true))
        return ApiConfig{*root};
    std::filesystem::path asset = s.assetFile;
    if (asset.empty()) {
        // Without a running engine the assets folder fixed at build time is used.
        const eng::Engine* engine = eng::Engine::CurrentOrNull();
        asset = (engine ? engine->AssetsDir() : std::filesystem::path(TERMINAL_ASSETS_DIR)) / "ApiConfig.json";
    }
    if (auto root = ReadFile(asset, false))
        return ApiConfig{*root};
    return std::nullopt;
}

bool ApiConfig::TakeRoot(std::string& baseUrl, bool announce)
{
    const auto config = Load();
    return TakeRoot(baseUrl, config ? std::optional<std::string>(config->baseUrl) : std::nullopt, announce);
}

bool ApiConfig::TakeRoot(std::string& baseUrl, const std::optional<std::string>& root, bool announce)
{
    if (!root) {
        Log::Error("ApiConfig not found in Resources");
        return false;
    }
    baseUrl = *root;
    if (announce)
        Log::Info("Base URL set to: {}", baseUrl);
    return true;
}

// All three sources are replaced together; a member left unset in `sources` clears the earlier
// value.
void ApiConfig::SetSources(Sources sources) { Stored() = std::move(sources); }

const ApiConfig::Sources& ApiConfig::CurrentSources() { return Stored(); }
