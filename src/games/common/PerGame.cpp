/*
 * Keeps one living object per concrete class and notes which one is in use per family, in two
 * function-local maps of handles. BeforeAwake either registers the first object and lets it
 * outlive its screen, or has a later one hand over to the survivor and destroys it. CurrentOf
 * reads the family map.
 */
#include "games/common/PerGame.h"

#include <typeinfo>

#include "engine/SceneObject.h"

namespace Common {

std::map<std::type_index, eng::Handle<PerGameSurvivor>>& PerGameSurvivor::Instances()
{
    static std::map<std::type_index, eng::Handle<PerGameSurvivor>> instances;
    return instances;
}

std::map<std::type_index, eng::Handle<PerGameSurvivor>>& PerGameSurvivor::InUse()
{
    static std::map<std::type_index, eng::Handle<PerGameSurvivor>> inUse;
    return inUse;
}

PerGameSurvivor::~PerGameSurvivor()
{
    // Handles expire with their target; forget expired entries so a new engine starts clean.
    std::erase_if(Instances(), [](const auto& entry) { return !entry.second || entry.second.Get() == nullptr; });
    std::erase_if(InUse(), [](const auto& entry) { return !entry.second || entry.second.Get() == nullptr; });
}

PerGameSurvivor* PerGameSurvivor::CurrentOf(const std::type_info& family)
{
    const auto it = InUse().find(std::type_index(family));
    return it == InUse().end() ? nullptr : it->second.Get();
}

bool PerGameSurvivor::BeforeAwake()
{
    // Inside the base constructor typeid(*this) would name PerGameSurvivor itself, so this key
    // cannot be taken there.
    auto& slot = Instances()[std::type_index(typeid(*this))];
    PerGameSurvivor* survivor = slot.Get();
    if (survivor && survivor != this) {
        // The handover comes before Destroy, while the duplicate can still look up its own
        // screen's objects.
        OnDuplicate(*survivor);
        InUse()[std::type_index(Family())] = eng::Handle<PerGameSurvivor>(survivor);
        Destroy(Object());
        return false;
    }
    slot = eng::Handle<PerGameSurvivor>(this);
    InUse()[std::type_index(Family())] = eng::Handle<PerGameSurvivor>(this);
    Object().DontDestroyOnLoad();
    return true;
}

}  // namespace Common
