#pragma once
// The results strip of a game screen: a row of cards with the last draws' results, the newest on
// a highlighted card first, the older ones after it in the server's order. GameHistoryHandler
// owns the row and rebuilds it wholesale from every accepted last-results reply; HistoryBase is
// one ordinary card and HistoryBase_Special the highlighted newest card. The card templates are
// the screen controller's (UIManager::historyPrefab, m_SpecialHistoryPrefab). One strip per game
// screen; each game's classes derive from these and change what their cards show by overriding
// the card's SetCard or the handler's CardPicture.

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Singleton.h"
#include "games/common/Bindings.h"
#include "games/common/Records.h"

namespace eng {
class Props;
}

namespace Common {

/// One result card. Its labels and pictures are found below the card by their property's path,
/// else by the names every screen uses ("Base", "Time", "Result", "Booster").
class HistoryBase : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "HistoryBase";

    void Read(const eng::Props& props);
    void Awake() override;
    /// `m_Result` shows `drawNo`, `m_TimeText` shows `timeText`; the booster picture is shown with
    /// `picture` when `booster` is above 1 and a picture is given, otherwise hidden.
    virtual void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                         const std::optional<std::string>& picture);

    eng::Handle<eng::Image> m_BaseImage, m_BoosterImage;
    eng::Handle<eng::Label> m_TimeText, m_Result;

private:
    BoundPaths m_paths;
};

/// The highlighted card of the newest result: the same fields, filled the same way.
class HistoryBase_Special : public HistoryBase {
public:
    static constexpr const char* kTypeName = "HistoryBase_Special";
    void SetSpecialCard(const std::string& drawNo, const std::string& timeText, int booster,
                        const std::optional<std::string>& picture)
    {
        SetCard(drawNo, timeText, booster, picture);
    }
};

class GameHistoryHandler : public eng::ScreenSingleton<GameHistoryHandler> {
public:
    static constexpr const char* kTypeName = "GameHistoryHandler";

    void Read(const eng::Props& props);
    void Awake() override;

    /// Removes every card of the strip (at the end of the frame).
    void ClearAllData();
    /// Appends an ordinary card for one older result.
    void AddHistoryItem(const std::string& drawNo, const std::string& timeOpen, const std::string& timeClose, int booster);
    /// The whole refill from a last-results reply: with `success` and at least one entry the strip
    /// is emptied, the newest entry goes on the highlighted card (an ordinary one where the screen
    /// has no `m_SpecialHistoryPrefab`) and every further entry on an ordinary card, in reply order; entries without a draw number leave no card. Any other reply
    /// leaves the strip as it is. Answers whether the strip was rebuilt.
    virtual bool ShowResults(const DrawResultResponse& reply);

    /// The booster picture of `booster`: entry booster - 2 of `boosterSprites` when booster is 2
    /// or more and that entry exists (and is not empty), otherwise none.
    virtual std::optional<std::string> CardPicture(int booster) const;
    /// A card's time text: open and close time with one space between them when both are given.
    static std::string TimeText(const std::string& timeOpen, const std::string& timeClose);

    /// The cards built since the last clear, newest first.
    std::vector<HistoryBase*> Cards() const;

    eng::Handle<eng::SceneObject> m_HistoryBaseParent;
    /// Entry k is the picture of booster value k + 2.
    std::vector<std::string> boosterSprites;
    /// Canvas units between two cards; the cards stand side by side from the parent's left edge.
    float spacing = 12;
    /// The size of every card; none: the card template's own.
    std::optional<eng::Vec2> cellSize;

protected:
    /// A copy of `templ` placed after the cards of this refill, active, or nullptr.
    eng::SceneObject* NewCard(const eng::SceneObject* templ);

private:
    BoundPaths m_paths;
    std::vector<eng::Handle<HistoryBase>> m_cards;
    float m_nextX = 0;
};

}  // namespace Common
