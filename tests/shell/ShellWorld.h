#pragma once
// A headless terminal for the shell's tests: an engine with stepped clocks, the real screen
// files (plus empty stand-ins for game screens) in a private assets folder, and every service
// faked: scripted HTTP, memory store and credentials, reachability, launcher and socket clients.

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Credentials.h"
#include "platform/Device.h"
#include "platform/FakeHttp.h"
#include "platform/Process.h"
#include "platform/Store.h"
#include "platform/socketio/FakeSocketClient.h"
#include "shell/Services.h"

namespace shelltest {

inline constexpr const char* kRoot = "http://api.test";
inline constexpr const char* kDeviceId = "DEV-LOCAL";

struct WorldOptions {
    bool mobile = false;
    /// Screens written into the private assets folder, replacing the real ones of the same name.
    std::vector<std::pair<std::string, std::string>> screens;
    /// The root ApiConfig answers with; nothing: no ApiConfig at all.
    std::optional<std::string> root = std::string(kRoot);
    /// Talk to a real server: the libcurl client and the real presence client (or none).
    bool realNetwork = false;
    bool realSocket = false;
};

class ShellWorld {
public:
    explicit ShellWorld(WorldOptions options = {});
    ~ShellWorld();
    ShellWorld(const ShellWorld&) = delete;
    ShellWorld& operator=(const ShellWorld&) = delete;

    Log::Capture log;
    platform::FakeHttp http;
    platform::CurlHttp curl;
    platform::MemoryStore store;
    platform::MemoryCredentials credentials;
    platform::FakeReachability reachability;
    platform::FakeLauncher launcher;

private:
    std::filesystem::path m_assets;
    std::unique_ptr<shell::ScopedServices> m_services;

public:
    std::unique_ptr<platform::FakeSocketFactory> sockets;
    std::unique_ptr<eng::Engine> engine;

    /// Loads `screen` and steps until its behaviours have started.
    void Open(std::string_view screen);
    /// One frame of 1/60 s.
    void Frame();
    /// Frames of 1/60 s for `seconds`.
    void StepFor(double seconds);
    /// Frames paced on the wall clock (a real server answers in real time) until `done` holds;
    /// false when `seconds` passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    const std::string& Screen() const { return engine->ActiveScreenName(); }

    template <class T = eng::SceneObject>
    T* Get(std::string_view path) const
    {
        return engine->TryFind<T>(path);
    }
    eng::Label& LabelAt(std::string_view path) const;
    eng::InputField& FieldAt(std::string_view path) const;
    void Click(std::string_view buttonPath) const;
    bool Shown(std::string_view path) const;

    /// Signs in as far as the store is concerned: the keys a successful sign-in leaves.
    void StoreSignedInUser(const std::string& userId = "u-1", const std::string& username = "retailer1");

    /// Number of requests sent whose URL matches `pattern`.
    std::size_t Sent(std::string_view pattern) const { return http.RequestsMatching(pattern).size(); }
};

/// An empty screen file.
inline std::pair<std::string, std::string> EmptyScreen(std::string name) { return {std::move(name), R"({"objects":[]})"}; }

}  // namespace shelltest
