#pragma once
// The triple-digit results strip: columns of result cards rebuilt from every results reply (the
// whole triple, its last two digits, its last digit), each card a copy of the screen's template.

#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"

namespace Families::TripleDigit {

/// One card of the strip: its result label.
class HistoryBase : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "HistoryBase";
    /// `m_HistoryResult` (child path of the label, default "Result").
    void Read(const eng::Props& props);
    void SetResult(const std::string& value);

private:
    std::string m_resultPath = "Result";
};

class GameHistoryHandler : public eng::ScreenSingleton<GameHistoryHandler> {
public:
    static constexpr const char* kTypeName = "GameHistoryHandler";
    /// `logsInstanceSet`: the instance says so when it wakes.
    explicit GameHistoryHandler(bool logsInstanceSet = false) : m_logsInstanceSet(logsInstanceSet) {}
    /// `singleDigitParent`, `doubleDigitParent`, `tripleDigitParent` (column paths; a column
    /// without a path is not shown) and `historyPrefab` (the card template).
    void Read(const eng::Props& props);
    void Awake() override;

    /// Every card of the single, the double and the triple column is destroyed.
    void ClearAllData();
    /// One card showing `value` at the end of its column.
    void AddTripleDigitHistory(const std::string& value) { Add(tripleDigitParent, value); }
    void AddDoubleDigitHistory(const std::string& value) { Add(doubleDigitParent, value); }
    void AddSingleDigitHistory(const std::string& value) { Add(singleDigitParent, value); }

    eng::Handle<eng::SceneObject> singleDigitParent, doubleDigitParent, tripleDigitParent, historyPrefab;
    float spacing = 8;  ///< gap between the cards of a column, laid out from its left edge

protected:
    void OnDuplicate(GameHistoryHandler& survivor) override;

private:
    void Add(const eng::Handle<eng::SceneObject>& column, const std::string& value);
    bool m_logsInstanceSet;
    std::map<const eng::SceneObject*, int> m_counts;
    std::string m_single, m_double, m_triple, m_prefab;
};

}  // namespace Families::TripleDigit
