#pragma once
// The Brisola wheel game: a 10-digit wheel on a 60-second draw. Everything but its profile, its
// digit ticket values and its reveal (Wheel.h) is the common framework (docs/games.md).

#include <array>
#include <optional>
#include <vector>

#include "games/common/Game.h"
#include "games/brisola/Wheel.h"

namespace eng {
class Registry;
}

namespace Brisola {

/// The game's values: all of them the framework's defaults (close at 11 s, result in (3, 4],
/// re-arm at 59 s, whole seconds on the label, chip 1 selected, 10,000 per position).
const Common::GameProfile& Profile();

using BetData = Common::BetData;

class ApiHandler final : public Common::Typed<ApiHandler, Common::ApiHandler> {
public:
    ApiHandler() : Typed(Brisola::Profile()) {}

protected:
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;
};

/// The game's ticket and report printer: the digit ticket page.
class BarcodeGenerator_Brisola final : public Common::Typed<BarcodeGenerator_Brisola, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Brisola";
};

class UIManager final : public Common::Typed<UIManager, Common::UIManager> {
public:
    UIManager() : Typed(Brisola::Profile()) {}
    /// The common start, then the Bet button is widened on windows 900 to 950 pixels high.
    void Start() override;
};

class BetManager final : public Common::Typed<BetManager, Common::BetManager> {
public:
    BetManager() : Typed(Brisola::Profile()) {}
};

class BetAmount final : public Common::BetAmount {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};

class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

/// The info panel's values: the given game id, "Brisola" in the rows' game column, a claim field
/// that takes the selected ticket id when it holds text.
const Common::InfoPanelProfile& InfoProfile();

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Brisola::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};

/// The results strip: the newest digit on the highlighted card, booster pictures from 2 up.
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {};
class HistoryBase final : public Common::HistoryBase {};
class HistoryBase_Special final : public Common::HistoryBase_Special {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Brisola.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Brisola
