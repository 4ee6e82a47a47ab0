#pragma once
// What the triple-digit games' three-wheel reveals share: the optional test button that starts a
// reveal of this draw's result by hand, the centre animation that shows after a reveal (hidden
// when the screen starts, by a chip, a table zoom or Rebet), the drawn number and the wheels'
// digit labels, and the wheel's return from its reveal zoom. A game adds how its wheels turn.

#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Reveal.h"

namespace eng {
class Props;
}

namespace Families::TripleDigit {

class TripleWheelReveal : public Common::Reveal {
public:
    /// The screen's reveal when it is a triple-wheel one, else nullptr.
    static TripleWheelReveal* Current() { return dynamic_cast<TripleWheelReveal*>(Common::Reveal::Instance()); }

    /// `startButton`, `m_MiddleAnimParent`, `m_ResultNumber` (paths), `m_MiddleSprite`,
    /// `m_MiddleCircleGlowSprite` (pictures); a game's Read names its digit labels in `m_digitPaths`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// The test button starts a reveal of this draw's result; the centre animation is hidden.
    void Start() override;

    /// Hides the centre animation (a chip placed, Rebet, a table zoomed).
    void DisableCenterAnim();

    std::string targetAnimation;  ///< the triple being revealed; empty outside a reveal
    eng::Handle<eng::SceneObject> m_MiddleAnimParent;
    eng::Handle<eng::Label> m_ResultNumber;
    eng::Handle<eng::Button> startButton;
    std::vector<std::string> m_MiddleSprite, m_MiddleCircleGlowSprite;

protected:
    /// The drawn number and every digit label emptied (a reveal starts).
    void ClearResultTexts();
    /// A reveal's start on `targetAnimation`: the result texts emptied, then without a result a
    /// warning, the wheel back from its zoom and false (the wheels stay); else the centre animation
    /// hidden and true.
    bool BeginReveal();
    /// The centre animation shown, `code` as the drawn number and its digits on the digit labels.
    void ShowResult(const std::string& code);
    /// The wheel back from its reveal zoom a second from now (with the zoom setting on).
    void ReturnWheelZoom() const;

    /// The digit labels, first digit first.
    std::vector<std::string> m_digitPaths;

private:
    std::vector<eng::Handle<eng::Label>> m_digitLabels;
    std::string m_startPath, m_parentPath, m_resultPath;
};

}  // namespace Families::TripleDigit
