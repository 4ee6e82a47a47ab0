#include "Fixture.h"

#include <filesystem>

namespace hestran_test {

Fixture::Fixture(bool mobileBuild)
    : ChasingLightScreen("Hestran", [](eng::Registry& r) { Hestran::RegisterAll(r); }, {.mobile = mobileBuild})
{
    // The ticket icons are read from the assets folder when a ticket is printed.
    std::filesystem::create_directories(assets / "pictures");
    std::filesystem::copy(std::filesystem::path(TERMINAL_ASSETS_DIR) / "pictures" / "hestran", assets / "pictures" / "hestran",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::vector<int> Fixture::Lit() const
{
    std::vector<int> lit;
    for (int n = 1; n <= 12; ++n)
        if (Active(Highlight(n))) lit.push_back(n);
    return lit;
}

}  // namespace hestran_test
