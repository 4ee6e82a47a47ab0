/*
 * Builds and takes down the headless terminal that the shell's tests run in, and moves it forward
 * in time. The constructor prepares a private assets folder, sets the API root, creates the
 * engine, installs a set of services that point at the world's own members, and adds a pump
 * system. From then on the stepping methods run frames, and in those frames the pumps hand over
 * waiting answers. ApiConfig's sources are set through a static call and cleared in the
 * destructor, so two worlds alive at once would share them.
 */
#include "ShellWorld.h"

#include <atomic>
#include <fstream>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "platform/socketio/SocketClient.h"
#include "shell/ApiConfig.h"
#include "shell/RegisterAll.h"

namespace shelltest {
namespace {

// The process id keeps test processes running side by side apart, and the counter does so for
// worlds within one process: names end in -4711-0, then -4711-1.
std::filesystem::path MakeAssets(const WorldOptions& options)
{
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("shell-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir / "screens");
    for (const char* name : {"Splash", "Login", "MainMenu"})
        std::filesystem::copy_file(std::filesystem::path(TERMINAL_ASSETS_DIR) / "screens" / (std::string(name) + ".json"),
                                   dir / "screens" / (std::string(name) + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    // Comes after the copy, because opening the stream truncates the file: a screen named "Login"
    // here replaces the real one.
    for (const auto& [name, text] : options.screens)
        std::ofstream(dir / "screens" / (name + ".json")) << text;
    return dir;
}

}  // namespace

ShellWorld::ShellWorld(WorldOptions options) : m_assets(MakeAssets(options))
{
    // Nothing puts a NoApiConfig.json into the folder, so without options.root no source can
    // answer.
    ApiConfig::SetSources({.commandLine = options.root, .userFile = {}, .assetFile = m_assets / "NoApiConfig.json"});
    engine = std::make_unique<eng::Engine>(eng::Engine::Options{.assetsDir = m_assets});
    // Socket callbacks go through the engine's queue. Tests therefore run a frame after simulating
    // an event before they look at its effect.
    auto post = [queue = &engine->Queue()](std::function<void()> work) { queue->Post(std::move(work)); };
    sockets = std::make_unique<platform::FakeSocketFactory>(post);

    shell::Services services;
    // The cast gives both branches a common type; pointers to two different client classes would
    // not compile in one conditional.
    services.http = options.realNetwork ? static_cast<platform::IHttp*>(&curl) : &http;
    services.store = &store;
    services.credentials = &credentials;
    services.reachability = &reachability;
    services.launcher = &launcher;
    services.socketFactory = options.realSocket ? platform::SocketClient::Factory(post) : sockets->Factory();
    services.deviceId = [] { return std::string(kDeviceId); };
    services.isMobileBuild = options.mobile;
    m_services = std::make_unique<shell::ScopedServices>(std::move(services));

    eng::RegisterControls(engine->Types());
    shell::RegisterAll(engine->Types());
    // Both HTTP clients are pumped whichever one is in the services. The lambda holds this, so the
    // engine has to go before the members do.
    engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) {
        http.Pump();
        curl.Pump();
        credentials.Pump();
        launcher.Pump();
    });
}

ShellWorld::~ShellWorld()
{
    // The engine goes first, so behaviours that are destroyed with it still find the services and
    // sockets they use.
    engine.reset();
    sockets.reset();
    m_services.reset();
    ApiConfig::SetSources({});
    // With an error code a failed removal is ignored; the throwing form must not be used in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_assets, ec);
}

void ShellWorld::Open(std::string_view screen)
{
    if (!engine->LoadScreen(screen))
        throw std::runtime_error("screen " + std::string(screen) + " does not load");
    Frame();  // the load happens at the end of this frame
    Frame();  // Start runs in this one
}

void ShellWorld::Frame() { engine->Step(1.0 / 60.0); }

void ShellWorld::StepFor(double seconds) { engine->StepFor(seconds); }

bool ShellWorld::RunUntil(const std::function<bool()>& done, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is checked before the time limit, so one that already holds costs no frame.
    // The 16 ms sleep is close to the 1/60 s step, which keeps stepped time near real time.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        Frame();
    }
    return true;
}

// Throws instead of returning null, so a wrong path ends the test with that path in the message.
eng::Label& ShellWorld::LabelAt(std::string_view path) const
{
    auto* label = engine->TryFind<eng::Label>(path);
    if (!label)
        throw std::runtime_error("no label at " + std::string(path));
    return *label;
}

eng::InputField& ShellWorld::FieldAt(std::string_view path) const
{
    auto* field = engine->TryFind<eng::InputField>(path);
    if (!field)
        throw std::runtime_error("no input field at " + std::string(path));
    return *field;
}

void ShellWorld::Click(std::string_view buttonPath) const
{
    auto* button = engine->TryFind<eng::Button>(buttonPath);
    if (!button)
        throw std::runtime_error("no button at " + std::string(buttonPath));
    button->Click();
}

// An object that doesn't exist counts as not shown, as does one below an inactive parent. A
// mistyped path therefore passes an EXPECT_FALSE unnoticed.
bool ShellWorld::Shown(std::string_view path) const
{
    const auto* object = engine->TryFind(path);
    return object != nullptr && object->ActiveInHierarchy();
}

// The admin id is the same whichever user is given, so tests can't tell accounts apart by it.
void ShellWorld::StoreSignedInUser(const std::string& userId, const std::string& username)
{
    store.SetString("user_id", userId);
    store.SetString("admin_id", "a-1");
    store.SetString("username", username);
    (void)store.Save();
}

}  // namespace shelltest
