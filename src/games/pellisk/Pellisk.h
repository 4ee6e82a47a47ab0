#pragma once
// The Pellisk wheel game: ten digit positions on a 90-second draw, a clip wheel with booster
// clips, keyboard betting and the win glow. Beyond its family (games/families/pellisk) it holds
// its profile, the clip name of a result, its clip wheel (Wheel.h) and its thin classes
// (docs/games.md).

#include <optional>
#include <string>
#include <string_view>

#include "games/common/Game.h"
#include "games/families/pellisk/WheelFamily.h"
#include "games/families/pellisk/WheelStrip.h"
#include "games/pellisk/Wheel.h"

namespace eng {
class Registry;
}

namespace Pellisk {

/// The game's values: the wheel family's (90-second draw, chip 5, "Print" in printer mode).
const Common::GameProfile& Profile();

/// The wheel clip of a result: "A2X_" + d for booster 2, "A4X_" + d for booster 4, d otherwise.
std::string ClipNameFor(std::string_view drawno, std::optional<long long> booster);

using BetData = Common::BetData;

class ApiHandler final : public Common::Typed<ApiHandler, Families::Pellisk::ApiHandler> {
public:
    ApiHandler() : Typed(Pellisk::Profile()) {}

    int GetWinningNumberValue() const { return winNUmber; }

    /// The digit of the last win-result reply: 0 until one is read, -1 when its `drawno` is no integer.
    int winNUmber = 0;
    /// The wheel clip of the last win-result reply ("0" until one is read).
    std::string targetAnimation = "0";

protected:
    void OnWinResult(const Common::WinResultReply& reply) override;
};

/// The game's ticket and report printer: the digit ticket page.
class BarcodeGenerator_Pellisk final : public Common::Typed<BarcodeGenerator_Pellisk, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Pellisk";
};

class UIManager final : public Common::Typed<UIManager, Families::Pellisk::UIManager> {
public:
    UIManager() : Typed(Pellisk::Profile()) {}
};

class BetManager final : public Common::Typed<BetManager, Families::Pellisk::BetManager> {
public:
    BetManager() : Typed(Pellisk::Profile()) {}
};

class BetAmount final : public Families::Pellisk::BetAmount {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};

class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Families::Pellisk::WheelInfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class GameHistoryHandler final : public Families::Pellisk::GameHistoryHandler {};
class HistoryBase final : public Families::Pellisk::HistoryBase {};
class HistoryBase_Special final : public Families::Pellisk::HistoryBase_Special {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Pellisk.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Pellisk
