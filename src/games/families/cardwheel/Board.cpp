/*
 * Routes the chip highlight to the tweened version, ignoring its result.
 */
#include "games/families/cardwheel/Board.h"

namespace Families::CardWheel {

void BetManager::SetBetGlow(eng::SceneObject& button) { (void)SetBetGlowTweened(button); }

}  // namespace Families::CardWheel
