#pragma once
// The lottery's reveal: one image cycles through the twelve item pictures for a number of full
// rounds, then runs once more from the first picture to the drawn one, the last three pictures
// held longer, and stops there; the booster ("2x") shows when it stops. Until the first reveal
// the image rests on the newest result of the results grid.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Outcome.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Tindravel {

/// The pictures a reveal shows and how long each is held: `rounds` full cycles of `pictures`
/// pictures at `step` seconds, then pictures 0 … `target` with the last three of them held 1.5,
/// 2 and 2.5 steps (when `target` is 3 or more).
std::vector<std::pair<int, double>> CycleSchedule(int pictures, int target, double step, int rounds);
/// The booster label's text: the value and "x" above 1, else empty.
std::string BoosterText(double booster);

class WinAnimation final : public Common::Typed<WinAnimation, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "WinAnimation";

    /// `sprites` (item pictures, item 1 first), `targetImage`, `m_BossterText`, `unknownSprite`
    /// (shown when a draw has no result of its own), `changeSpeed`, `fullRounds`, `targetNumber`.
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The resting picture of item `resultIndex` (1 … n).
    void SetInitialResult(int resultIndex);
    /// The picture index the next reveal stops on (item − 1); an index outside the pictures is
    /// refused and the target stays.
    void SetTargetNumber(int newTarget);
    void Pose(const Common::DrawOutcome& outcome) override;

    std::vector<std::string> sprites;
    std::string unknownSprite;
    eng::Handle<eng::Image> targetImage;
    eng::Handle<eng::Label> m_BossterText;
    double m_BossterValue = 0;
    int targetNumber = 5;
    double changeSpeed = 0.1;
    int fullRounds = 4;
    int currentSpriteIndex = 0;
    bool isAnimating = false;

protected:
    /// The booster, read as a number from its text, is the reveal's; another text is logged and
    /// the reveal keeps its booster.
    void Stage(const Common::DrawState& draw) override;
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;
    /// A draw without a result of its own stops on the unknown picture: the last draw's item is

private:
    void Show(int index);

    std::string m_imagePath, m_boosterPath;
};

}  // namespace Tindravel
