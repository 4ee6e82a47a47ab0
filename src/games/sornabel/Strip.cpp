#include "games/sornabel/Strip.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "platform/Json.h"

namespace Sornabel {

namespace {

/// The number as sent, its fruit (hidden without one) and the time text.
void FillCard(Common::HistoryBase& card, eng::Image* icon, const std::string& drawNo, const std::string& timeText)
{
    if (eng::Label* number = card.m_Result.Get()) number->text = drawNo;
    if (icon) {
        const GameHistoryHandler* strip = GameHistoryHandler::Instance();
        const std::string fruit = strip ? strip->GetMappedCardSprite(drawNo) : std::string{};
        if (!fruit.empty()) icon->sprite = fruit;
        icon->Object().SetActive(!fruit.empty());
    }
    if (eng::Label* time = card.m_TimeText.Get()) time->text = timeText;
}

eng::Image* FindIcon(const eng::Behaviour& card, const std::string& path)
{
    if (!path.empty()) return card.Find<eng::Image>(path);
    return card.Object().TryFind<eng::Image>("Icon");
}

}  // namespace

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    normalBoosterSprite = props.Get<std::string>("normalBoosterSprite", "");
    defaultSprite = props.Get<std::string>("defaultSprite", "");
    for (std::size_t n = 0; n < sprites.size(); ++n) sprites[n] = props.Get<std::string>("sprite" + std::to_string(n + 1), "");
}

std::optional<std::string> GameHistoryHandler::CardPicture(int booster) const
{
    if (booster == 1) return normalBoosterSprite.empty() ? std::nullopt : std::optional<std::string>(normalBoosterSprite);
    return Common::GameHistoryHandler::CardPicture(booster);
}

std::string GameHistoryHandler::GetMappedCardSprite(const std::string& drawno) const
{
    const auto n = platform::json::ParseInteger(drawno);
    if (n && *n >= 1 && *n <= 12) return sprites[static_cast<std::size_t>(*n - 1)];
    return defaultSprite;
}

void HistoryBase::Read(const eng::Props& props)
{
    Common::HistoryBase::Read(props);
    m_iconPath = props.Get<std::string>("m_Icon", "");
}

void HistoryBase::Awake()
{
    Common::HistoryBase::Awake();
    m_Icon = eng::Handle<eng::Image>(FindIcon(*this, m_iconPath));
}

void HistoryBase::SetCard(const std::string& drawNo, const std::string& timeText, int, const std::optional<std::string>& picture)
{
    FillCard(*this, m_Icon.Get(), drawNo, timeText);
    if (eng::Image* badge = m_BoosterImage.Get()) {
        if (picture) badge->sprite = *picture;
        badge->Object().SetActive(picture.has_value());
    }
}

void HistoryBase_Special::Read(const eng::Props& props)
{
    Common::HistoryBase_Special::Read(props);
    m_iconPath = props.Get<std::string>("m_Icon", "");
}

void HistoryBase_Special::Awake()
{
    Common::HistoryBase_Special::Awake();
    m_Icon = eng::Handle<eng::Image>(FindIcon(*this, m_iconPath));
}

void HistoryBase_Special::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                                  const std::optional<std::string>& picture)
{
    FillCard(*this, m_Icon.Get(), drawNo, timeText);
    // The newest card keeps its template's picture and visibility unless the booster has its own.
    if (eng::Image* badge = m_BoosterImage.Get(); badge && booster >= 2 && picture) badge->sprite = *picture;
}

}  // namespace Sornabel
