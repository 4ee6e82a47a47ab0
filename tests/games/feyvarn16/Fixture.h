#pragma once
// A small card screen built in code: the sixteen card positions "Card_<code>", the eight group
// buttons (the hearts list also holds its own button), chips 5, 10, 100, 2.5 and 0, the commands, the
// ticket-details popup and a printer object with the shared 16-card generator, on the shared
// game-screen fixture.

#include <string>

#include "games/feyvarn16/Feyvarn16.h"
#include "support/GameScreen.h"

namespace feyvarn16_test {

using games_test::kFrame;

class Fixture : public games_test::GameScreen {
public:
    /// `mobile`: points mode (the mobile build), else printer mode.
    explicit Fixture(bool mobile = false);

    /// Chooses a chip: "5", "10", "100", "2_5" or "0".
    void Chip(const std::string& value) { Click("Canvas/Chips/Chip" + value); }
    /// A click on a card ("KH") or a group button ("AllHeartBet").
    void Place(const std::string& position) { Click("Canvas/Board/" + Name(position)); }
    void RightClick(const std::string& position);
    Feyvarn16::BetAmount& Position(const std::string& position) const;
    /// The stake shown on a position's chip label ("" when it has none).
    std::string ChipLabel(const std::string& position) const;
    /// The balance mirror set to `coins` (as a balance reply would).
    void Coins(float coins);

    Feyvarn16::ApiHandler& Api() const { return *Feyvarn16::ApiHandler::Instance(); }
    Feyvarn16::BetManager& Bets() const { return *Feyvarn16::BetManager::Instance(); }
    Feyvarn16::PlayerData& Player() const { return *Feyvarn16::PlayerData::Instance(); }
    Feyvarn16::Roulette& Wheel() const { return *Feyvarn16::Roulette::Instance(); }
    Corvane::BarcodeGenerator& Generator() const;

private:
    static std::string Name(const std::string& position);
};

}  // namespace feyvarn16_test
