#include "services/RegisterAll.h"

#include "engine/Registry.h"
#include "services/ClaimInput.h"
#include "services/MenuInfoPanel.h"

namespace services {

void RegisterAll(eng::Registry& registry)
{
    registry.Register<Corvane::MenuInfoPanel>("Corvane.MenuInfoPanel");
    registry.Register<Corvane::ClaimInput>("Corvane.ClaimInput");
}

}  // namespace services
