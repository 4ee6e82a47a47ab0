/*
 * Fills the cards of a results strip with a draw's digit and a booster picture. Both card classes
 * only choose the picture, taking the plain one from the strip's instance, and leave the writing
 * to one shared helper, which skips a label or image that is absent.
 */
#include "games/families/pellisk/WheelStrip.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"

namespace Families::Pellisk {

namespace {

/// The card's digit, and its booster picture (none: left as it is), shown in every case.
void Fill(Common::HistoryBase& card, const std::string& drawNo, const std::optional<std::string>& sprite)
{
    if (eng::Label* result = card.m_Result.Get()) result->text = drawNo;
    eng::Image* badge = card.m_BoosterImage.Get();
    if (!badge) return;
    if (sprite) badge->sprite = *sprite;
    badge->Object().SetActive(true);
}

}  // namespace

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    m_NormalBooster = props.Get<std::string>("m_NormalBooster", "");
}

void HistoryBase::SetCard(const std::string& drawNo, const std::string&, int booster, const std::optional<std::string>& picture)
{
    std::optional<std::string> sprite;
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    // No choice at all leaves the template's picture, as for a booster below 2; testing that first
    // also keeps the cast from wrapping. With three `boosterSprites`, booster 5 gives index 3,
    // past the end, so the plain picture is used.
    if (booster >= 2 && picture)
        sprite = picture;
    else if (booster >= 2 && strip && static_cast<std::size_t>(booster - 2) >= strip->boosterSprites.size())
        sprite = strip->m_NormalBooster;
    Fill(*this, drawNo, sprite);
}

void HistoryBase_Special::SetCard(const std::string& drawNo, const std::string&, int booster,
                                  const std::optional<std::string>& picture)
{
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    std::optional<std::string> sprite = booster >= 2 && picture ? picture : std::nullopt;
    if (!sprite && strip) sprite = strip->m_NormalBooster;
    Fill(*this, drawNo, sprite);
}

}  // namespace Families::Pellisk
