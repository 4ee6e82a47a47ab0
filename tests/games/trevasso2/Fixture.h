#pragma once
// The Trevasso2 screen as the program loads it (assets/screens/Trevasso2.json) on the shared
// chasing-light fixture, with typed accessors and the steps the tests share.

#include <string>

#include "games/trevasso2/Trevasso2.h"
#include "support/ChasingLight.h"

namespace trevasso2_test {

using games_test::kFrame;

inline constexpr const char* kBoard = games_test::kLightBoard;

/// Chips of 10, 50, 100, 500, 1000 and 5000; the tiles are "Animal_<n>".
class Fixture : public games_test::ChasingLightScreen<Fixture> {
public:
    static constexpr const char* kTile = "Animal";

    /// `mobile`: points mode (the mobile build), else printer mode.
    explicit Fixture(bool mobile = false);

    Trevasso2::BetAmount& Position(int n) const { return *At<Trevasso2::BetAmount>(kBoard + Tile(n)); }
    /// How many times the effect `clip` was played.
    std::size_t Plays(const std::string& clip) const;

    Trevasso2::ApiHandler& Api() const { return *Trevasso2::ApiHandler::Instance(); }
    Trevasso2::BetManager& Bets() const { return *Trevasso2::BetManager::Instance(); }
    Trevasso2::PlayerData& Player() const { return *Trevasso2::PlayerData::Instance(); }
    Trevasso2::UIManager& Ui() const { return *Trevasso2::UIManager::Instance(); }
    Trevasso2::WinAnimation& Reveal() const { return *Trevasso2::WinAnimation::Instance(); }
    Trevasso2::BarcodeGenerator& Printer() const { return *Trevasso2::BarcodeGenerator::Instance(); }
};

}  // namespace trevasso2_test
