#pragma once
// The horse race: a 90-second draw of one horse of twelve ("1" … "12"), revealed by a race clip
// per horse; twelve horse positions, twelve group buttons and four random-bet buttons; a results
// strip and header with each horse's name and picture; a booster popup for a won, boosted draw;
// tickets of twelve values. It runs on the common framework (docs/games.md); this folder holds
// its profile, its board, its race, its strip and its printer.

#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Bindings.h"
#include "games/common/Game.h"
#include "games/galdrin/Board.h"
#include "games/galdrin/Horses.h"
#include "games/galdrin/Printer.h"
#include "games/galdrin/Race.h"
#include "games/galdrin/Strip.h"
#include "games/galdrin/UIManager.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Galdrin {

/// The game's values: close at 11 s, result in (3, 4], re-arm at 89 s, the countdown in whole
/// seconds, horses "1" … "12", chip 10, 10,000 a horse, the settle's requests before its win or
/// lose sound, printer mode off the mobile build.
const Common::GameProfile& Profile();
/// The info panel's values: each row names its own game id.
const Common::InfoPanelProfile& InfoProfile();

class ApiHandler final : public Common::Typed<ApiHandler, Common::ApiHandler> {
public:
    ApiHandler() : Typed(Galdrin::Profile()) {}

    /// The common keys, `m_NextDrawTimeText_Anim`, `m_UserName` and the last-result header
    /// `m_HorseNumer`, `m_HorseImage`, `m_HorseName`, `m_LastTime`, `m_BoosterImage`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// The common start, with the signed-in user's name on its label.
    void Start() override;

    /// The next draw's times on the board and on the race view.
    void ProcessNextDrawTime(std::string_view body) override;
    /// The strip, then the header of the newest result and the booster popup.
    void ProcessGameHistory(std::string_view body) override;

    eng::Handle<eng::Label> m_NextDrawTimeText_Anim, m_UserName, m_HorseNumer, m_HorseName, m_LastTime;
    eng::Handle<eng::Image> m_HorseImage, m_BoosterImage;

protected:
    /// The race clip of the drawn horse for the next zero.
    /// A reprinted line of a draw number outside the twelve horses is logged and left off.
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;

private:
    Common::BoundPaths m_headerPaths;
};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};

/// The race screen's sounds: the common ones, the horses at the stand, their run and the booster win.
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {
public:
    static constexpr const char* kHorseAtStand = "HorseAtStand";
    static constexpr const char* kHorseRun = "HorseRun";
    static constexpr const char* kBoosterWin = "BoosterWin";

    void PlayHorseAtStandSound() { Play(kHorseAtStand); }
    void PlayHorseRun() { Play(kHorseRun); }
    void PlayBoosterWinSound() { Play(kBoosterWin); }
};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Galdrin::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Galdrin.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Galdrin
