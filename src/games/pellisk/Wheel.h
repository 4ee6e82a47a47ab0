#pragma once
// The Pellisk wheel: a picture of parts (disc, streaks, pointer, booster badges) played by named
// clips, one per digit and booster, and a rest pose "D" + digit per digit. The screen's reveal: at
// zero it plays the clip the draw's win result named, and the settle follows when the clip ends.

#include <optional>
#include <string>

#include "engine/ClipPlayer.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Outcome.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Pellisk {

class TorveskWheelController : public Common::Typed<TorveskWheelController, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "TorveskWheelController";
    /// The wheel sound starts this long after the clip.
    static constexpr double kWheelSoundDelay = 0.5;

    /// `torveskAnimation`: path of the wheel picture whose parts the clips move; `clips`: the clip
    /// file under the assets folder.
    void Read(const eng::Props& props);
    void Awake() override;

    /// Poses the wheel on the newest known result (once per screen, from the first results reply).
    void Pose(const Common::DrawOutcome& outcome) override;
    /// Plays the rest pose "D" + digit; nothing ends with it.
    void SetInitialAnim(const std::string& digit);

protected:
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;
    /// A draw without a usable result shows nothing: the wheel stays where it stands and never

private:
    /// The wheel sound, started by name after kWheelSoundDelay.
    void Test();

    std::string m_wheelPath;
    std::string m_clipFile;
    eng::Handle<eng::ClipPlayer> torveskAnimation;
    bool m_clipDone = false;
};

}  // namespace Pellisk
