#include "services/RegisterAll.h"

#include "engine/Registry.h"
#include "services/ClaimInput.h"
#include "services/DateSelected.h"
#include "services/DateSelectedSetter.h"
#include "services/MenuInfoPanel.h"

namespace services {

void RegisterAll(eng::Registry& registry)
{
    registry.Register<Corvane::MenuInfoPanel>("Corvane.MenuInfoPanel");
    registry.Register<Corvane::ClaimInput>("Corvane.ClaimInput");
    registry.Register<DateSelected>("DateSelected");
    registry.Register<DateSelectedSetter>("DateSelectedSetter");
}

}  // namespace services
