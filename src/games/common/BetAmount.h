#pragma once
// One bet position: its button, its stake, its chip label and its picture. The rules live in the
// screen's bet book; this class is the position the book works on.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/BetBook.h"

namespace eng {
class Props;
}

namespace Common {

class ChipsGrand;

class BetAmount : public eng::Behaviour, public BetSpot {
public:
    static constexpr const char* kTypeName = "BetAmount";
    /// `chipsParrent`, `rightClickClears` and `kind` ("ordinary", "group", "special").
    void Read(const eng::Props& props);
    void Awake() override;
    /// Binds the click (and the right click when the screen asks for it) and shows the no-stake picture.
    void Start() override;

    void OnBetButtonClicked();
    void OnRightClickClearBet();
    /// The placement of a key press: checks the button again, then the click.
    void PlaceBetProgrammatically();

    // BetSpot.
    std::string SpotName() const override;
    bool SpotInteractable() const override;
    bool SpotActive() const override;
    void ShowChips(float stake) override;
    void RemoveChips() override;
    void ShowPicture(bool staked) override;
    /// One state of the win blink on this position (by default the unstaked and staked pictures).
    virtual void ShowWinBlink(bool highlighted) { ShowPicture(!highlighted); }
    /// The win blink ended: the position shows its own stake again.
    virtual void EndWinBlink() { ShowPicture(betAmount > 0); }
    PositionKind Kind() const override { return m_kind; }

    eng::Handle<eng::Button> BetButton;
    eng::Handle<eng::SceneObject> chipsParrent;
    eng::Handle<ChipsGrand> currentChips;
    eng::Handle<eng::Image> buttonImage;

private:
    std::string m_chipsParentPath;
    bool m_rightClickClears = false;
    PositionKind m_kind = PositionKind::Ordinary;
};

}  // namespace Common
