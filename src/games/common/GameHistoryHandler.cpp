/*
 * Turns a last-results reply into a row of cards under one parent object. A refill in ShowResults
 * checks the reply, empties the row, then sends each entry that has a draw number through NewCard,
 * which copies a template and places it, and on to the card's virtual SetCard, which writes the
 * texts and the booster picture. The running x offset and the list of card handles belong to one
 * refill, so ClearAllData must reset both before the first new card is placed.
 */
#include "games/common/GameHistoryHandler.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "games/common/UIManager.h"

namespace Common {

namespace {

const Binding<HistoryBase> kCardBindings[] = {
    COMMON_BINDING(HistoryBase, m_BaseImage),
    COMMON_BINDING(HistoryBase, m_TimeText),
    COMMON_BINDING(HistoryBase, m_Result),
    COMMON_BINDING(HistoryBase, m_BoosterImage),
};

const Binding<GameHistoryHandler> kStripBindings[] = {
    COMMON_BINDING(GameHistoryHandler, m_HistoryBaseParent),
};

// Fallback for a handle its configured path left empty; one that already resolves is kept. The
// lookup may find nothing, which is why SetCard tests its handles before use.
template <class T>
void BindDefault(const eng::SceneObject& card, eng::Handle<T>& handle, const char* name)
{
    if (!handle.Get()) handle = eng::Handle<T>(card.TryFind<T>(name));
}

}  // namespace

// --- a card -------------------------------------------------------------------------------------

void HistoryBase::Read(const eng::Props& props) { m_paths.Read<HistoryBase>(props, kCardBindings); }

// The configured paths must bind first: the name lookups fill only what is still empty.
void HistoryBase::Awake()
{
    m_paths.Bind<HistoryBase>(*this, kCardBindings);
    BindDefault(Object(), m_BaseImage, "");
    BindDefault(Object(), m_TimeText, "Time");
    BindDefault(Object(), m_Result, "Result");
    BindDefault(Object(), m_BoosterImage, "Booster");
}

void HistoryBase::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                          const std::optional<std::string>& picture)
{
    if (eng::Label* result = m_Result.Get()) result->text = drawNo;
    if (eng::Label* time = m_TimeText.Get()) time->text = timeText;
    eng::Image* badge = m_BoosterImage.Get();
    if (!badge) return;
    const bool shown = booster > 1 && picture.has_value();
    if (shown) badge->sprite = *picture;
    // Set in both cases, so a badge that is visible in the template is hidden for a booster of 1.
    badge->Object().SetActive(shown);
}

// --- the strip ----------------------------------------------------------------------------------

void GameHistoryHandler::Read(const eng::Props& props)
{
    m_paths.Read<GameHistoryHandler>(props, kStripBindings);
    boosterSprites = props.Get<std::vector<std::string>>("boosterSprites", {});
    spacing = props.Get<float>("spacing", spacing);
}

void GameHistoryHandler::Awake() { m_paths.Bind<GameHistoryHandler>(*this, kStripBindings); }

void GameHistoryHandler::ClearAllData()
{
    if (eng::SceneObject* parent = m_HistoryBaseParent.Get()) {
        for (eng::SceneObject* card : parent->Children()) Eng().Destroy(*card);
    }
    // Dropped at once, so Cards() no longer lists the old row while its objects wait for
    // destruction.
    m_cards.clear();
    m_nextX = 0;
}

std::optional<std::string> GameHistoryHandler::CardPicture(int booster) const
{
    if (booster < 2) return std::nullopt;
    // Booster 2 gives index 0; with three sprites, booster 5 gives index 3 and gets no picture.
    // Values below 2 have returned already, so the subtraction can't wrap around.
    const auto index = static_cast<std::size_t>(booster - 2);
    if (index >= boosterSprites.size() || boosterSprites[index].empty()) return std::nullopt;
    return boosterSprites[index];
}

std::string GameHistoryHandler::TimeText(const std::string& timeOpen, const std::string& timeClose)
{
    // "10:01" and "AM" read "10:01 AM": the two texts joined bare ran into each other on the card.
    if (timeOpen.empty() || timeClose.empty()) return timeOpen + timeClose;
    return timeOpen + " " + timeClose;
}

eng::SceneObject* GameHistoryHandler::NewCard(const eng::SceneObject* templ)
{
    eng::SceneObject* parent = m_HistoryBaseParent.Get();
    if (!templ || !parent) return nullptr;
    eng::SceneObject& card = Eng().Instantiate(*templ, parent);
    card.SetActive(true);
    // Side by side from the left edge: the cards of this refill only (the cleared ones are still
    // children until the end of the frame).
    eng::RectTransform& rect = card.Rect();
    // With both anchors and the pivot on the parent's left middle, x is the card's left edge and
    // sizeDelta its real size, which the step below relies on.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0F, 0.5F};
    if (cellSize) rect.sizeDelta = *cellSize;
    rect.anchoredPosition = {m_nextX, 0.0F};
    // Cards 80 wide with a spacing of 12 stand at 0, 92 and 184.
    m_nextX += rect.sizeDelta.x + spacing;
    // A template without a HistoryBase still takes its place in the row but is missing from
    // Cards().
    if (auto* base = card.GetComponent<HistoryBase>()) m_cards.emplace_back(base);
    return &card;
}

void GameHistoryHandler::AddHistoryItem(const std::string& drawNo, const std::string& timeOpen,
                                        const std::string& timeClose, int booster)
{
    // Without a controller or template NewCard returns null, and the entry is skipped without
    // leaving a gap.
    const UIManager* ui = UIManager::Instance();
    eng::SceneObject* card = NewCard(ui ? ui->historyPrefab.Get() : nullptr);
    if (HistoryBase* base = card ? card->GetComponent<HistoryBase>() : nullptr)
        base->SetCard(drawNo, TimeText(timeOpen, timeClose), booster, CardPicture(booster));
}

bool GameHistoryHandler::ShowResults(const DrawResultResponse& reply)
{
    if (!reply.success || reply.data.empty()) return false;
    ClearAllData();
    const DrawResult& newest = reply.data.front();
    const UIManager* ui = UIManager::Instance();
    eng::SceneObject* special = ui ? ui->m_SpecialHistoryPrefab.Get() : nullptr;
    // When the template exists but the newest entry has no draw number, that entry is shown
    // nowhere, because the loop below still starts at 1.
    if (!newest.drawno.empty() && special) {
        eng::SceneObject* card = NewCard(special);
        if (auto* base = card ? card->GetComponent<HistoryBase_Special>() : nullptr)
            base->SetSpecialCard(newest.drawno, TimeText(newest.timeopen, newest.timeclose), newest.booster,
                                 CardPicture(newest.booster));
    }
    // A screen without a newest-card template shows the newest result like every other.
    for (std::size_t i = special ? 1 : 0; i < reply.data.size(); ++i) {
        const DrawResult& entry = reply.data[i];
        if (!entry.drawno.empty()) AddHistoryItem(entry.drawno, entry.timeopen, entry.timeclose, entry.booster);
    }
    return true;
}

std::vector<HistoryBase*> GameHistoryHandler::Cards() const
{
    std::vector<HistoryBase*> cards;
    for (const auto& handle : m_cards)
        if (HistoryBase* card = handle.Get()) cards.push_back(card);
    return cards;
}

}  // namespace Common
