#include "games/feyvarn16/UIManager.h"

#include "engine/Registry.h"
#include "games/feyvarn16/Feyvarn16.h"

namespace Feyvarn16 {

UIManager::UIManager() : Typed(Feyvarn16::Profile()) {}

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    for (const char* rank : {"A", "J", "Q", "K"}) cardNameSprites[rank] = props.Get<std::string>(std::string("name_") + rank, "");
    for (const char* suit : {"S", "H", "D", "C"}) cardTypeSprites[suit] = props.Get<std::string>(std::string("type_") + suit, "");
}

std::string UIManager::GetCardNameSprite(const std::string& rank) const
{
    const auto it = cardNameSprites.find(rank);
    return it == cardNameSprites.end() ? std::string{} : it->second;
}

std::string UIManager::GetCardTypeSprite(const std::string& suit) const
{
    const auto it = cardTypeSprites.find(suit);
    return it == cardTypeSprites.end() ? std::string{} : it->second;
}

}  // namespace Feyvarn16
