/*
 * Builds the screen the tests run on: printer mode by default, or points mode by switching the
 * printer flag in the screen's text before the base class loads it. The constructor body then
 * stores a user name and answers the balance request.
 */
#include "Fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tindravel_test {

namespace {

/// The program's screen with its printer flag as asked.
std::string ScreenText(bool points)
{
    if (!points) return {};
    const auto path = std::filesystem::path(TERMINAL_SOURCE_DIR) / "assets/screens/Tindravel.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const std::string on = R"("isPrinterEnabled": true)";
    // The search is literal, spacing included, and changes the first match only; if the file
    // writes the flag differently, the text is returned unchanged.
    if (const auto at = s.find(on); at != std::string::npos) s.replace(at, on.size(), R"("isPrinterEnabled": false)");
    return s;
}

}  // namespace

Fixture::Fixture(bool points)
    : GameScreen("Tindravel", [](eng::Registry& r) { Tindravel::RegisterAll(r); }, {.screenText = ScreenText(points)})
{
    store.SetString("username", "counter1");
    (void)store.Save();
    Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
}

Tindravel::BetAmount& Fixture::At(int item) const
{
    return *GameScreen::At<Tindravel::BetAmount>("Canvas/Board/Card_" + std::to_string(item));
}

std::string Fixture::ChipLabel(const Tindravel::BetAmount& position) const
{
    const auto* chips = position.currentChips.Get();
    return chips ? chips->Object().GetComponentInChildren<eng::Label>(true)->text : std::string{};
}

}  // namespace tindravel_test
