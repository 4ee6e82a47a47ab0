#pragma once
// The roulette's reveal and its layout moves. The wheel is a picture of parts played by named
// clips (one reveal clip per number, "0" ... "36" and "00", each ending on its number; one rest
// pose "D" + number); the program never computes an angle. RouletteAnimations zooms the wheel in
// for the reveal and enlarges the table on demand; BetMoveRoullete slides the chip panels with it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ClipPlayer.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "games/common/Bindings.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Quenmar {

/// The rest pose of a number, 37 standing for double zero ("D00"); nothing for a negative one.
std::optional<std::string> RestPoseOf(long long number);

class TorveskRoulleteController final : public Common::Typed<TorveskRoulleteController, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "TorveskRoulleteController";

    /// `torveskAnimation` (the wheel object whose parts the clips move) and `clips` (the clip file).
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The wheel at rest on the newest known result.
    void Pose(const Common::DrawOutcome& outcome) override;
    void SetInitialAnim(int rewardNumber);
    void SetInitialAnimTake(const std::string& rewardNumber);
    /// The take popup (points mode) and the draw-balance request, 1.8 s after a winning settle.
    void OfferTakeWinLater();
    void ShowTakeWinPopUp();
    void CancelTakeWinPopUp();

    eng::ClipPlayer* Player() const { return m_player.Get(); }

    /// The clip of the draw being revealed; empty between reveals.
    std::string targetAnimation;
    /// Stakes were on the board when the reveal started: Rebet replaces Bet at the settle.
    bool showRebet = false;

protected:
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

private:
    eng::Routine RestoreAfterReveal();
    void PoseClip(const std::string& clip);

    std::string m_wheelPath;
    std::string m_clipFile;
    eng::RoutineHandle m_restore;
    eng::Handle<eng::ClipPlayer> m_player;
};

class RouletteAnimations final : public eng::ScreenSingleton<RouletteAnimations> {
public:
    static constexpr const char* kTypeName = "RouletteAnimations";

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The wheel zoomed in (with its backdrop) for the reveal.
    void ScaleUp();
    /// The wheel back to its place, 1 s after the reveal ended.
    void RestoreRouletteScaleAnimation();
    /// The table back to its size and the controls to their places (no visible move when it was not enlarged).
    void RestoreTableScaleAnimation();
    /// Enlarges the table while the zoom setting is on; the wheel and Take make room.
    void TableScaleAnimations();
    void OnZoomButtonClicked();

    eng::Handle<eng::SceneObject> RoulletetargetObject, rouletteBackImage, Table, TakeButton;
    eng::Handle<eng::Button> ZoomButton, ScaleTable;
    eng::Handle<eng::Label> ZoomButtonText;
    eng::Handle<eng::SceneObject> CancelBet, Target1, CancelSpecificBet, Target2, BetOkButton, Target4,
        ZoomButtonObject, Target5;
    bool zoomWheel = true;
    float tableScaleValue = 1.07F;
    double tablemoveDuration = 0.5;
    // The wheel's two poses and the enlarged table's place, in this screen's layout.
    float zoomScale = 1.85F, zoomY = 59.09F, restScale = 0.95F, restY = -173.68F, tableY = 130.0F;

private:
    void ToggleTableScaleImage();
    /// The big-table button's picture and caption.
    void ShowScaleTable(bool shown);
    void Move(const eng::Handle<eng::SceneObject>& object, eng::Vec2 world);

    Common::BoundPaths m_paths;
    eng::Vec2 originalTablePosition{};
    eng::Vec2 originalTableScale{1.0F, 1.0F};
    std::map<const eng::SceneObject*, eng::Vec2> originalPositions;
};

class BetMoveRoullete final : public eng::ScreenSingleton<BetMoveRoullete> {
public:
    static constexpr const char* kTypeName = "BetMoveRoullete";

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    void MoveBetObject();
    void ReturnBetToOriginal();
    void ToggleMovement();

    eng::Handle<eng::SceneObject> m_BetButtons, m_BetButtonsTarget, m_Bet50Source, m_Bet50Target, m_Bet50FoldTarget,
        m_NextSet, m_NextSetTarget, m_NextSetFoldTarget;
    eng::Handle<eng::Button> startMoveButton;
    double betButtonMoveSpeed = 0.5, bet50Speed = 0.5, nextSetMoveSpeed = 0.5;
    bool isFold = false;
    bool isMoved = false;

private:
    Common::BoundPaths m_paths;
    eng::Vec2 m_betButtonsStart{}, m_bet50Start{}, m_nextSetStart{}, m_betButtonsScale{1.0F, 1.0F};
};

}  // namespace Quenmar
