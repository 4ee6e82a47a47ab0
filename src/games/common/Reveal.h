#pragma once
// The reveal of a game screen: the routine played at zero (its wheel, clip or race) that ends in
// the screen's settle. One per screen; a screen without one settles at once. What is shown when
// the current draw has no usable result is decided here: none (never another draw's).

#include <optional>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "games/common/Outcome.h"

namespace Common {

class DrawState;

class Reveal : public eng::ScreenSingleton<Reveal> {
public:
    static constexpr const char* kTypeName = "Reveal";

    /// At zero: ends the blinks of the draw before (UIManager::EndWinBlinks), plays the outcome of
    /// this draw (empty: the reveal shows none, never another draw's), then the settle. Nothing
    /// while a reveal is playing.
    void Begin(const std::optional<DrawOutcome>& current);
    bool Playing() const { return m_playing; }
    /// The result the last reveal came to rest on (empty: it showed none, or none played yet);
    /// the settle blinks its winning position.
    const std::optional<DrawOutcome>& Landed() const { return m_landed; }
    /// The rest pose of the newest known result, once when the screen opens.
    virtual void Pose(const DrawOutcome& outcome) { static_cast<void>(outcome); }
    /// Listens to the screen's draw: Stage on every ResultKnown (a reveal overriding Start calls it).
    void Start() override;

protected:
    /// This draw's result is known (`draw.Outcome()`, or only `draw.Written()` when unreadable):
    /// what the reveal arms before zero. Nothing by default.
    virtual void Stage(const DrawState& draw) { static_cast<void>(draw); }
    /// The game's reveal of `outcome` (nothing to show when empty); the settle follows its end.
    virtual eng::Routine Play(std::optional<DrawOutcome> outcome) = 0;
    /// For a Play that ends on another result than it was given (one that came late, or none).
    void SetLanded(std::optional<DrawOutcome> outcome) { m_landed = std::move(outcome); }

private:
    eng::Routine Run(std::optional<DrawOutcome> outcome);
    bool m_playing = false;
    std::optional<DrawOutcome> m_landed;
};

}  // namespace Common
