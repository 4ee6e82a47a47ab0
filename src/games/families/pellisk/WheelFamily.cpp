/*
 * Supplies the shared behaviour of ten-digit wheel games on top of the common framework: their
 * profile values, bet positions, chip selection, keyboard bets and settle order. Scene paths are
 * stored while properties are read and looked up later. A typed digit goes from the frame update
 * to a position and then through the same chip placement as the rest of the bet book. The profile
 * lists the glow step for every game, and the screen controller drops it for those that do not
 * glow.
 */
#include "games/families/pellisk/WheelFamily.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/common/KeyBetting.h"
#include "games/common/Text.h"

namespace Families::Pellisk {

Common::GameProfile WheelProfile(std::string name)
{
    Common::GameProfile p;
    p.name = std::move(name);
    p.betsCloseAt = 11;
    p.resultWindow = {3, 4};
    p.rearmAt = 89;
    p.nominalDrawLength = 90;
    p.rearmOnNewDrawSync = true;
    Common::TimerLabel seconds = Common::TimerLabel::Of(Common::TimerFormat::RoundedSeconds);
    seconds.repeatAtZeroText = "60";
    p.timerLabels = {seconds};
    // The outcomes are single-character strings, the same form the reprint check accepts.
    p.outcome = Common::Outcomes::OneOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    p.winResult.number = "";
    // The drawn position blinks first, whatever the draw brought.
    p.settle = {Common::SettleStep::WinGlow,    Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose,
                Common::SettleStep::ModeSettle, Common::SettleStep::Resync,          Common::SettleStep::LastResults,
                Common::SettleStep::NextDrawTime, Common::SettleStep::WinLabels};
    p.defaultChip = 5;
    p.betClicks = true;
    p.commandClicks = true;
    p.holdToBet = false;
    p.texts.notEnoughCoins = "❌ Not enough coins!";
    p.texts.capExceeded = "❌ Bet exceeds 10,000 limit!";
    p.modes.printer.betLabel = "Print";
    p.modes.points.betLabel = "Bet";
    return p;
}

const Common::InfoPanelProfile& WheelInfoProfile()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const Common::InfoPanelProfile profile = [] {
        Common::InfoPanelProfile p;
        p.defaultGameId = "laolzgoK";
        p.runsOnlyWhileShown = true;
        return p;
    }();
    return profile;
}

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    // The length is tested before the first character is read, so an empty value is simply
    // unknown; "10" is unknown as well. An unknown value only causes a warning here.
    const bool digit = item.drawno.size() == 1 && item.drawno[0] >= '0' && item.drawno[0] <= '9';
    if (!digit) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

// --- bet positions ------------------------------------------------------------------------------

void BetAmount::Read(const eng::Props& props)
{
    Common::BetAmount::Read(props);
    // Only the path is kept at this point; Awake turns it into an object handle.
    m_glowPath = props.Get<std::string>("BetButtonGlow", "");
    m_stakeMarker = props.Get<bool>("stakeMarker", true);
}

void BetAmount::Awake()
{
    Common::BetAmount::Awake();
    // With no path the handle stays empty, and ShowGlow then does nothing.
    if (!m_glowPath.empty()) BetButtonGlow = eng::Handle<eng::SceneObject>(Object().Find<eng::SceneObject>(m_glowPath));
}

void BetAmount::ShowPicture(bool staked)
{
    Common::BetAmount::ShowPicture(staked);
    // The marker is the first child by position, so reordering the children in the scene changes
    // which object is toggled. The count check covers positions without children.
    if (m_stakeMarker && Object().ChildCount() > 0) Object().Child(0).SetActive(staked);
}

void BetAmount::ShowGlow(bool shown)
{
    if (eng::SceneObject* glow = BetButtonGlow.Get()) glow->SetActive(shown);
}

// --- bet book -------------------------------------------------------------------------------------

