#include "Fixture.h"

#include <filesystem>

namespace hestran_test {

Fixture::Fixture(bool mobileBuild)
    : GameScreen("Hestran", [](eng::Registry& r) { Hestran::RegisterAll(r); }, {.mobile = mobileBuild})
{
    store.SetString("username", "counter1");
    (void)store.Save();
    // The balance reply takes the loader away, which covers the screen until then.
    Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
    // The ticket icons are read from the assets folder when a ticket is printed.
    std::filesystem::create_directories(assets / "pictures");
    std::filesystem::copy(std::filesystem::path(TERMINAL_ASSETS_DIR) / "pictures" / "hestran", assets / "pictures" / "hestran",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::vector<float> Fixture::Stakes() const
{
    std::vector<float> stakes;
    for (int n = 1; n <= 12; ++n) stakes.push_back(Position(n).betAmount);
    return stakes;
}

std::vector<int> Fixture::Lit() const
{
    std::vector<int> lit;
    for (int n = 1; n <= 12; ++n)
        if (Active(Highlight(n))) lit.push_back(n);
    return lit;
}

void Fixture::Sell(const std::string& id, const std::string& points)
{
    Click("Canvas/Commands/BetButton");
    Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":")" + id + R"("}})");
    Reply("*/api/app/printticket?*", R"({"success":true,"ticketData":[{"drawtime":"10:30 PM","ticketTime":"10:29:01 PM","playpoints":")" +
                                         points + R"("}]})");
    Step(2);
}

}  // namespace hestran_test
