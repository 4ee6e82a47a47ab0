#pragma once
// The build kind, fixed per build, read by the lobby and the games. Created by the first screen
// and kept across screens; a later copy destroys itself.

#include "engine/Singleton.h"

class DeviceCheck final : public eng::Surviving<DeviceCheck> {
public:
    /// True in the mobile build; set once when the instance wakes and never changed.
    bool isMobile = false;

    void Awake() override;
};
