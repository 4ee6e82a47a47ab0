#pragma once
// The race screen's results strip: the newest draw on a highlighted card and the older ones on
// small cells, each with the drawn horse's number, name and picture, its time and, for a boosted
// draw, its badge. The newest card shows the default badge where its booster has no picture.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Galdrin {

/// A results card of either kind with the horse's name (`m_HorseName`, default child "HorseName")
/// and picture (`m_HorseImage`, default child "HorseImage") beside the common number, time and badge.
template <class Card>
class HorseHistory : public Card {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    /// The name, and the picture when one is given; without one the picture stays as it is, or
    /// is emptied when `clearWithout`.
    void SetHorse(const std::string& name, const std::optional<std::string>& picture, bool clearWithout);

    eng::Handle<eng::Label> m_HorseName;
    eng::Handle<eng::Image> m_HorseImage;

private:
    std::string m_namePath, m_imagePath;
};

class HistoryBase final : public HorseHistory<Common::HistoryBase> {};
class HistoryBase_Special final : public HorseHistory<Common::HistoryBase_Special> {};

class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    /// The common keys, `horsesSprites` (horse n is entry n - 1) and `defaultBoosterSprite`.
    void Read(const eng::Props& props);

    /// The name of horse `horseId` and its picture (none outside the picture list).
    std::pair<std::string, std::optional<std::string>> GetHorseDetails(int horseId) const;
    /// The badge of the newest card and the header: booster b's picture, else the default one.
    std::string NewestBadge(int booster) const;
    /// The newest result on the highlighted card (the default badge where the booster has none),
    /// every older one on a cell (a badge only for a booster with a picture), each with the common
    /// card's time text; entries without a draw number leave no card.
    bool ShowResults(const Common::DrawResultResponse& reply) override;

    std::vector<std::string> horsesSprites;
    std::string defaultBoosterSprite;
};

/// A draw number read as a horse: its integer value, 0 when it is not an integer.
int HorseIdOf(const std::string& drawno);

}  // namespace Galdrin
