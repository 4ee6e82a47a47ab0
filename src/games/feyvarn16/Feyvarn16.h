#pragma once
// The sixteen-card game: a 90-second draw of one card (rank A, J, Q, K by suit S, H, D, C)
// revealed on a two-ring wheel, sixteen card positions and eight group buttons, tickets through
// the shared 16-card generator. It runs on the roulette family's request client and the common
// framework (docs/games.md); this folder holds its profile, its board, its printer bridge and its
// reveal.

#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Game.h"
#include "games/families/roulette/RouletteFamily.h"
#include "games/feyvarn16/Board.h"
#include "games/feyvarn16/Cards.h"
#include "games/feyvarn16/Printer.h"
#include "games/feyvarn16/Roulette.h"
#include "games/feyvarn16/Strip.h"
#include "games/feyvarn16/UIManager.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Feyvarn16 {

/// The game's values: close at 11 s, result in (3, 4], re-arm at 89 s, the countdown in whole
/// seconds (a second label in mm:ss where the screen has one), card codes split into rank and
/// suit, chip 5, 10,000 a card, printer mode off the mobile build.
const Common::GameProfile& Profile();
/// The info panel's values: the family's, each row naming its own game id.
const Common::InfoPanelProfile& InfoProfile();

class ApiHandler final : public Common::Typed<ApiHandler, Families::Roulette::ApiHandler> {
public:
    ApiHandler() : Typed(Feyvarn16::Profile()) {}

    /// The common keys and `cardNameImage`, `cardTypeImage` (the popup's card pictures).
    void Read(const eng::Props& props);
    void Awake() override;
    /// A resume hides the wheel's card pictures before the start-up fetches run again.
    void OnApplicationPause(bool paused) override;
    void CloseBets() override;

    /// The ticket-details popup's pictures of `drawno`: the first letter's rank and the second
    /// letter's suit; an unknown letter keeps that picture as it was (with a warning).
    void SetCardSprites(const std::string& drawno);

    eng::Handle<eng::Image> cardNameImage, cardTypeImage;

protected:
    /// A card code gives the wheel its stops (rank, suit) and the booster as sent.
    void OnWinResult(const Common::WinResultReply& reply) override;
    /// A reprinted line of a draw number outside the sixteen codes is logged and left off.
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;
    void OnTicketDetails(const Common::TicketDetailsReply& reply) override;

private:
    std::string m_cardNamePath, m_cardTypePath;
};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};

class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Feyvarn16::InfoProfile()) {}
};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Feyvarn16.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Feyvarn16
