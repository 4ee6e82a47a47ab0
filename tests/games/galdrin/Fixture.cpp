/*
 * Starts the race screen in the chosen mode with a stored username and an answered balance, then
 * turns horse numbers and group names into board paths for the tests' clicks and readings.
 */
#include "Fixture.h"

#include <gtest/gtest.h>

namespace galdrin_test {

Fixture::Fixture(bool mobileBuild)
    : GameScreen("Galdrin", [](eng::Registry& r) { Galdrin::RegisterAll(r); }, {.mobile = mobileBuild})
{
    store.SetString("username", "counter1");
    (void)store.Save();
    // The balance's answer takes the loading overlay off the board.
    Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
}

void Fixture::RightClick(const std::string& position)
{
    auto* button = GameScreen::At<eng::Button>("Canvas/Board/" + position);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(button, nullptr) << position;
    Input().Click(button->Object().WorldRect().Center(), eng::PointerButton::Right);
    Step();
}

Galdrin::BetAmount& Fixture::At(int horse) const
{
    return *GameScreen::At<Galdrin::BetAmount>("Canvas/Board/Horse_" + std::to_string(horse));
}

Galdrin::BetAmount& Fixture::AtGroup(const std::string& name) const
{
    return *GameScreen::At<Galdrin::BetAmount>("Canvas/Board/" + name);
}

std::string Fixture::ChipLabel(const Galdrin::BetAmount& position) const
{
    // A position without chips has no label to read and gives an empty string.
    const auto* chips = position.currentChips.Get();
    return chips ? chips->Object().GetComponentInChildren<eng::Label>(true)->text : std::string{};
}

}  // namespace galdrin_test
