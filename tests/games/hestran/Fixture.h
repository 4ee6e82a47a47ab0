#pragma once
// The Hestran screen as the program loads it (assets/screens/Hestran.json) on the shared
// chasing-light fixture, with typed accessors and the steps the tests share.

#include <string>
#include <vector>

#include "games/hestran/Hestran.h"
#include "support/ChasingLight.h"

namespace hestran_test {

using games_test::kFrame;

inline constexpr const char* kBoard = games_test::kLightBoard;

/// Chips of 1, 5, 10, 50, 100 and 500; the tiles are "Symbol_<n>".
class Fixture : public games_test::ChasingLightScreen<Fixture> {
public:
    static constexpr const char* kTile = "Symbol";

    /// `mobile`: points mode (the mobile build), else printer mode.
    explicit Fixture(bool mobile = false);

    static std::string Highlight(int n) { return std::string(kBoard) + Tile(n) + "/Light"; }
    Hestran::BetAmount& Position(int n) const { return *At<Hestran::BetAmount>(kBoard + Tile(n)); }
    /// The symbols whose highlight is shown, 1 first.
    std::vector<int> Lit() const;

    Hestran::ApiHandler& Api() const { return *Hestran::ApiHandler::Instance(); }
    Hestran::BetManager& Bets() const { return *Hestran::BetManager::Instance(); }
    Hestran::PlayerData& Player() const { return *Hestran::PlayerData::Instance(); }
    Hestran::UIManager& Ui() const { return *Hestran::UIManager::Instance(); }
    Hestran::WinAnimation& Reveal() const { return *Hestran::WinAnimation::Instance(); }
    Hestran::BarcodeGenerator& Printer() const { return *Hestran::BarcodeGenerator::Instance(); }
};

}  // namespace hestran_test
