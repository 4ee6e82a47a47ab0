#pragma once
// Registers the services' behaviours under the type names the screen files use.

namespace eng {
class Registry;
}

namespace services {

/// "Corvane.MenuInfoPanel", "Corvane.ClaimInput", "DateSelected", "DateSelectedSetter",
/// "Corvane.BarcodeGenerator", "Corvane.BarcodeGenerator_Feyvarn12", "Corvane.WindowsPrinter".
void RegisterAll(eng::Registry& registry);

}  // namespace services
