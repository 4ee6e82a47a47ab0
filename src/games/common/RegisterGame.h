#pragma once
// One call registers a game's classes as "<Game>.<Class>"; each class names itself with
// kTypeName (inherited from its common class, or its own for a game's own class).

#include <string>
#include <string_view>

#include "engine/Registry.h"

namespace Common {

template <class... Classes>
void RegisterGameClasses(eng::Registry& registry, std::string_view game)
{
    (registry.Register<Classes>(std::string(game) + "." + Classes::kTypeName), ...);
}

}  // namespace Common
