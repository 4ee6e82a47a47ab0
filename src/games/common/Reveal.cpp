/*
 * Plays one reveal at a time: Begin starts Run, which awaits the game's Play and then tells the
 * draw state that the reveal ended.
 */
#include "games/common/Reveal.h"

#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/common/UIManager.h"

namespace Common {

void Reveal::Start()
{
    DrawState* draw = ApiHandler::Draw();
    if (!draw) return;
    draw->Subscribe(LifeToken(), [this, draw](DrawEvent event) {
        if (event == DrawEvent::ResultKnown) Stage(*draw);
    });
}

void Reveal::Begin(const std::optional<DrawOutcome>& current)
{
    if (m_playing) return;
    m_playing = true;
    // The winners of the draw before stop blinking as this draw is revealed.
    if (UIManager* ui = UIManager::Instance()) ui->EndWinBlinks();
    StartRoutine(Run(current));
}

eng::Routine Reveal::Run(std::optional<DrawOutcome> outcome)
{
    // Set before Play, so that a Play ending on another result can still replace it through
    // SetLanded.
    m_landed = outcome;
    co_await Play(std::move(outcome));
    m_playing = false;
    if (DrawState* draw = ApiHandler::Draw()) draw->EndReveal();
}

}  // namespace Common
