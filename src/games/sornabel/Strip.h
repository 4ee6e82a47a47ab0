#pragma once
// The fruit screen's results strip: every card shows the drawn number as sent, the number's fruit
// icon, the draw's times and a booster picture shown only where the strip has one for it (an
// older card of booster 1 shows the plain picture; the newest card keeps its template's picture
// unless the booster has its own).

#include <array>
#include <optional>
#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Sornabel {

class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    /// The common keys, `normalBoosterSprite`, `defaultSprite` and `sprite1` … `sprite12`.
    void Read(const eng::Props& props);
    /// Booster 1 gives the plain picture; others as the common strip.
    std::optional<std::string> CardPicture(int booster) const override;
    /// The fruit of `drawno` when it reads as 1 to 12, else the default picture ("" when unset).
    std::string GetMappedCardSprite(const std::string& drawno) const;

    std::string normalBoosterSprite, defaultSprite;
    std::array<std::string, 12> sprites;  ///< entry n - 1: the fruit of number n
};

/// A results card of either kind with its fruit icon `m_Icon` (default child "Icon"); the number
/// label is the common card's `m_Result` (default child "Result").
template <class Card>
class FruitCard : public Card {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    /// The number as sent, its fruit (hidden when the strip has none for it) and the time text.
    void FillCard(const std::string& drawNo, const std::string& timeText);

    eng::Handle<eng::Image> m_Icon;

private:
    std::string m_iconPath;
};

/// An older result's card: the booster picture shown exactly when there is one.
class HistoryBase final : public FruitCard<Common::HistoryBase> {
public:
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
};

/// The newest result's card: the booster picture is only replaced by a booster's own picture and
/// never hidden or shown here.
class HistoryBase_Special final : public FruitCard<Common::HistoryBase_Special> {
public:
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
};

}  // namespace Sornabel
