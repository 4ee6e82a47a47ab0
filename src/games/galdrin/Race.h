#pragma once
// The horse race: at zero the race view shows twelve horses at the start, the gates open and
// they run to the line; the clip the draw's win result named ("H" + the horse) ends with that
// horse first past the post. The horses' legs gallop on their own looping frame clips. The
// at-stand sound comes 0.7 s into the race, the run sound at 7 s; the settle follows the clip's end.

#include <optional>
#include <string>
#include <vector>

#include "engine/ClipPlayer.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Outcome.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Galdrin {

class GaldrinTorveskAnimController final : public Common::Typed<GaldrinTorveskAnimController, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "GaldrinTorveskAnimController";
    static constexpr double kAtStandDelay = 0.7;  ///< seconds from the race's start to the at-stand sound
    static constexpr double kRunDelay = 7.0;      ///< seconds from the race's start to the run sound and the gallop

    /// `raceView` (the view shown during a race), `torveskAnimation` (the object whose parts the
    /// race clips move), `clips` (the clip file under the assets folder), `horses` (paths of the
    /// twelve horses' bodies, horse 1 first), `gallopFrames`, `standFrames`, `gallopFps`, and the
    /// winner labels `winnerNumber`, `winnerName`.
    void Read(const eng::Props& props);
    void Awake() override;

    /// The clip to play at the next zero ("H1" … "H12"), staged from the win result.
    std::string targetAnimation = "0";
    /// The win result is known: its race clip is the one the next zero plays.
    void Stage(const Common::DrawState& draw) override;

    eng::Handle<eng::SceneObject> raceView;
    eng::Handle<eng::ClipPlayer> torveskAnimation;
    std::vector<eng::Handle<eng::ClipPlayer>> gallops;  ///< one per horse body
    eng::Handle<eng::Label> winnerNumber, winnerName;

protected:
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;
    /// A draw without a result of its own runs no race: the last draw's winner is never shown

private:
    void PlayAtStand();
    void PlayRunSound();
    /// Every horse at rest (their stand frames) or galloping, each a little out of step.
    void SetGallop(bool running);

    std::string m_viewPath, m_playerPath, m_clipFile, m_numberPath, m_namePath;
    std::vector<std::string> m_horsePaths;
    std::vector<std::string> m_gallopFrames, m_standFrames;
    double m_gallopFps = 12;
    bool m_clipDone = false;
};

}  // namespace Galdrin
