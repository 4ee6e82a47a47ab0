/*
 * Supplies what games on a board of twelve numbered tiles have in common: rule values, conversions
 * between object names, draw numbers and ticket cells, and the extra screen controls. UIManager
 * works in stages that build on each other: Read keeps the paths, Awake turns them into handles,
 * Start attaches the click listeners. A group click runs from its button through the positions'
 * names and InGroup to the bet book. Stakes are keyed by the plain decimal from DrawNumberOf,
 * which is also the one spelling BoardNumber accepts when WholeStakes fills the ticket grid.
 */
#include "games/families/chasinglight/ChasingLight.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/BetAmount.h"
#include "games/common/SoundManager.h"
#include "platform/Json.h"

namespace Families::ChasingLight {

Common::GameProfile Profile(std::string name)
{
    Common::GameProfile p;
    p.name = std::move(name);
    p.betsCloseAt = 11;
    p.resultWindow = {2, 3};
    p.rearmAt = 59;
    p.timeReading = Common::TimeReading::Seconds;
    p.printerMode = Common::PrinterModeSource::NotMobile;
    p.outcome = Common::Outcomes::Integer();
    p.outcome.failureLine = "❌ Failed to parse draw number: {}";
    p.modes.printer = {.clearsOnSend = true, .reopensAtSettle = true, .printsTickets = true, .betLabel = {}};
    p.modes.points = {.locksOnBet = true, .takesWins = true, .takePopupOnWin = true, .holdsRevealForUntakenWin = true,
                      .restoresBets = true, .betLabel = {}};
    // The end of a reveal: sounds and the board by mode, then the timer again, the strip, the win
    // labels and the next draw.
    p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                Common::SettleStep::Resync, Common::SettleStep::LastResults, Common::SettleStep::WinLabels,
                Common::SettleStep::NextDrawTime};
    // The same limit is written out in capExceeded below, so the two have to change together.
    p.perPositionCap = 5000;
    p.betClicks = true;
    p.commandClicks = true;
    p.holdToBet = false;
    p.lines = {Common::LineShape::One};
    p.cancelLast = Common::CancelLast::LastEntry;
    p.texts.notEnoughCoins = "Not enough coins!";
    p.texts.capExceeded = "Bet exceeds 5000 limit!";
    p.texts.nothingToCancel = "No bets to cancel.";
    return p;
}

// The line groups are bounded and the parity groups are not: 14 is Even but lies on neither line.
bool InGroup(NumberGroup group, long long n)
{
    switch (group) {
    case NumberGroup::UpperLine: return n >= 1 && n <= 6;
    case NumberGroup::LowerLine: return n >= 7 && n <= 12;
    case NumberGroup::Odd: return n % 2 == 1;
    case NumberGroup::Even: return n % 2 == 0;
    }
    // Reached only by a value that is none of the four enumerators, since each case above returns.
    return false;
}

std::optional<long long> PositionNumber(std::string_view name)
{
    // "Bet_7" splits at its one underscore and "7" is read; "Bet_7_b" has a second underscore and
    // gives nothing.
    const auto first = name.find('_');
    if (first == std::string_view::npos || name.find('_', first + 1) != std::string_view::npos) return std::nullopt;
    return platform::json::ParseInteger(name.substr(first + 1));
}

std::optional<long long> BoardNumber(std::string_view drawno)
{
    const auto number = platform::json::ParseInteger(drawno);
    // Comparing with the number written back leaves one spelling for each tile: "7" passes, "07"
    // does not.
    if (!number || *number < 1 || *number > 12 || drawno != std::to_string(*number)) return std::nullopt;
    return number;
}

std::array<int, 12> WholeStakes(const std::map<std::string, double>& stakes)
{
    std::array<int, 12> points{};
    // A stake is at most 5000 a position (10,000 doubled); the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    for (const auto& [drawno, value] : stakes) {
        const auto number = BoardNumber(drawno);
        // NaN has to be dropped here, because clamp would let it through and casting it to int is
        // undefined.
        if (!number || !std::isfinite(value)) continue;
        // The fraction is cut towards zero, so 12.9 adds 12. The limit of 1e9 fits an int, and as
        // a map holds each key once and BoardNumber takes one spelling, no entry is added to twice
        // and the sum cannot overflow.
        points[static_cast<std::size_t>(*number - 1)] += static_cast<int>(std::trunc(std::clamp(value, -kLimit, kLimit)));
    }
    return points;
}

services::TicketItems TwelveItems(const std::array<int, 12>& points)
{
    services::TicketItems items;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Two numbers share a row, each taking a number cell and a points cell. For i = 7, number
        // 8 goes to row 3, cells 2 and 3. A number without a stake is still listed, with "0".
        auto& row = items[i / 2];
        const std::size_t column = (i % 2) * 2;
        row[column] = std::to_string(i + 1);
        row[column + 1] = std::to_string(points[i]);
    }
    return items;
}

// --- ApiHandler ---------------------------------------------------------------------------------

void ApiHandler::ProcessTimeResponse(std::string_view body)
{
    Log::Info("Timer API Raw Response: {}", body);
    Families::Roulette::ApiHandler::ProcessTimeResponse(body);
}

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    if (!BoardNumber(item.drawno)) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

// --- BetManager --------------------------------------------------------------------------------

void BetManager::Start()
{
    Common::BetManager::Start();
    if (eng::SceneObject* chip = lastSelectedButton.Get()) SetBetGlow(*chip);
}

