/*
 * Adapts the shared wheel game: its own result text and settle list, a chip highlight, and result
 * cards whose background depends on the drawn digit. The strip reads one picture per digit; when a
 * card is filled, it asks the strip instance for the picture matching its number and then lets the
 * common card do the rest. Both card classes go through one helper, so they follow the same digit
 * rule.
 */
#include "games/morvayne/Morvayne.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/RegisterGame.h"

namespace Morvayne {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::Pellisk::WheelProfile("Morvayne");
        p.winResult.number = "WIN NUMBER: {0}";
        // This assignment replaces the family's settle list as a whole, so a step left out here is
        // not inherited from WheelProfile.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync,          Common::SettleStep::NextDrawTime, Common::SettleStep::LastResults,
                    Common::SettleStep::WinLabels};
        return p;
    }();
    return profile;
}

// The helper gets the last selected button together with the new one.
void BetManager::SetBetGlow(eng::SceneObject& button) { Families::Pellisk::GrowChip(lastSelectedButton, button); }

namespace {

/// The card's base picture becomes the background of its digit; any other text keeps the template's.
void DigitBackgroundOn(Common::HistoryBase& card, const std::string& drawNo)
{
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    eng::Image* base = card.m_BaseImage.Get();
    // Without a strip or a base image the card is left as it is.
    if (!strip || !base) return;
    if (const auto picture = strip->DigitBackground(drawNo)) base->sprite = *picture;
}

}  // namespace

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    // The keys run from "m_Result0" upwards; a missing one gives empty text, which DigitBackground
    // treats as no picture.
    for (std::size_t d = 0; d < m_Result.size(); ++d) m_Result[d] = props.Get<std::string>("m_Result" + std::to_string(d), "");
}

std::optional<std::string> GameHistoryHandler::DigitBackground(const std::string& drawNo) const
{
    // Only a single character from 0 to 9 passes: "7" leads to entry 7, while "12" and empty text
    // give nothing. The size test comes first so that drawNo[0] is a real character, and m_Result
    // needs an entry for each of the ten digits.
    if (drawNo.size() != 1 || drawNo[0] < '0' || drawNo[0] > '9') return std::nullopt;
    const std::string& picture = m_Result[static_cast<std::size_t>(drawNo[0] - '0')];
    if (picture.empty()) return std::nullopt;
    return picture;
}

void HistoryBase::SetBaaseImage(const std::string& drawNo) { DigitBackgroundOn(*this, drawNo); }

void HistoryBase::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                          const std::optional<std::string>& picture)
{
    // The background is set first, so whatever the common card does to the same image has the last
    // word.
    SetBaaseImage(drawNo);
    Common::HistoryBase::SetCard(drawNo, timeText, booster, picture);
}

void HistoryBase_Special::SetBaaseImage(const std::string& drawNo) { DigitBackgroundOn(*this, drawNo); }

void HistoryBase_Special::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                                  const std::optional<std::string>& picture)
{
    SetBaaseImage(drawNo);
    Common::HistoryBase::SetCard(drawNo, timeText, booster, picture);
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 Roulette, InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Morvayne,
                                 GameHistoryHandler, HistoryBase, HistoryBase_Special>(
        registry, Profile().name);
}

}  // namespace Morvayne
