#pragma once
// What the request client of a card-wheel screen adds to its family's: the win result gives the
// wheel its stops (rank, suit, booster as sent), the ticket-details popup shows the drawn card as
// two pictures, a resume hides the wheel's card, the close of bets ends the home-claim glow, and a
// reprinted line of a code outside the game's cards is logged. `Base` is the request client the
// game is built on (a family's or the common one).

#include <string>
#include <string_view>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/families/cardwheel/CardScreen.h"
#include "games/families/cardwheel/CardWheel.h"

namespace Families::CardWheel {

/// The ticket-details pictures of `drawno` on `nameImage` and `typeImage`: the first letter's
/// rank and the second letter's suit; an unknown letter keeps that picture as it was (with a
/// warning), as does a code of fewer than two letters.
void ShowCardSprites(const std::string& drawno, eng::Image* nameImage, eng::Image* typeImage);
/// The wheel's rank and suit pictures off (a resumed screen no longer shows the last card).
void HideWheelCard();

template <class Base>
class CardApiHandler : public Base {
public:
    /// `knownCode`: whether a reprinted line's code is one of the game's cards.
    CardApiHandler(const Common::GameProfile& profile, bool (*knownCode)(std::string_view))
        : Base(profile), m_knownCode(knownCode)
    {
    }

    /// The common keys and `cardNameImage`, `cardTypeImage` (the popup's card pictures).
    void Read(const eng::Props& props)
    {
        Base::Read(props);
        m_cardNamePath = props.Get<std::string>("cardNameImage", "");
        m_cardTypePath = props.Get<std::string>("cardTypeImage", "");
    }
    void Awake() override
    {
        Base::Awake();
        if (!m_cardNamePath.empty()) cardNameImage = eng::Handle<eng::Image>(this->template Find<eng::Image>(m_cardNamePath));
        if (!m_cardTypePath.empty()) cardTypeImage = eng::Handle<eng::Image>(this->template Find<eng::Image>(m_cardTypePath));
    }
    /// A resume hides the wheel's card pictures before the start-up fetches run again.
    void OnApplicationPause(bool paused) override
    {
        if (!paused) HideWheelCard();
        Base::OnApplicationPause(paused);
    }

    /// The ticket-details popup's pictures of `drawno`.
    void SetCardSprites(const std::string& drawno) { ShowCardSprites(drawno, cardNameImage.Get(), cardTypeImage.Get()); }

    eng::Handle<eng::Image> cardNameImage, cardTypeImage;

protected:
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override
    {
        if (!m_knownCode(item.drawno)) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
    }
    void OnTicketDetails(const Common::TicketDetailsReply& reply) override { SetCardSprites(reply.drawno); }

private:
    bool (*m_knownCode)(std::string_view);
    std::string m_cardNamePath, m_cardTypePath;
};

}  // namespace Families::CardWheel