void BetManager::Read(const eng::Props& props)
{
    Common::BetManager::Read(props);
    const nlohmann::json& chips = props.Raw("chips");
    if (!chips.is_array()) return;
    for (const auto& c : chips) {
        // An entry lacking either text is passed over, and its chip falls back to the common
        // highlight in SetBetGlow.
        if (!c.is_object() || !c.contains("button") || !c["button"].is_string() || !c.contains("highlight") ||
            !c["highlight"].is_string())
            continue;
        const std::string path = c["button"].get<std::string>();
        const auto slash = path.find_last_of('/');
        // The key is the last path segment because SetBetGlow looks chips up by object name:
        // "Bar/Chip5" is stored as "Chip5". Chips sharing a last segment would share one entry,
        // the later one winning.
        m_highlightPaths[slash == std::string::npos ? path : path.substr(slash + 1)] = c["highlight"].get<std::string>();
    }
}

void BetManager::Start()
{
    Common::BetManager::Start();
    // The screen opens on the default chip, highlighted, with the chip's click.
    SetCurrentBet(currentBetAmount);
    // The highlight is applied to whichever button is recorded as selected by now; without one,
    // nothing lights up.
    if (eng::SceneObject* chip = lastSelectedButton.Get()) SetBetGlow(*chip);
}

void BetManager::SetBetGlow(eng::SceneObject& button)
{
    const auto it = m_highlightPaths.find(button.Name());
    if (it == m_highlightPaths.end()) {
        Common::BetManager::SetBetGlow(button);
        return;
    }
    eng::SceneObject* highlight = Find<eng::SceneObject>(it->second);
    // The old highlight is hidden only if it differs from the new one, so choosing the same chip
    // again does not switch it off and on. It is hidden even when the new path finds no object.
    if (eng::SceneObject* shown = m_shownHighlight.Get(); shown && shown != highlight) shown->SetActive(false);
    if (highlight) highlight->SetActive(true);
    m_shownHighlight = eng::Handle<eng::SceneObject>(highlight);
    lastSelectedButton = eng::Handle<eng::SceneObject>(&button);
}

void BetManager::Update()
{
    if (!useKeyboard) return;
    // Text a focused field took (a scanned ticket id) is not in the typed text: it never bets.
    const std::string& typed = eng::Input::Of(Eng()).TypedText();
    if (typed.empty()) return;
    // Only the first character counts: "57" typed in one frame bets on 5, and "a5" bets on
    // nothing. The empty check above is what makes front() valid.
    const char first = typed.front();
    if (first >= '0' && first <= '9') PlaceBetWithKeyboard(first - '0');
}

void BetManager::PlaceBetWithKeyboard(int key)
{
    const auto& positions = Positions();
    const int count = static_cast<int>(positions.size());
    // A key outside 0 to 9 becomes -1 and is refused together with an index beyond the positions,
    // before the list is accessed.
    const int index = key >= 0 && key <= 9 ? Common::KeyBetting::IndexOfDigit(key) : -1;
    if (index < 0 || index >= count) {
        Log::Info("Invalid key number: {}. Available range: 0-{}", key, count - 1);
        return;
    }
    // The position staked is the one whose button is asked: a closed or locked board refuses keys.
    Common::BetAmount* position = positions[static_cast<std::size_t>(index)].Get();
    if (!position || !position->SpotInteractable() || !position->SpotActive()) {
        Log::Info("Cannot place bet on position {} - button is not interactable!", key);
        return;
    }
    // PlaceChip's effect is judged by comparing the stake before and after, so the log line
    // appears only when the stake really changed.
    const float before = position->betAmount;
    PlaceChip(*position);
    if (position->betAmount != before)
        Log::Info("Placed bet of {} on position {} via keyboard", Common::PlainNumber(currentBetAmount), key);
}

void GrowChip(eng::Handle<eng::SceneObject>& previous, eng::SceneObject& chosen)
{
    // The previous chip is read before the handle is overwritten; the other order would pass the
    // chosen chip as both.
    Common::TweenChipChoice(previous.Get(), chosen);
    previous = eng::Handle<eng::SceneObject>(&chosen);
}

// --- screen controller ----------------------------------------------------------------------------

void UIManager::Settle(Common::SettleStep step)
{
    // Only the glow step can be skipped; every other step goes on to the common controller, so a
    // game without a glow keeps the rest of the settle order.
    if (step == Common::SettleStep::WinGlow && !HasWinGlow()) return;
    Common::UIManager::Settle(step);
}

}  // namespace Families::Pellisk
