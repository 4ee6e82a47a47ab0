#pragma once
// The card-wheel screens' results strip and ticket rows: each drawn card is shown as a rank picture and
// a suit picture (the screen controller's card pictures) instead of a text.

#include <optional>
#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/InfoPanel.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Families::CardWheel {

/// Shows `picture` on `image`, or hides the image when it is empty (an image without a picture
/// would draw a plain rectangle).
void ShowPicture(eng::Image* image, const std::string& picture);

/// A results card of either kind: the rank picture (`m_CardName`, default child "CardName") and
/// the suit picture (`m_CardType`, default child "CardType") of the drawn card, its time and its
/// booster badge as the common card shows them, and `m_BoosterBackground` (optional: the shape
/// behind the badge, shown exactly while the badge is).
template <class Card>
class CardHistory : public Card {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    /// `drawNo` split into its rank (all but the last letter) and suit (the last letter); a letter
    /// without a picture leaves that picture empty. The result text itself is not shown.
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;

    eng::Handle<eng::Image> m_CardName, m_CardType;
    eng::Handle<eng::SceneObject> m_BoosterBackground;

private:
    std::string m_namePath, m_typePath, m_backgroundPath;
};

class GameHistoryHandler : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    /// As the common strip, but a result shorter than a card code (two letters) gets no card.
    bool ShowResults(const Common::DrawResultResponse& reply) override;
};

/// One ticket row of the info panel: the ticket's drawn card as two pictures.
class GameHistoryData : public Common::GameHistoryData {
public:
    /// The common row keys, `cardNameImage` and `cardTypeImage` (defaults "CardName", "CardType").
    void Read(const eng::Props& props);
    void Awake() override;

    eng::Handle<eng::Image> cardNameImage, cardTypeImage;

protected:
    /// The first letter picks the rank picture, the second the suit picture; a letter without one
    /// leaves its picture empty and logs a warning, as does a result of fewer than two letters.
    void ShowResult(const std::string& result) override;

private:
    std::string m_namePath, m_typePath;
};

}  // namespace Families::CardWheel
