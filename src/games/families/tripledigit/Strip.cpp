/*
 * Turns result strings into cards under up to three parent objects. Read keeps only paths; Awake
 * resolves them to handles, so adding or clearing does nothing before it has run. Add places each
 * new card by a running count per column, and ClearAllData resets those counts together with the
 * cards, so a rebuild clears first and then adds in display order.
 */
#include "games/families/tripledigit/Strip.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace Families::TripleDigit {

void HistoryBase::Read(const eng::Props& props) { m_resultPath = props.Get<std::string>("m_HistoryResult", m_resultPath); }

void HistoryBase::SetResult(const std::string& value)
{
    // The card's own label is the fallback, so a template that is itself a bare label works
    // without a child at the path.
    if (auto* label = Object().TryFind<eng::Label>(m_resultPath)) label->text = value;
    else if (auto* own = GetComponent<eng::Label>()) own->text = value;
}

void GameHistoryHandler::Read(const eng::Props& props)
{
    m_single = props.Get<std::string>("singleDigitParent", "");
    m_double = props.Get<std::string>("doubleDigitParent", "");
    m_triple = props.Get<std::string>("tripleDigitParent", "");
    m_prefab = props.Get<std::string>("historyPrefab", "");
    spacing = props.Get<float>("spacing", spacing);
}

void GameHistoryHandler::OnDuplicate(GameHistoryHandler&)
{
    Log::Warning("GameHistoryHandler: Duplicate instance detected. Destroying this one.");
}

void GameHistoryHandler::Awake()
{
    if (m_logsInstanceSet) Log::Info("GameHistoryHandler: Instance set.");
    auto find = [this](const std::string& path) {
        // An empty path leaves a null handle, which Add and ClearAllData skip.
        return eng::Handle<eng::SceneObject>(path.empty() ? nullptr : Find<eng::SceneObject>(path));
    };
    singleDigitParent = find(m_single);
    doubleDigitParent = find(m_double);
    tripleDigitParent = find(m_triple);
    historyPrefab = find(m_prefab);
}

void GameHistoryHandler::ClearAllData()
{
    for (const auto* column : {&singleDigitParent, &doubleDigitParent, &tripleDigitParent}) {
        eng::SceneObject* parent = column->Get();
        if (!parent) continue;
        // Every child of the column goes, whether or not Add made it.
        for (eng::SceneObject* card : parent->Children()) Destroy(*card);
    }
    m_counts.clear();
}

void GameHistoryHandler::Add(const eng::Handle<eng::SceneObject>& column, const std::string& value)
{
    eng::SceneObject* parent = column.Get();
    const eng::SceneObject* templ = historyPrefab.Get();
    if (!parent || !templ) return;
    eng::SceneObject& card = Eng().Instantiate(*templ, parent);
    card.SetActive(true);
    int& count = m_counts[parent];
    // Cards run left to right: with a width of 40 and spacing 8 they sit at x 0, 48 and 96.
    card.Rect().anchoredPosition = {static_cast<float>(count) * (card.Rect().sizeDelta.x + spacing), 0.0F};
    ++count;
    if (auto* history = card.GetComponent<HistoryBase>()) history->SetResult(value);
}

}  // namespace Families::TripleDigit
