/*
 * Builds a temporary assets folder, an engine with the game's classes registered and a set of fake
 * services, then opens one screen on them. The constructor puts pointers to its own members into
 * the process-wide service and audio slots before the screen loads, so two fixtures must not be
 * alive at once. Tests then queue replies and click; Reply and Click each step a frame, in which
 * the engine's pump stage delivers replies and printer work.
 */
#include "GameScreen.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/common/ApiHandler.h"
#include "games/common/PlayerData.h"
#include "services/RegisterAll.h"

namespace games_test {

// Changes one property of the program's own screen file, so a points-mode test runs on the same
// objects as the normal one. An unreadable file leaves the text empty, and the parse then throws.
std::string ScreenInMode(const std::string& game, bool points)
{
    std::ifstream in(std::string(TERMINAL_ASSETS_DIR) + "/screens/" + game + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto screen = nlohmann::json::parse(text.str());
    for (auto& o : screen["objects"])
        for (auto& c : o["components"])
            if (c["type"] == game + ".ApiHandler") c["props"]["isPrinterEnabled"] = !points;
    return screen.dump();
}

std::string PointsModeScreen(const std::string& game) { return ScreenInMode(game, true); }

Common::BetAmount* ChargedPosition(eng::Engine& engine)
{
    Common::BetAmount* found = nullptr;
    engine.ForEachObject([&found](eng::SceneObject& o) {
        // The test on found keeps the first match even if the walk goes on; an inactive object is
        // passed over.
        if (found || !o.ActiveInHierarchy()) return !found;
        auto* position = o.GetComponent<Common::BetAmount>();
        if (position && position->Rules().charged && position->Rules().refunded && position->SpotInteractable()) found = position;
        return !found;
    });
    return found;
}

// The stakes are added on top: for 100 coins with 20 unsent and 10 in a sale, the balance passed
// on is 130. Without a draw or player data nothing happens.
void ShowMirror(float coins)
{
    const Common::DrawState* draw = Common::ApiHandler::Draw();
    Common::PlayerData* player = Common::PlayerData::Instance();
    if (!draw || !player) return;
    player->OnBalanceReceived(coins + static_cast<float>(draw->Unsent() + draw->SaleStake()), false);
}

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

}  // namespace

GameScreen::GameScreen(std::string screen, const std::function<void(eng::Registry&)>& registerGame, Options options)
    : mobile(options.mobile), m_screen(std::move(screen))
{
    if (options.quietLog) quiet.emplace();
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart, the counter the fixtures within one
    // process.
    assets = std::filesystem::temp_directory_path() /
             ("games-" + m_screen + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(assets / "screens");
    if (options.screenText.empty())
        std::filesystem::copy_file(std::filesystem::path(TERMINAL_ASSETS_DIR) / "screens" / (m_screen + ".json"),
                                   assets / "screens" / (m_screen + ".json"));
    else
        WriteFile(assets / "screens" / (m_screen + ".json"), options.screenText);
    // The reveals' clip files, which a wheel reads when its screen wakes.
    std::filesystem::copy(std::filesystem::path(TERMINAL_ASSETS_DIR) / "clips", assets / "clips");
    WriteFile(assets / "screens" / "Login.json", R"({"objects":[{"name":"LoginRoot"}]})");
    WriteFile(assets / "screens" / "MainMenu.json", R"({"objects":[{"name":"MenuRoot"}]})");

    engine = std::make_unique<eng::Engine>(eng::Engine::Options{assets});
    eng::RegisterControls(engine->Types());
    registerGame(engine->Types());
    services::RegisterAll(engine->Types());
    // Pumping inside the frame means that a queued reply needs no call of its own: the next step
    // delivers it.
    engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) {
        http.Pump();
        printer.Pump();
    });

    store.SetString("user_id", "user-1");
    store.SetString("admin_id", "admin-1");
    (void)store.Save();