std::optional<std::string> BetManager::DrawNumberOf(const Common::BetSpot& spot) const
{
    const std::string name = spot.SpotName();
    auto number = Common::BetBook::DrawNumberOf(name);
    if (!number) return std::nullopt;
    // "07" is sent as "7": the leading zeros go before the number is read.
    const auto digits = number->find_first_not_of('0');
    // "Bet_07" gives "07", of which "7" is read, while "10" is kept whole. A text of zeros alone,
    // or an empty one, has no digit to start from, so it is refused with the warning.
    const auto value = digits == std::string::npos ? std::nullopt : platform::json::ParseInteger(number->substr(digits));
    if (!value) {
        Log::Warning("Invalid number in bet name: {}", name);
        return std::nullopt;
    }
    return std::to_string(*value);
}

// --- UIManager ---------------------------------------------------------------------------------

std::vector<std::pair<std::string, eng::Handle<eng::Button>*>> UIManager::Buttons()
{
    // Pairs each property key with the member it fills, so Read and Awake walk the same list. The
    // pointers lead into this object and must not outlive it.
    return {{"m_UpperLineButton", &m_UpperLineButton},
            {"m_LowerLineButton", &m_LowerLineButton},
            {"m_OddButton", &m_OddButton},
            {"m_EvenButton", &m_EvenButton},
            {"m_PrintButton", &m_PrintButton}};
}

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    for (const auto& [key, handle] : Buttons()) {
        std::string path = props.Get<std::string>(key, "");
        // A key without a path is not stored; its handle stays unset, which is why later uses test
        // Get() first.
        if (!path.empty()) m_paths.emplace_back(key, std::move(path));
    }
    m_printImagePath = props.Get<std::string>("m_PrintButtonImage", "");
    m_printTextPath = props.Get<std::string>("m_PrintButtonText", "");
    m_PrintOnSprite = props.Get<std::string>("m_PrintOnSprite", "");
    m_PrintOffSprite = props.Get<std::string>("m_PrintOffSprite", "");
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    for (const auto& [key, handle] : Buttons()) {
        for (const auto& [k, path] : m_paths)
            if (k == key) *handle = eng::Handle<eng::Button>(Find<eng::Button>(path));
    }
    if (!m_printImagePath.empty()) m_PrintButtonImage = eng::Handle<eng::Image>(Find<eng::Image>(m_printImagePath));
    if (!m_printTextPath.empty()) m_PrintButtonText = eng::Handle<eng::Label>(Find<eng::Label>(m_printTextPath));
}

void UIManager::Start()
{
    Common::UIManager::Start();
    const std::pair<eng::Handle<eng::Button>*, NumberGroup> groups[] = {{&m_UpperLineButton, NumberGroup::UpperLine},
                                                                        {&m_LowerLineButton, NumberGroup::LowerLine},
                                                                        {&m_OddButton, NumberGroup::Odd},
                                                                        {&m_EvenButton, NumberGroup::Even}};
    for (const auto& [handle, group] : groups) {
        // The group is copied into the listener because the array is local to Start and is gone by
        // the time of a click.
        if (eng::Button* b = handle->Get()) b->onClick.AddListener(*this, [this, g = group] { PlaceBetOnButtons(g); });
    }
    // Shows the starting state of isPrintON; otherwise the scene's own picture and text would
    // stand until the first click.
    UpdatePrintButtonUI();
    if (eng::Button* b = m_PrintButton.Get()) b->onClick.AddListener(*this, [this] { TogglePrintState(); });
}

void UIManager::SetButtonInteractable(bool value)
{
    Common::UIManager::SetButtonInteractable(value);
    // The common lock may have been held (a sale being checked): the group buttons follow the Bet button.
    const eng::Button* bet = m_BetButton.Get();
    // Read after the common call, which may have changed the button. A screen without a Bet button
    // has no such state to follow, so the requested value is used.
    const bool open = bet ? bet->interactable : value;
    for (eng::Handle<eng::Button>* handle : {&m_UpperLineButton, &m_LowerLineButton, &m_OddButton, &m_EvenButton})
        if (eng::Button* b = handle->Get()) b->interactable = open;
}

// Membership comes from the object's name alone. Buttons that are gone, have no readable number or
// carry no BetAmount are left out. The returned pointers are not owned and are meant for immediate
// use.
std::vector<Common::BetSpot*> UIManager::GroupPositions(NumberGroup group) const
{
    std::vector<Common::BetSpot*> members;
    for (const auto& handle : m_BetableButtons) {
        eng::Button* button = handle.Get();
        if (!button) continue;
        const auto n = PositionNumber(button->Object().Name());
        if (!n || !InGroup(group, *n)) continue;
        if (auto* position = button->Object().GetComponent<Common::BetAmount>()) members.push_back(position);
    }
    return members;
}

void UIManager::PlaceBetOnButtons(NumberGroup group)
{
    // Each position is clicked as if by hand: its own balance and cap checks, its own click sound;
    // the positions the balance no longer covers each raise the banner.
    if (Common::BetManager* bets = Common::BetManager::Instance()) bets->book.PlaceOnMembers(GroupPositions(group));
}

void UIManager::TogglePrintState()
{
    isPrintON = !isPrintON;
    UpdatePrintButtonUI();
}

void UIManager::UpdatePrintButtonUI()
{
    if (eng::Image* image = m_PrintButtonImage.Get()) {
        const std::string& sprite = isPrintON ? m_PrintOnSprite : m_PrintOffSprite;
        // An unset sprite leaves the picture as it is, so a screen can show the state by text
        // only.
        if (!sprite.empty()) image->sprite = sprite;
    }
    if (eng::Label* text = m_PrintButtonText.Get()) text->text = isPrintON ? "Print ON" : "Print OFF";
}

}  // namespace Families::ChasingLight
