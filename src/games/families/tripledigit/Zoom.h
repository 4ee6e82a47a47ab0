#pragma once
// The table zoom of the triple-digit screens: a click on a table's hint button (with the screen's
// zoom setting on) moves and enlarges that table towards its target over a dimming backdrop and
// shows the table's Clear and Cancel buttons (and, for the side tables, the table's countdown); a
// click on the backdrop puts it back. A side table's zoom hides the wheel and the middle table
// until a side table is put back. The wheel itself is enlarged for the reveal and returned after
// it; the wheel centre's picture cycle lives here too. The games on this family differ only in
// the timings and switches of ZoomOptions.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace eng {
class Props;
}

namespace Families::TripleDigit {

/// Keeps the left table drawn above or below the right one by moving it between two parents.
class TableUIOrderManager : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "TableUIOrderManager";
    /// `upParent`, `downParent`, `leftTable` (paths).
    void Read(const eng::Props& props);
    void Awake() override;

    /// The left table becomes the last child of `downParent` (local pose kept); nothing without either.
    void MoveLeftTableToDownParent();
    /// The left table becomes the last child of `upParent` (local pose kept); nothing without either.
    void MoveLeftTableToUpParent();

    eng::Handle<eng::SceneObject> upParent, downParent, leftTable;

private:
    void MoveUnder(const eng::Handle<eng::SceneObject>& parent);
    std::string m_upPath, m_downPath, m_leftPath;
};

/// What tells one game's zoom from another's.
struct ZoomOptions {
    /// Seconds from a zoom or return to the table's Clear/Cancel buttons appearing or going.
    double controlsDelay = 0.15;
    /// Seconds from a side table's return to the wheel and the middle table being shown again.
    double wheelBackDelay = 0.15;
    /// A side table's zoom cancels a pending showing of the wheel from an earlier return.
    bool zoomCancelsWheelBack = true;
    /// The wheel is enlarged for the reveal in printer mode too (else in points mode only).
    bool wheelZoomsInPrinterMode = false;
};

class DolvantiAnim : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "DolvantiAnim";
    explicit DolvantiAnim(ZoomOptions options = {}) : m_options(options) {}

    /// The tables, targets, titles, table and backdrop buttons, backdrops, `Roulette`, the wheel
    /// root (`RouletteRoot`), `rouletteBackImage`, `CenterBall`, `tableUIOrderManager` (paths),
    /// `CenterBallSprites`, `StopSprite` (pictures) and the number overrides of the defaults below.
    void Read(const eng::Props& props);
    void Awake() override;
    /// Records the rest poses, wires the table and backdrop buttons, hides the backdrops.
    void Start() override;

    void ScaleLeft();
    void ScaleRight();
    void ScaleMiddle();
    void ResetLeft();
    void ResetRight();
    void ResetMiddle();
    /// Whether the three table buttons can be pressed.
    void SetAnimButtonInteractable(bool value);
    /// The side table's hint image is on exactly while the screen's zoom setting is.
    void TogglelLeftScaleImage();
    void TogglelRightScaleImage();
    /// The middle table's hint follows the zoom setting too, so that no hint is shown that does nothing.
    void ToggleMiddleScaleImage();
    /// Enlarges the wheel for the reveal (points mode only unless the options say otherwise).
    void RouletteScaleAnimation();
    /// Returns the wheel to its recorded pose and hides its backdrop afterwards.
    void RestoreRouletteScaleAnimation();
    /// Shows the wheel root and the middle table.
    void ActiveTheWheel();
    /// Shows or hides a table's controls ("LeftShow", "MiddleHide", ...) after the controls delay.
    void SetCancelBets(const std::string& name);
    void StartMiddleAnimation();
    void StopMiddleAnimation();
    void SetStartSprite();
    void SetStopSprite();
    const ZoomOptions& Options() const { return m_options; }
    /// True while a showing of the wheel after a return waits.
    bool WheelBackPending() const { return IsInvoking("ActiveTheWheel"); }

    eng::Handle<eng::SceneObject> LeftBetTable, LeftTarget, RightBetTable, RightTarget, MiddleBetTable;
    eng::Handle<eng::Button> LeftTableButton, RightTableButton, MiddleTableButton;
    eng::Handle<eng::SceneObject> TableBackGround_Left, TableBackGround_Right, TableBackGround_Middle;
    eng::Handle<eng::Button> BackgroundResetButton_Left, BackgroundResetButton_Right, BackgroundResetButton_Middle;
    eng::Vec2 LeftTableOriginalPosition, LeftTableOriginalScale{1, 1};
    eng::Vec2 RightTableOriginalPosition, RightTableOriginalScale{1, 1};
    eng::Vec2 MiddleTableOriginalPosition, MiddleTableOriginalScale{1, 1};
    double moveDuration = 1;
    eng::Ease moveEase = eng::Ease::OutQuad;
    eng::Vec2 targetScale{1.8F, 1.6F};
    eng::Vec2 middleTargetScale{1.5F, 1.5F};
    float middleYOffset = 10;
    eng::Handle<eng::SceneObject> Roulette, RouletteRoot, rouletteBackImage;
    double rouletteAnimDuration = 1;
    eng::Vec2 originalRoulettePosition, originalRouletteScale{1, 1};
    eng::Handle<eng::SceneObject> LeftTableTitle, LeftTitleTarget, MiddleTableTitle, MiddleTitleTarget, RightTableTitle,
        RightTitleTarget;
    eng::Vec2 LeftTitleOriginalPosition, LeftTitleOriginalScale{1, 1};
    eng::Vec2 MiddleTitleOriginalPosition, MiddleTitleOriginalScale{1, 1};
    eng::Vec2 RightTitleOriginalPosition, RightTitleOriginalScale{1, 1};
    eng::Handle<TableUIOrderManager> tableUIOrderManager;
    bool isLeftAnimated = false;
    bool isRightAnimated = false;
    /// True from a table's zoom to its return.
    bool isLeftAtTarget = false;
    bool isRightAtTarget = false;
    bool isMiddleAtTarget = false;
    eng::Handle<eng::Image> CenterBall;
    std::vector<std::string> CenterBallSprites;
    std::string StopSprite;
    bool isMiddleAnimating = false;
    double middleChangeInterval = 0.1;

private:
    struct Side {
        eng::Handle<eng::SceneObject>& table;
        eng::Handle<eng::SceneObject>& target;
        eng::Handle<eng::Button>& button;
        eng::Handle<eng::SceneObject>& backdrop;
        eng::Vec2& position;
        eng::Vec2& scale;
        eng::Handle<eng::SceneObject>& title;
        eng::Handle<eng::SceneObject>& titleTarget;
        eng::Vec2& titlePosition;
        eng::Vec2& titleScale;
        bool& animated;
        bool& atTarget;
        const char* show;
        const char* hide;
    };
    Side LeftSide();
    Side RightSide();
    void ScaleSide(const Side& side, bool left);
    void ResetSide(const Side& side);
    void ReturnTable(eng::SceneObject& table, eng::Vec2 position, eng::Vec2 scale);
    void OnTableClicked(void (DolvantiAnim::*zoom)());
    void SetButtonImage(const eng::Handle<eng::Button>& button, bool enabled);
    bool ZoomSettingOn() const;
    eng::Routine ToggleSideAnimButtons(std::string name);
    eng::Routine CenterCycle();

    ZoomOptions m_options;
    std::vector<std::string> m_paths;
    eng::RoutineHandle m_centreCycle;
};

}  // namespace Families::TripleDigit
