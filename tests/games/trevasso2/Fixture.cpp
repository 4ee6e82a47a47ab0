/*
 * Starts the shared chasing-light screen with the Trevasso2 classes registered, and counts a
 * clip's plays from the recorded audio calls.
 */
#include "Fixture.h"

#include <algorithm>

namespace trevasso2_test {

Fixture::Fixture(bool mobileBuild)
    : ChasingLightScreen("Trevasso2", [](eng::Registry& r) { Trevasso2::RegisterAll(r); }, {.mobile = mobileBuild})
{
}

std::size_t Fixture::Plays(const std::string& clip) const
{
    const std::string line = "PlayEffect " + (assets / clip).string();
    const auto& calls = audio.Calls();
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        // The call may carry the path under the assets folder or the bare clip name; either
        // counts.
        return c == line || c == "PlayEffect " + clip;
    }));
}

}  // namespace trevasso2_test
