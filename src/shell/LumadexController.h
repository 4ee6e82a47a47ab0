#pragma once
// The remote switch: shows or hides one screen object by the integer key "remoteButtonState" of
// the hosted realtime database (0 shows it, any other value hides it). The target is hidden from
// the moment the screen starts until a report says 0; an unready database, a database error and
// a missing key all keep it hidden.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace platform {
struct RealtimeReport;
}

class LumadexController final : public eng::Behaviour {
public:
    static constexpr const char* kKey = "remoteButtonState";

    eng::Handle<eng::SceneObject> targetObject;
    /// True once the database client answered that it is available.
    bool lumadexReady = false;

    /// Screen data: "targetObject" (path).
    void Read(const eng::Props& props);
    void Start() override;

    /// Hides the target when it exists.
    void SafeDisable();
    void StartListening();
    void OnRemoteValueChanged(const platform::RealtimeReport& report);

private:
    std::string m_targetPath;
};
