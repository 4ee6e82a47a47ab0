#pragma once
// The Pellisk screen as the program loads it, on the shared game-screen fixture.

#include <string>

#include "games/pellisk/Pellisk.h"
#include "support/GameScreen.h"

namespace pellisk_test {

using games_test::kFrame;
using games_test::Options;

class ScreenFixture : public games_test::GameScreen {
public:
    explicit ScreenFixture(Options options = {}) : GameScreen("Pellisk", Pellisk::RegisterAll, options) {}

    /// The timer reply: `time` text and a 90-second draw.
    void Timer(const std::string& time, double length = 90) { GameScreen::Timer(time, length); }

    Pellisk::ApiHandler& Api() const { return *Pellisk::ApiHandler::Instance(); }
    Pellisk::BetManager& Bets() const { return *Pellisk::BetManager::Instance(); }
    Pellisk::UIManager& Ui() const { return *Pellisk::UIManager::Instance(); }
    Pellisk::PlayerData& Player() const { return *Pellisk::PlayerData::Instance(); }
};

/// The screen signed in with a balance, its countdown running and the claim field unfocused.
struct Opened : ScreenFixture {
    explicit Opened(Options o = {}, const char* balance = "1000") : ScreenFixture(o)
    {
        Reply("*/api/app/getBalance?*", std::string(R"({"balance":)") + balance + "}");
        Timer("50");
        if (auto* field = At<eng::InputField>("Canvas/Claim/Field")) field->DeactivateInputField();
        Step();
    }
};

}  // namespace pellisk_test
