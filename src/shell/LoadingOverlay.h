#pragma once
// The loading overlay the sign-in and lobby screens show while a request or a screen change runs.

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace shell {

/// Shows `overlay` for `duration` seconds of game time, then hides it if it still exists; ends at
/// once when it is unset. `overlay` is read again at the end, so it must outlive the routine (a
/// member of the behaviour that runs it).
eng::Routine ShowForDuration(const eng::Handle<eng::SceneObject>& overlay, double duration);

}  // namespace shell