    // These point into this object, so they are set before Open and cleared in the destructor.
    auto& services = Common::GameServices();
    services.http = &http;
    services.store = &store;
    services.deviceId = [] { return std::string("device-here"); };
    services.isMobile = [this] { return mobile; };
    services.baseUrl = [] { return std::optional<std::string>(kRoot); };
    printing = std::make_unique<services::ScopedPrinting>(services::PrintServices{&printer, assets / "data"});
    eng::SetAudio(&audio);
    if (options.load) Open();
}

GameScreen::~GameScreen()
{
    // The engine goes first, while the services, printing and audio that its behaviours may use
    // are still installed. Left to member destruction, it would go only after this body had
    // cleared them.
    engine.reset();
    printing.reset();
    eng::SetAudio(nullptr);
    Common::GameServices() = {};
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}

void GameScreen::Open()
{
    EXPECT_TRUE(engine->LoadScreen(m_screen));
    Step(2);  // the load at the end of the first frame, Start in the second
}

void GameScreen::Reply(const std::string& pattern, const std::string& body)
{
    http.Queue(pattern, platform::FakeHttp::Ok(body));
    Step();
}

void GameScreen::Timer(const std::string& time, double length)
{
    Reply("*/api/app/gettimer?*", R"({"time":")" + time + R"(","totalTimer":)" + std::to_string(length) + "}");
}

void GameScreen::DrawToZero(const std::string& winResult, double length)
{
    if (Common::ApiHandler* api = Common::ApiHandler::Instance()) api->GetTimer();
    Timer("5", length);
    // 5 s less 1.1 s leaves about 3.9 s, so the request is already out when its reply is queued;
    // the 3.9 s stepped below then carry the draw to zero.
    StepSeconds(1.1);  // the result is asked for at 4 s
    if (winResult.empty())
        http.Queue("*/api/app/winresult?*", platform::HttpResponse::FromStatus(500, "down"));
    else
        http.Queue("*/api/app/winresult?*", platform::FakeHttp::Ok(winResult));
    Step();
    StepSeconds(3.9);
    Step(2);
}

std::string GameScreen::PrintTicketReply(const std::string& id, const std::string& points, const std::string& drawData)
{
    return R"({"success":true,"ticketData":[{"ticketid":")" + id + R"(","drawtime":"10:30 PM","ticketTime":"10:29:01 PM","playpoints":")" +
           points + R"("}])" + (drawData.empty() ? "" : R"(,"drawData":)" + drawData) + "}";
}

void GameScreen::Sell(const std::string& id, const std::string& points)
{
    Click("Canvas/Commands/BetButton");
    Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":")" + id + R"("}})");
    Reply("*/api/app/printticket?*", PrintTicketReply(id, points));
    Step(2);
}

std::string GameScreen::Text(const std::string& path) const
{
    const auto* label = engine->TryFind<eng::Label>(path);
    // The placeholder carries the path, so a failed comparison shows which label was absent.
    return label ? label->text : "<no label at " + path + ">";
}

void GameScreen::Click(const std::string& path)
{
    // The button only supplies the point: the click goes through the input, and the frame stepped
    // after it lets the screen react. A missing button fails the test but ends only this helper,
    // so the caller runs on.
    auto* button = engine->TryFind<eng::Button>(path);
    ASSERT_NE(button, nullptr) << path;
    const auto r = button->Object().WorldRect();
    Input().Click(r.Center());
    Step();
}

bool GameScreen::Interactable(const std::string& path) const
{
    const auto* button = engine->TryFind<eng::Button>(path);
    return button && button->interactable;
}

bool GameScreen::Active(const std::string& path) const
{
    const auto* object = engine->TryFind(path);
    return object && object->ActiveInHierarchy();
}

Common::BetAmount& GameScreen::Position(int digit) const
{
    return *engine->TryFind<Common::BetAmount>("Canvas/Board/Bet_" + std::to_string(digit));
}

}  // namespace games_test
