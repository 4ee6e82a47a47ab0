#pragma once
// A singleton that survives screen changes once per game: Brisola's and Pellisk's balance mirrors
// are different objects, but a game's screen opened again finds its own game's survivor. The key
// is the most derived type, so one common class serves every game without a template per game.
// The duplicate hands its screen's objects to the survivor (OnDuplicate) before it destroys itself.

#include <map>
#include <typeindex>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace Common {

class PerGameSurvivor : public eng::Behaviour {
public:
    ~PerGameSurvivor() override;

protected:
    PerGameSurvivor() = default;
    /// Called on the duplicate with its game's survivor, before the duplicate's object goes.
    virtual void OnDuplicate(PerGameSurvivor& survivor) = 0;
    /// The survivor of the game whose screen woke or handed over last (the one in use).
    static PerGameSurvivor* CurrentOf(const std::type_info& family);
    /// The family this class belongs to (PlayerData, SoundManager): "in use" is kept per family.
    virtual const std::type_info& Family() const = 0;

private:
    bool BeforeAwake() final;
    static std::map<std::type_index, eng::Handle<PerGameSurvivor>>& Instances();
    static std::map<std::type_index, eng::Handle<PerGameSurvivor>>& InUse();
};

}  // namespace Common
