#pragma once
// Registers the services' behaviours under the type names the screen files use.

namespace eng {
class Registry;
}

namespace services {

/// "Corvane.MenuInfoPanel", "Corvane.ClaimInput", "DateSelected", "DateSelectedSetter".
void RegisterAll(eng::Registry& registry);

}  // namespace services
