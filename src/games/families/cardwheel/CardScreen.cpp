/*
 * Turns a card's rank and suit letters into picture names and decides whether a settle step may
 * run. Read takes the eight pictures into single fields, Awake files them by letter in two maps,
 * and the getters look them up there, so they answer empty until Awake has run. Settle asks the
 * Roulette instance before it passes a step on.
 */
#include "games/families/cardwheel/CardScreen.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/families/cardwheel/CardWheel.h"

namespace Families::CardWheel {

namespace {

std::string PictureIn(const std::map<std::string, std::string, std::less<>>& table, const std::string& key)
{
    const auto it = table.find(key);
    return it == table.end() ? std::string{} : it->second;
}

}  // namespace

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    for (auto [key, field] : {std::pair{"type_S", &type_S}, {"type_H", &type_H}, {"type_D", &type_D},
                              {"type_C", &type_C}, {"name_A", &name_A}, {"name_J", &name_J},
                              {"name_Q", &name_Q}, {"name_K", &name_K}})
        *field = props.Get<std::string>(key, "");
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    cardTypeSprites = {{"S", type_S}, {"H", type_H}, {"D", type_D}, {"C", type_C}};
    cardNameSprites = {{"A", name_A}, {"J", name_J}, {"Q", name_Q}, {"K", name_K}};
}

std::string UIManager::GetCardNameSprite(const std::string& rank) const
{
    return PictureIn(cardNameSprites, rank);
}

std::string UIManager::GetCardTypeSprite(const std::string& suit) const
{
    return PictureIn(cardTypeSprites, suit);
}

void UIManager::Settle(Common::SettleStep step)
{
    using Common::SettleStep;
    // Just these three steps can be held back. Other steps, and these three too when the screen
    // has no Roulette, go to the common Settle, so a draw without a card still gets the rest of
    // its settle.
    const bool resync = step == SettleStep::Resync || step == SettleStep::LastResults || step == SettleStep::NextDrawTime;
    if (const Roulette* wheel = Roulette::Instance(); resync && wheel && !wheel->Rings().resyncWithoutCard && !wheel->Landed())
        return;
    Common::UIManager::Settle(step);
}

}  // namespace Families::CardWheel
