#include "Fixture.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/RegisterAll.h"

namespace quenmar_test {

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

}  // namespace

Fixture::Fixture(bool printerMode)
{
    static std::atomic<int> counter{0};
    assets = std::filesystem::temp_directory_path() /
             ("games-quenmar-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(assets / "screens");
    std::ifstream in(std::filesystem::path(QUENMAR_TEST_DIR) / "QuenmarTable.json");
    nlohmann::json screen = nlohmann::json::parse(in);
    for (auto& object : screen["objects"])
        if (object["name"] == "Game") object["components"][0]["props"]["isPrinterEnabled"] = printerMode;
    WriteFile(assets / "screens" / "Quenmar.json", screen.dump());
    WriteFile(assets / "screens" / "MainMenu.json", R"({"objects":[{"name":"MenuRoot"}]})");

    engine = std::make_unique<eng::Engine>(eng::Engine::Options{assets});
    eng::RegisterControls(engine->Types());
    Quenmar::RegisterAll(engine->Types());
    services::RegisterAll(engine->Types());
    engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) {
        http.Pump();
        printer.Pump();
    });
    store.SetString("user_id", "user-1");
    store.SetString("admin_id", "admin-1");
    store.SetString("username", "counter1");
    (void)store.Save();
    auto& services = Common::GameServices();
    services.http = &http;
    services.store = &store;
    services.deviceId = [] { return std::string("device-here"); };
    services.isMobile = [] { return false; };
    services.baseUrl = [] { return std::optional<std::string>(kRoot); };
    printing = std::make_unique<services::ScopedPrinting>(services::PrintServices{&printer, assets / "data"});
    eng::SetAudio(&audio);
    EXPECT_TRUE(engine->LoadScreen("Quenmar"));
    Step(2);
}

Fixture::~Fixture()
{
    engine.reset();
    printing.reset();
    eng::SetAudio(nullptr);
    Common::GameServices() = {};
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}

void Fixture::Reply(const std::string& pattern, const std::string& body)
{
    http.Queue(pattern, platform::FakeHttp::Ok(body));
    Step();
}

void Fixture::Fail(const std::string& pattern)
{
    http.Queue(pattern, platform::HttpResponse::Failure("Couldn't connect to server"));
    Step();
}

std::string Fixture::Text(const std::string& path) const
{
    const auto* label = engine->TryFind<eng::Label>(path);
    return label ? label->text : "<no label at " + path + ">";
}

void Fixture::Click(const std::string& path)
{
    auto* button = engine->TryFind<eng::Button>(path);
    ASSERT_NE(button, nullptr) << path;
    Input().Click(button->Object().WorldRect().Center());
    Step();
}

bool Fixture::Interactable(const std::string& path) const
{
    const auto* button = engine->TryFind<eng::Button>(path);
    return button && button->interactable;
}

bool Fixture::Active(const std::string& path) const
{
    const auto* object = engine->TryFind(path);
    return object && object->ActiveInHierarchy();
}

Quenmar::BetAmount& Fixture::Position(const std::string& name) const
{
    return *engine->TryFind<Quenmar::BetAmount>("Canvas/Board/" + name);
}

std::string Fixture::LastBody(const std::string& pattern) const
{
    const auto sent = http.RequestsMatching(pattern);
    return sent.empty() ? std::string{} : sent.back().body;
}

}  // namespace quenmar_test
