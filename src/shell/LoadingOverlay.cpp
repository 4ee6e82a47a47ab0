/*
 * Switches an overlay on, waits, and switches it off, reading the handle again because the object
 * may vanish meanwhile.
 */
#include "shell/LoadingOverlay.h"

namespace shell {

eng::Routine ShowForDuration(const eng::Handle<eng::SceneObject>& overlay, double duration)
{
    if (!overlay)
        co_return;
    overlay->SetActive(true);
    co_await eng::WaitSeconds(duration);
    if (auto* shown = overlay.Get())
        shown->SetActive(false);
}

}  // namespace shell
