#pragma once
// The card row and its reveal. Twelve cards start face down; every draw turns the next one and
// shows the drawn picture on it, so the row records the results of the current run of draws,
// card 1 first. At zero an overlay repeats the player's stakes per picture, the next card fades
// its back and pops its face, the drawn picture pops large in the centre with the win or lose
// sound, and a small popup counts the player into the next draw. Between draws the row is redrawn
// from the server's result count.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "games/common/Bindings.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Yarvo {

class WinAimation final : public Common::Typed<WinAimation, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "WinAimation";

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Asks the server how many cards show a result; `isCross` also redraws the row.
    void CrossedTicketsHistory(bool isCross);
    /// Redraws the row: the first `count` cards (less the newest after a reveal) show their
    /// result, every card from `count` on is face down.
    void ApplyCrossedTicketsHistory(const std::vector<std::string>& drawnos, int count);
    /// Card `index` (from 0) face down: its back, opaque, only "TicketAnim" shown.
    void ResetTicketToClosed(std::size_t index);
    void ResetCrossProgress();
    /// Adds `amount` to the stake of picture `number` ("1" … "12"; anything else is ignored).
    void SetWinAnimBetValue(const std::string& number, float amount);
    float GetWinAnimBetValue(const std::string& number) const;
    void ClearWinAnimBetValues();
    /// The end of the draw for the board: stakes off without refund, the board reopened unless a
    /// win waits, the next redraw keeps the newest card, the row asked again 8 s later.
    void Win();
    /// The card index the next reveal turns (0 when the row is full).
    std::size_t NextCardIndex() const;

    int totalTodayResults = 0;
    bool skipLatestCrossedTicketSync = false;
    std::array<float, 12> WinAnimBetValues{};

    eng::Handle<eng::SceneObject> WinAnimation, winTarget, winTargetParent, glow, waitPopupParent, waitPopup;
    eng::Handle<eng::Image> WinAnimCenterIcon;
    eng::Handle<eng::Label> waitPopupText;
    std::vector<eng::Handle<eng::Image>> playingPictures;
    std::array<eng::Handle<eng::Label>, 12> WinAnimBetTexts;
    std::string pinkSprite, purpleSprite;
    double scaleDuration = 0.3, rotationDuration = 2, imageFadeDuration = 0.4, childScaleUpDuration = 0.35,
           afterChildScaleDelay = 0.5, waitPopupScaleDuration = 0.3;
    int waitCountdownSeconds = 4;

protected:
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

private:
    /// The card's picture child ("Icon", else its second child) and the centre show picture `number`.
    void ApplyTargetIcon(eng::Image& card, int number);
    const std::string& BackOf(std::size_t index) const;
    eng::Routine CountdownPopup();
    /// Points mode with a win waiting: the take popup 0.3 s later.
    void ShowTakeWinPopUpDelayed();

    std::vector<std::string> m_cardPaths;
    std::vector<std::string> m_betTextPaths;
    Common::BoundPaths m_paths;
    eng::TweenHandle m_glowTween;
    eng::RoutineHandle m_popup;
};

}  // namespace Yarvo
