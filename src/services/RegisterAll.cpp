/*
 * Enters seven behaviour classes in the caller's registry, each under a text key written out by
 * hand; nothing is kept here, so the registry holds the whole result.
 */
#include "services/RegisterAll.h"

#include "engine/Registry.h"
#include "services/CardTicketGenerator.h"
#include "services/ClaimInput.h"
#include "services/DateSelected.h"
#include "services/DateSelectedSetter.h"
#include "services/MenuInfoPanel.h"
#include "services/WindowsPrinter.h"

namespace services {

void RegisterAll(eng::Registry& registry)
{
    registry.Register<Corvane::MenuInfoPanel>("Corvane.MenuInfoPanel");
    registry.Register<Corvane::ClaimInput>("Corvane.ClaimInput");
    // Key and class are given separately, so renaming the class in C++ leaves the key as it was.
    registry.Register<DateSelected>("DateSelected");
    registry.Register<DateSelectedSetter>("DateSelectedSetter");
    registry.Register<Corvane::BarcodeGenerator>("Corvane.BarcodeGenerator");
    registry.Register<Corvane::BarcodeGenerator_Feyvarn12>("Corvane.BarcodeGenerator_Feyvarn12");
    registry.Register<Corvane::WindowsPrinter>("Corvane.WindowsPrinter");
}

}  // namespace services
