#include "games/families/cardwheel/Board.h"

#include "engine/Tween.h"

namespace Families::CardWheel {

void BetManager::SetBetGlow(eng::SceneObject& button)
{
    eng::SceneObject* previous = lastSelectedButton.Get();
    const eng::Vec2 buttonScale = button.Rect().scale;
    const eng::Vec2 previousScale = previous ? previous->Rect().scale : eng::Vec2{1.0F, 1.0F};
    // The common step swaps the chip pictures and remembers the button; the sizes move by tween.
    Common::BetManager::SetBetGlow(button);
    button.Rect().scale = buttonScale;
    if (previous && previous != &button) {
        previous->Rect().scale = previousScale;
        eng::ScaleTo(*previous, 1.0F, {.seconds = 0.2, .ease = eng::Ease::InBack});
    }
    eng::ScaleTo(button, 1.1F, {.seconds = 0.5, .ease = eng::Ease::OutBack});
}

}  // namespace Families::CardWheel
