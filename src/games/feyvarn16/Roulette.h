#pragma once
// The two-ring wheel of the card screen (a Common::Reveal): the stops the win result sets, the
// pose of the newest past result, and the rank and suit pictures of the revealed card.

#include <optional>
#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Feyvarn16 {

class Roulette final : public Common::Typed<Roulette, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "Roulette";

    /// `m_CardName`, `m_CardType` (paths of the revealed card's pictures).
    void Read(const eng::Props& props);
    void Awake() override;

    /// The rings on a past result, once per screen.
    void SetWheelAngle(const std::string& rank, const std::string& suit);
    void Pose(const Common::DrawOutcome& outcome) override;

    std::string OutterStop, InnerStop, m_BoosterValue;
    eng::Handle<eng::Image> m_CardName, m_CardType;
    bool isWheelAngleSet = false;

protected:
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;
    std::optional<Common::DrawOutcome> WithoutResult(const std::optional<Common::DrawOutcome>&) const override { return std::nullopt; }

private:
    std::string m_cardNamePath, m_cardTypePath;
};

}  // namespace Feyvarn16
