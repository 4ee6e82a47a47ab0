#pragma once
// The Morvayne wheel game: the wheel family's digit game (games/families/pellisk) whose reveal is
// the digit-angle wheel (Roulette.h); no keyboard betting, no win glow, no stake marker, and the
// chosen chip grows (values of its screen). Everything else is the family's (docs/games.md).

#include <array>
#include <optional>
#include <string>

#include "games/common/Game.h"
#include "games/families/pellisk/WheelFamily.h"
#include "games/morvayne/Roulette.h"

namespace eng {
class Registry;
}

namespace Morvayne {

/// The wheel family's values; the settle asks for the timer, the next draw and the last results
/// in this order.
const Common::GameProfile& Profile();

class ApiHandler final : public Common::Typed<ApiHandler, Families::Pellisk::ApiHandler> {
public:
    ApiHandler() : Typed(Morvayne::Profile()) {}
};

class UIManager final : public Families::Pellisk::UIManager {
public:
    UIManager() : Families::Pellisk::UIManager(Morvayne::Profile()) {}
    bool HasWinGlow() const override { return false; }
};

class BetManager final : public Families::Pellisk::BetManager {
public:
    BetManager() : Families::Pellisk::BetManager(Morvayne::Profile()) {}
    /// The chosen chip grows to 1.1 in 0.5 s (ease-out-back); the one chosen before shrinks back
    /// to 1 in 0.2 s (ease-in-back). Nothing is shown or hidden.
    void SetBetGlow(eng::SceneObject& button) override;
};

class BetAmount final : public Families::Pellisk::BetAmount {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::PlayerData {};
class SoundManager final : public Common::SoundManager {};

/// The game's ticket and report printer: the digit ticket page.
class BarcodeGenerator_Morvayne final : public Common::DigitTicketPrinter {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Morvayne";
};

class InfoPanel final : public Common::InfoPanel {
public:
    InfoPanel() : Common::InfoPanel(Families::Pellisk::WheelInfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};

/// The results strip: a background picture per digit (`m_Result0` ... `m_Result9`) under each card;
/// a card's booster picture only for a booster with a picture, else hidden.
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    void Read(const eng::Props& props);
    /// The background of `drawNo` when it is exactly one of "0" to "9", else none.
    std::optional<std::string> DigitBackground(const std::string& drawNo) const;

    std::array<std::string, 10> m_Result;  ///< entry d: the background of digit d
};

/// An older result's card; SetBaaseImage puts the digit's background under it first.
class HistoryBase final : public Common::HistoryBase {
public:
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
    void SetBaaseImage(const std::string& drawNo);
};

/// The newest result's card, filled as the older ones.
class HistoryBase_Special final : public Common::HistoryBase_Special {
public:
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
    void SetBaaseImage(const std::string& drawNo);
};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Morvayne.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Morvayne
