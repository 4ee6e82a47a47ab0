#include "Fixture.h"

#include <algorithm>

namespace trevasso2_test {

Fixture::Fixture(bool mobileBuild)
    : GameScreen("Trevasso2", [](eng::Registry& r) { Trevasso2::RegisterAll(r); }, {.mobile = mobileBuild})
{
    store.SetString("username", "counter1");
    (void)store.Save();
    // The balance reply takes the loader away, which covers the screen until then.
    Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
}

std::vector<float> Fixture::Stakes() const
{
    std::vector<float> stakes;
    for (int n = 1; n <= 12; ++n) stakes.push_back(Position(n).betAmount);
    return stakes;
}

std::size_t Fixture::Plays(const std::string& clip) const
{
    const std::string line = "PlayEffect " + (assets / clip).string();
    const auto& calls = audio.Calls();
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c == line || c == "PlayEffect " + clip;
    }));
}

void Fixture::Sell(const std::string& id, const std::string& points)
{
    Click("Canvas/Commands/BetButton");
    Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":")" + id + R"("}})");
    Reply("*/api/app/printticket?*", R"({"success":true,"ticketData":[{"drawtime":"10:30 PM","ticketTime":"10:29:01 PM","playpoints":")" +
                                         points + R"("}]})");
    Step(2);
}

}  // namespace trevasso2_test
