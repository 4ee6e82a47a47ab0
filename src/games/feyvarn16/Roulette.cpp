#include "games/feyvarn16/Roulette.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace Feyvarn16 {

void Roulette::Read(const eng::Props& props)
{
    m_cardNamePath = props.Get<std::string>("m_CardName", "");
    m_cardTypePath = props.Get<std::string>("m_CardType", "");
}

void Roulette::Awake()
{
    if (!m_cardNamePath.empty()) m_CardName = eng::Handle<eng::Image>(Find<eng::Image>(m_cardNamePath));
    if (!m_cardTypePath.empty()) m_CardType = eng::Handle<eng::Image>(Find<eng::Image>(m_cardTypePath));
}

void Roulette::SetWheelAngle(const std::string& rank, const std::string& suit)
{
    if (isWheelAngleSet) return;
    isWheelAngleSet = true;
    Log::Info("Wheel angles set - Outer: {}, Inner: {}", rank, suit);
}

void Roulette::Pose(const Common::DrawOutcome& outcome)
{
    if (outcome.parts.size() == 2) SetWheelAngle(outcome.parts[0], outcome.parts[1]);
}

eng::Routine Roulette::Play(std::optional<Common::DrawOutcome>)
{
    OutterStop.clear();
    InnerStop.clear();
    co_return;
}

}  // namespace Feyvarn16
