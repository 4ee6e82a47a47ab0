#pragma once
// The shell's real services for the program: the libcurl client, the SQLite store in the data
// folder, the Secret Service credentials, the routing-table reachability, the launcher, this
// device's identifier and the presence client. Start() fills ShellServices() and the ApiConfig
// sources and pumps the services in frame stage 4; destroying the runtime empties them again.

#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Engine;
}
namespace platform {
class IHttp;
class IStore;
}  // namespace platform

namespace shell {

struct RuntimeOptions {
    /// The command line's server root; empty: none.
    std::string baseUrl;
    /// The realtime database's address; empty: none is configured.
    std::string realtimeUrl;
    /// Where the key-value store lives.
    std::filesystem::path dataDir;
    /// Where the user's own "ApiConfig.json" may be.
    std::filesystem::path configDir;
    /// Where the shipped "ApiConfig.json" is.
    std::filesystem::path assetsDir;
};

class Runtime {
public:
    /// Makes the services for `engine` (whose main-thread queue the presence client posts to).
    static std::unique_ptr<Runtime> Start(eng::Engine& engine, const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Shared with the rest of the program (the games use the same client and store).
    platform::IHttp& Http() const;
    platform::IStore& Store() const;
    const std::string& DeviceId() const;

private:
    Runtime() = default;
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace shell
