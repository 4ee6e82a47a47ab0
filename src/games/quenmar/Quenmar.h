#pragma once
// The Quenmar roulette: double zero, inside and outside positions whose stake is spread over the
// numbers they cover, a 60-second draw revealed by a wheel clip per number. The common framework
// runs it (docs/games.md); this folder holds its profile, its positions and their labels, the
// restore by label, its ticket page and its reveal.

#include <optional>
#include <string>
#include <vector>

#include "engine/Pointer.h"
#include "games/common/Game.h"
#include "games/families/roulette/RouletteFamily.h"
#include "games/quenmar/Printer.h"
#include "games/quenmar/Rules.h"
#include "games/quenmar/UIManager.h"

namespace eng {
class Registry;
}

namespace Quenmar {

/// The game's values: close at 10 s, result in (3, 4], re-arm at 59 s, "mm:ss" rounded up, blink
/// from 15 s to 10 s, printer mode from the screen, split lines by label, 5000 a position.
const Common::GameProfile& Profile();

using BetData = Common::BetData;

class ApiHandler final : public Common::Typed<ApiHandler, Families::Roulette::ApiHandler> {
public:
    ApiHandler() : Typed(Quenmar::Profile()) {}

    /// The getBetDataNew reply: once it has arrived the board is emptied (no refund) and every
    /// label with stakes goes back onto the position covering the same numbers.
    void ProcessPreviousBets(std::string_view body) override;
    /// The wheel is posed once, on the first usable result of the reply; then the common strip.
    void ProcessGameHistory(std::string_view body) override;
    void OnMoment(const std::string& name) override;
    void OnTimerFrame(double secondsLeft) override;
    void CloseBets() override;

    /// True when a bet of the coming reveal's draw was accepted by the server.
    bool PaidThisDraw() const { return m_paidThisDraw; }

protected:
    void OnBetAccepted(const Common::CreateBetBody& sent) override;

private:
    bool m_paidThisDraw = false;
};

/// One position of the table: the numbers it covers (`BetValues`, 37 for double zero) and
/// hold-to-bet (a chip after 0.25 s held, then one every 0.15 s; the release adds none).
class BetAmount final : public Common::BetAmount, public eng::PointerHoverHandler {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void Update() override;

    /// The label its stake is sent under ("17", "1-2", "0-00").
    std::string Label() const { return LabelOf(BetValues); }
    /// True once, for the click that ends a press whose hold already placed chips.
    bool TakeReleaseAfterHold();
    /// The highlight pictures' alpha (colour kept); nothing while the chip is not above 0.
    void SetHighlightsAlpha(float alpha);
    /// Hover: highlights on and, in printer mode, the family's text on the message line; off
    /// again on leaving (unless held), the message line emptied in printer mode.
    void OnPointerEnter(const eng::PointerEventData& e) override;
    void OnPointerExit(const eng::PointerEventData& e) override;

    std::vector<float> BetValues;
    /// The highlight pictures of the position (screen paths in "BetHighligts").
    std::vector<eng::Handle<eng::Image>> BetHighligts;

private:
    std::vector<std::string> m_highlightPaths;
    void OnHold();
    bool m_holdPlaced = false;
    bool m_wasPressed = false;
};

class BetManager final : public Common::Typed<BetManager, Common::BetManager> {
public:
    BetManager() : Typed(Quenmar::Profile()) {}

    /// A position's click: nothing for the release of a hold, else the screen's click steps and PlaceOn.
    void PlaceChip(Common::BetAmount& position) override;
    /// One chip on a position: refused when it covers no numbers, and over 5000 with its message.
    void PlaceOn(Common::BetAmount& position);
    /// The right click of a staked position: the book's clear, and the Bet glow off once the
    /// board is empty.
    void ClearPosition(Common::BetAmount& position) override;
    /// Nothing: the Bet glow is the screen controller's own loop (GlowBetOk), lit by the position
    /// click; the book's on-and-off blink would light it again after Bet, Clear or a right click.
    void StartBetGlow(double interval) override;
    /// The chosen chip's mark is its ring "Glow_1" ... "Glow_8": the ring of the chip chosen
    /// before goes out and this chip's lights; the chips keep their size.
    void SetBetGlow(eng::SceneObject& button) override;
    /// Sent under its label; a position covering nothing sends nothing.
    std::optional<std::string> DrawNumberOf(const Common::BetSpot& spot) const override;
    void ShowNotEnoughCoins() override;
    /// Puts `amount` (exactly, not added) on the first position of the screen's bet buttons
    /// covering the numbers of `label`, and makes the book the rebet set; no coins move.
    /// False (with a warning) when no position matches.
    bool RestoreLabel(const std::string& label, float amount);
};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};

class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

/// The info panel's values: "laolzgoK" until the screen gives its game id.
const Common::InfoPanelProfile& InfoProfile();

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Quenmar::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Quenmar.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Quenmar
