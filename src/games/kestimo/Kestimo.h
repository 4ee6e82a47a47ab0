#pragma once
// The Kestimo card game: the twelve-card game of the card-wheel family (the wheel family's draw
// cycle and request client, the two-ring wheel on the twelve-card stop angles) printed through
// the shared 16-card generator's grouped edition. Beyond Feyvarn12's values it has a welcome
// label, a second close button, badge pictures that start at booster 2, a background behind each
// result card's badge and a sprite loop behind the wheel (docs/games.md).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Game.h"
#include "games/families/cardwheel/Board.h"
#include "games/families/cardwheel/CardApi.h"
#include "games/families/cardwheel/CardPrinter.h"
#include "games/families/cardwheel/CardScreen.h"
#include "games/families/cardwheel/CardStrip.h"
#include "games/families/cardwheel/CardWheel.h"
#include "games/families/cardwheel/TwelveCards.h"
#include "games/families/pellisk/WheelFamily.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Feyvarn12_Kestimo {

/// The twelve-card game's values, with the line "❌ AMT." before each temporary-win request.
const Common::GameProfile& Profile();
/// The twelve-card rings with badge picture n - 2 for booster n and the pose logged as information.
const Families::CardWheel::WheelRings& Rings();

/// The card request client; the reprint knows all sixteen cards; `m_UserName` says "Welcome "
/// and the signed-in name.
class ApiHandler final
    : public Common::Typed<ApiHandler, Families::CardWheel::CardApiHandler<Families::Pellisk::ApiHandler>> {
public:
    ApiHandler() : Typed(Feyvarn12_Kestimo::Profile(), &Families::CardWheel::IsCardCode) {}

    /// The common keys, the card pictures and `m_UserName` (path).
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    eng::Handle<eng::Label> m_UserName;

private:
    std::string m_userNamePath;
};

class UIManager final : public Common::Typed<UIManager, Families::CardWheel::UIManager> {
public:
    UIManager() : Typed(Feyvarn12_Kestimo::Profile()) {}
};

class BetManager final : public Common::Typed<BetManager, Families::CardWheel::BetManager> {
public:
    BetManager() : Typed(Feyvarn12_Kestimo::Profile()) {}
};
class BetAmount final : public Families::CardWheel::BetAmount {};

class Roulette final : public Common::Typed<Roulette, Families::CardWheel::Roulette> {
public:
    Roulette() : Typed(Feyvarn12_Kestimo::Rings()) {}
};

/// The printer on the shared 16-card generator (its grouped edition where the screen sets it);
/// the report is its Kestimo report.
class CardTicketPrinter final
    : public Common::Typed<CardTicketPrinter,
                           Families::CardWheel::CardTicketPrinterOn<Corvane::BarcodeGenerator,
                                                                    &Corvane::BarcodeGenerator::PrintReportSummary_Kestimo>> {};

using Families::CardWheel::CardHistory;
class HistoryBase final : public CardHistory<Common::HistoryBase> {};
class HistoryBase_Special final : public CardHistory<Common::HistoryBase_Special> {};
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Families::CardWheel::GameHistoryHandler> {};
class GameHistoryData final : public Families::CardWheel::GameHistoryData {};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Families::Pellisk::WheelInfoProfile()) {}
};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// A flip-book behind the wheel: while its object is active and it is enabled, `targetImage`
/// shows `sprites` one after the other, `interval` seconds of game time apart, starting at once
/// with the frame after the one shown last (the index survives a pause of the loop).
class WheelBackgroundAnim final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "WheelBackgroundAnim";

    /// `targetImage` (path), `sprites`, `interval` (0.2).
    void Read(const eng::Props& props);
    void Awake() override;
    /// Starts the loop in the first frame of a run of active frames (none without a target or sprites).
    void Update() override;

    eng::Handle<eng::Image> targetImage;
    std::vector<std::string> sprites;
    double interval = 0.2;
    std::size_t currentIndex = 0;

private:
    eng::Routine AnimateSprites();

    std::string m_targetPath;
    std::uint64_t m_lastFrame = 0;
    bool m_updated = false;
};

/// Registers the game's classes as "Kestimo.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Feyvarn12_Kestimo
