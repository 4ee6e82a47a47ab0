/*
 * Fills the results strip from a reply of recent draws. ShowResults clears the old cards, puts the
 * first entry on the special card and the others on ordinary cells. For each card it reads the
 * draw number as a horse with HorseIdOf, looks up name and picture with GetHorseDetails, and
 * passes them to SetHorse. HorseHistory adds that name and picture to both kinds of card.
 */
#include "games/galdrin/Strip.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/UIManager.h"
#include "games/galdrin/Horses.h"
#include "platform/Json.h"

namespace Galdrin {

// More lenient than HorseOf, as it accepts integers outside 1 to 12. GetHorseDetails gives those,
// and the 0 returned here for unusable text, the name "Unknown".
int HorseIdOf(const std::string& drawno)
{
    const auto n = platform::json::ParseInteger(drawno);
    // The parsed value is wider than int, so the range is tested before the cast.
    if (!n || *n > std::numeric_limits<int>::max() || *n < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(*n);
}

template <class Card>
void HorseHistory<Card>::Read(const eng::Props& props)
{
    Card::Read(props);
    m_namePath = props.Get<std::string>("m_HorseName", "HorseName");
    m_imagePath = props.Get<std::string>("m_HorseImage", "HorseImage");
}

// Both children are optional: SetHorse skips a label or image that was not found.
template <class Card>
void HorseHistory<Card>::Awake()
{
    Card::Awake();
    m_HorseName = eng::Handle<eng::Label>(this->Object().template TryFind<eng::Label>(m_namePath));
    m_HorseImage = eng::Handle<eng::Image>(this->Object().template TryFind<eng::Image>(m_imagePath));
}

template <class Card>
void HorseHistory<Card>::SetHorse(const std::string& name, const std::optional<std::string>& picture, bool clearWithout)
{
    if (eng::Label* label = m_HorseName.Get()) label->text = name;
    eng::Image* image = m_HorseImage.Get();
    // The name is already written, so a card without an image still shows it.
    if (!image) return;
    if (picture) image->sprite = *picture;
    else if (clearWithout) image->sprite.clear();
    // An image without a picture would draw a plain rectangle.
    image->enabled = !image->sprite.empty();
}

// The template bodies live in this source file, so each card type used elsewhere has to be
// instantiated here.
template class HorseHistory<Common::HistoryBase>;
template class HorseHistory<Common::HistoryBase_Special>;

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    horsesSprites = props.Get<std::vector<std::string>>("horsesSprites", {});
    defaultBoosterSprite = props.Get<std::string>("defaultBoosterSprite", "");
}

std::pair<std::string, std::optional<std::string>> GameHistoryHandler::GetHorseDetails(int horseId) const
{
    std::optional<std::string> picture;
    // The list may be shorter than twelve: with 10 pictures, horse 11 has its name but no picture.
    if (horseId >= 1 && static_cast<std::size_t>(horseId) <= horsesSprites.size())
        picture = horsesSprites[static_cast<std::size_t>(horseId - 1)];
    return {HorseName(horseId), picture};
}

std::string GameHistoryHandler::NewestBadge(int booster) const
{
    return CardPicture(booster).value_or(defaultBoosterSprite);
}

bool GameHistoryHandler::ShowResults(const Common::DrawResultResponse& reply)
{
    // Leaving before ClearAllData keeps the current strip on a failed or empty reply.
    if (!reply.success || reply.data.empty()) return false;
    ClearAllData();
    const Common::UIManager* ui = Common::UIManager::Instance();
    const Common::DrawResult& newest = reply.data.front();
    // The highlighted card belongs to the first entry alone; if that has no draw number, the
    // second is not moved up.
    if (!newest.drawno.empty()) {
        eng::SceneObject* card = NewCard(ui ? ui->m_SpecialHistoryPrefab.Get() : nullptr);
        if (auto* special = card ? card->GetComponent<HistoryBase_Special>() : nullptr) {
            special->SetSpecialCard(newest.drawno, TimeText(newest.timeopen, newest.timeclose), newest.booster,
                                    NewestBadge(newest.booster));
            const auto [name, picture] = GetHorseDetails(HorseIdOf(newest.drawno));
            // An unknown horse empties the picture here, whereas the older cells below pass false
            // and keep the one they have.
            special->SetHorse(name, picture, true);
        }
    }
    for (std::size_t i = 1; i < reply.data.size(); ++i) {
        const Common::DrawResult& entry = reply.data[i];
        if (entry.drawno.empty()) continue;
        eng::SceneObject* card = NewCard(ui ? ui->historyPrefab.Get() : nullptr);
        if (auto* cell = card ? card->GetComponent<HistoryBase>() : nullptr) {
            cell->SetCard(entry.drawno, TimeText(entry.timeopen, entry.timeclose), entry.booster, CardPicture(entry.booster));
            const auto [name, picture] = GetHorseDetails(HorseIdOf(entry.drawno));
            cell->SetHorse(name, picture, false);
        }
    }
    return true;
}

}  // namespace Galdrin
