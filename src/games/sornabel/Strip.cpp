/*
 * Fills the cards of the results strip with a drawn number, its fruit, a time and a booster badge.
 * Read loads the picture names into the strip. Each card's SetCard then calls the shared FillCard,
 * which asks the strip instance for the fruit of that number. The booster picture arrives already
 * chosen, as an optional, and the two card kinds treat it differently.
 */
#include "games/sornabel/Strip.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "platform/Json.h"

namespace Sornabel {

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    normalBoosterSprite = props.Get<std::string>("normalBoosterSprite", "");
    defaultSprite = props.Get<std::string>("defaultSprite", "");
    // Keys count from 1 and the array from 0, so `sprite1` fills entry 0 and `sprite12` entry 11.
    // A missing key leaves an empty name, which FillCard takes as no fruit to show.
    for (std::size_t n = 0; n < sprites.size(); ++n) sprites[n] = props.Get<std::string>("sprite" + std::to_string(n + 1), "");
}

std::optional<std::string> GameHistoryHandler::CardPicture(int booster) const
{
    // An unset plain picture gives nothing instead of an empty name, so an older card hides its
    // badge.
    if (booster == 1) return normalBoosterSprite.empty() ? std::nullopt : std::optional<std::string>(normalBoosterSprite);
    return Common::GameHistoryHandler::CardPicture(booster);
}

std::string GameHistoryHandler::GetMappedCardSprite(const std::string& drawno) const
{
    const auto n = platform::json::ParseInteger(drawno);
    if (n && *n >= 1 && *n <= 12) return sprites[static_cast<std::size_t>(*n - 1)];
    return defaultSprite;
}

template <class Card>
void FruitCard<Card>::Read(const eng::Props& props)
{
    Card::Read(props);
    m_iconPath = props.Get<std::string>("m_Icon", "");
}

template <class Card>
void FruitCard<Card>::Awake()
{
    Card::Awake();
    m_Icon = eng::Handle<eng::Image>(m_iconPath.empty() ? this->Object().template TryFind<eng::Image>("Icon")
                                                        : this->template Find<eng::Image>(m_iconPath));
}

template <class Card>
void FruitCard<Card>::FillCard(const std::string& drawNo, const std::string& timeText)
{
    if (eng::Label* number = this->m_Result.Get()) number->text = drawNo;
    if (eng::Image* icon = m_Icon.Get()) {
        const GameHistoryHandler* strip = GameHistoryHandler::Instance();
        const std::string fruit = strip ? strip->GetMappedCardSprite(drawNo) : std::string{};
        // Without a fruit the icon keeps its last sprite and is hidden; a later number with a
        // fruit sets the sprite and shows the icon again.
        if (!fruit.empty()) icon->sprite = fruit;
        icon->Object().SetActive(!fruit.empty());
    }
    if (eng::Label* time = this->m_TimeText.Get()) time->text = timeText;
}

// The member templates are defined in this source file, so both card kinds are instantiated here;
// without these lines other sources using them would fail to link.
template class FruitCard<Common::HistoryBase>;
template class FruitCard<Common::HistoryBase_Special>;

void HistoryBase::SetCard(const std::string& drawNo, const std::string& timeText, int, const std::optional<std::string>& picture)
{
    FillCard(drawNo, timeText);
    if (eng::Image* badge = m_BoosterImage.Get()) {
        if (picture) badge->sprite = *picture;
        badge->Object().SetActive(picture.has_value());
    }
}

void HistoryBase_Special::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                                  const std::optional<std::string>& picture)
{
    FillCard(drawNo, timeText);
    // The newest card keeps its template's picture and visibility unless the booster has its own.
    if (eng::Image* badge = m_BoosterImage.Get(); badge && booster >= 2 && picture) badge->sprite = *picture;
}

}  // namespace Sornabel
