/*
 * Gives the twelve-animal board its own values and behaviour on top of the wheel family's classes.
 * Profile feeds the request client, the bet book and the screen controller, so the three work from
 * the same limits. Group bets and the draw numbers sent with a sale both read a position's name
 * through PositionNumber, which keeps the animal staked and the animal sent the same. The print
 * toggle lives in UIManager and ApiHandler consults it there. Ticket stakes pass from SetStakes
 * into m_AnimalBetValue and on to the printed grid.
 */
#include "games/trevasso1/Trevasso1.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/RegisterGame.h"
#include "platform/Json.h"

namespace Trevasso1 {

// Built once, on the first call, from the wheel family's profile with this game's values laid over
// it. The static object outlives the components that are constructed with the reference.
const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::Pellisk::WheelProfile("Trevasso1");
        p.resultWindow = {2, 3};
        p.rearmAt = 59;
        p.nominalDrawLength = 60;
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsFloor, "0")};
        p.outcome = Common::Outcomes::Integer();
        p.outcome.failureLine = "❌ Failed to parse draw number: {}";
        p.winResult = Common::WinResultTexts::Checked();
        p.winResult.number = "";
        p.timerRawReplyLogText = "Timer API Raw Response: {0}";
        p.getErrorText = "GET Error: {0}";
        p.emptyPreviousBetsLogText = "NO DATA ❕ The data array is empty.";
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose,  Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync,          Common::SettleStep::LastResults, Common::SettleStep::WinLabels,
                    Common::SettleStep::NextDrawTime};
        p.defaultChip = 10;
        // The cap is repeated as plain text in capExceeded below, so the two have to change
        // together.
        p.perPositionCap = 5000;
        p.cancelLast = Common::CancelLast::LastEntry;
        p.cancelOncePerStake = true;
        p.texts.notEnoughCoins = "Not enough coins!";
        p.texts.capExceeded = "Bet exceeds 5000 limit!";
        p.texts.nothingToCancel = "No bets to cancel.";
        return p;
    }();
    return profile;
}

// Zeros are stripped before parsing, so "Bet_012" gives 12, while "Bet_00" has nothing left and
// gives no number. There is no upper limit of 12 here: "Bet_40" gives 40, and callers that need an
// animal must test the range themselves.
std::optional<int> PositionNumber(const std::string& name)
{
    const auto drawno = Common::BetBook::DrawNumberOf(name);
    if (!drawno) return std::nullopt;
    const auto first = drawno->find_first_not_of('0');
    if (first == std::string::npos) return std::nullopt;
    const auto n = platform::json::ParseInteger(std::string_view(*drawno).substr(first));
    // The parsed value is wider than int, so the range is tested before the cast narrows it.
    if (!n || *n < -2147483648LL || *n > 2147483647LL) return std::nullopt;
    return static_cast<int>(*n);
}

// --- requests ---------------------------------------------------------------------------------

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    const auto n = platform::json::ParseInteger(item.drawno);
    // Comparing with the number written back accepts only the plain spelling: "7" passes and "07"
    // does not.
    const bool animal = n && *n >= 1 && *n <= 12 && item.drawno == std::to_string(*n);
    if (!animal) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

bool ApiHandler::PrintsTickets() const
{
    const UIManager* ui = UIManager::Instance();
    // Both the common rule and the toggle must agree. With no screen controller present the toggle
    // counts as on.
    return Common::ApiHandler::PrintsTickets() && (!ui || ui->isPrintON);
}

// --- bet book ---------------------------------------------------------------------------------

void BetAmount::Read(const eng::Props& props)
{
    Families::Pellisk::BetAmount::Read(props);
    isSpecialBet = props.Get<bool>("isSpecialBet", false);
}

Common::PositionKind BetAmount::Kind() const
{
    // The special flag wins over whatever kind the family would give; RestoresOnto relies on this
    // to recognise such positions.
    return isSpecialBet ? Common::PositionKind::Special : Families::Pellisk::BetAmount::Kind();
}

void BetManager::SetBetGlow(eng::SceneObject& button) { Families::Pellisk::GrowChip(lastSelectedButton, button); }

// Two kinds of unusable name are told apart: one with no draw number part, such as "Bet", returns
// nothing quietly, while "Bet_x" has a part that is no number and is logged. "Bet_07" is sent as
// "7".
std::optional<std::string> BetManager::DrawNumberOf(const Common::BetSpot& spot) const
{
    const std::string name = spot.SpotName();
    if (!Common::BetBook::DrawNumberOf(name)) return std::nullopt;
    const auto n = PositionNumber(name);
    if (!n) {
        Log::Warning("Invalid number in bet name: {}", name);
        return std::nullopt;
    }
    return std::to_string(*n);
}

bool BetManager::RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const
{
    // The kind is tested first, so a special position never takes a restored entry, even when its
    // name matches.
    return spot.Kind() != Common::PositionKind::Special && Common::BetBookHost::RestoresOnto(spot, drawno);
}

// --- screen controller ------------------------------------------------------------------------

namespace {

// Read and Awake both walk this one table, so a new control needs its member and one row here to
// be both read and bound.
const Common::Binding<UIManager> kBindings[] = {
    COMMON_BINDING(UIManager, m_UpperLineButton), COMMON_BINDING(UIManager, m_LowerLineButton),
    COMMON_BINDING(UIManager, m_OddButton),       COMMON_BINDING(UIManager, m_EvenButton),
    COMMON_BINDING(UIManager, m_PreviousCancelButton), COMMON_BINDING(UIManager, m_PrintButton),
    COMMON_BINDING(UIManager, m_PrintButtonText),
};

}  // namespace

void UIManager::Read(const eng::Props& props)
{
    Families::Pellisk::UIManager::Read(props);
    m_ownPaths.Read<UIManager>(props, kBindings);
}

void UIManager::Awake()
{
    Families::Pellisk::UIManager::Awake();
    m_ownPaths.Bind<UIManager>(*this, kBindings);
}

void UIManager::Start()
{
    Families::Pellisk::UIManager::Start();
    // A button missing from the layout is skipped. The listener captures the member pointer by
    // value because it runs long after this helper has gone.
    auto bind = [this](const eng::Handle<eng::Button>& b, void (UIManager::*fn)()) {
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, [this, fn] { (this->*fn)(); });
    };
    bind(m_UpperLineButton, &UIManager::OnUpperLineClicked);
    bind(m_LowerLineButton, &UIManager::OnLowerLineClicked);
    bind(m_OddButton, &UIManager::OnOddClicked);
    bind(m_EvenButton, &UIManager::OnEvenClicked);
    bind(m_PreviousCancelButton, &UIManager::OnPreviousCancelClicked);
    // Writes the label from the starting value of isPrintON, so it is right before the first
    // click.
    UpdatePrintButtonUI();
    bind(m_PrintButton, &UIManager::TogglePrintState);
}

void UIManager::OnUpperLineClicked()
{
    PlaceBetOnButtons([](int n) { return n >= 1 && n <= 6; });
}

void UIManager::OnLowerLineClicked()
{
    PlaceBetOnButtons([](int n) { return n >= 7 && n <= 12; });
}

void UIManager::OnOddClicked()
{
    PlaceBetOnButtons([](int n) { return n % 2 == 1; });
}

void UIManager::OnEvenClicked()
{
    // Zero would pass this test, but PositionNumber gives nothing for it.
    PlaceBetOnButtons([](int n) { return n % 2 == 0; });
}

// Gathers the matching positions first and hands them to the book in one call. On a fully open
// board of positions 1 to 12, the odd filter gathers six: 1, 3, 5, 7, 9 and 11.
void UIManager::PlaceBetOnButtons(const std::function<bool(int)>& filter)
{
    BetManager* bets = BetManager::Instance();
    if (!bets) return;
    std::vector<Common::BetSpot*> members;
    for (const auto& handle : m_BetableButtons) {
        eng::Button* button = handle.Get();
        // A handle may no longer lead to a button; that entry is passed over and the rest of the
        // group is still staked.
        if (!button) continue;
        const auto n = PositionNumber(button->Object().Name());
        if (!n || !filter(*n)) continue;
        auto* position = button->Object().GetComponent<Common::BetAmount>();
        // A closed board takes no stake from a group button: it would never be sent.
        if (position && button->interactable) members.push_back(position);
    }
    bets->book.PlaceOnMembers(members);
}

void UIManager::OnPreviousCancelClicked()
{
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayButtonClickSound();
    // Which entry goes, and how often, is set by cancelLast and cancelOncePerStake in Profile.
    OnCancelLastBetClicked();
}

void UIManager::TogglePrintState()
{
    // Flipping the flag is enough to change printing, since PrintsTickets reads it afresh on each
    // call; only the label needs refreshing.
    isPrintON = !isPrintON;
    UpdatePrintButtonUI();
}

void UIManager::UpdatePrintButtonUI()
{
    if (eng::Label* label = m_PrintButtonText.Get()) label->text = isPrintON ? "Print ON" : "Print OFF";
}

// --- sounds, printer, panel, strip ------------------------------------------------------------

void SoundManager::PlayAnimalSound(int number)
{
    const auto animal = AnimalOf(number);
    if (!animal) {
        Log::Warning("Unhandled target index: {}", number);
        return;
    }
    Play(*animal);
}

// Row 2, for example, shows "5" with entry 4 and "6" with entry 5. The twelve stakes fill exactly
// six rows, so a grid with more rows would read past the array.
void BarcodeGenerator_Trevasso1::UpdateTicketItems()
{
    for (std::size_t r = 0; r < ticketItems.size(); ++r) {
        ticketItems[r][0] = std::to_string(2 * r + 1);
        ticketItems[r][1] = std::to_string(m_AnimalBetValue[2 * r]);
        ticketItems[r][2] = std::to_string(2 * r + 2);
        ticketItems[r][3] = std::to_string(m_AnimalBetValue[2 * r + 1]);
    }
}

void BarcodeGenerator_Trevasso1::SetStakes(const std::map<std::string, double>& stakes)
{
    // Starting from zero makes an animal without a stake print 0 instead of the previous ticket's
    // figure.
    m_AnimalBetValue = {};
    // A stake is at most 5000 a position; the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    for (const auto& [drawno, points] : stakes) {
        const auto n = platform::json::ParseInteger(drawno);
        // Insisting on the plain spelling means one animal has just one possible key in the map.
        // NaN and infinity are dropped here because a NaN would pass through the clamp, and its
        // cast to int is undefined.
        if (!n || *n < 1 || *n > 12 || drawno != std::to_string(*n) || !std::isfinite(points)) continue;
        // Points lose their fraction: 12.9 counts as 12. Each cell is added to at most once per
        // call, so the limit of 1e9 keeps the sum within int.
        m_AnimalBetValue[static_cast<std::size_t>(*n - 1)] += static_cast<int>(std::trunc(std::clamp(points, -kLimit, kLimit)));
    }
    // The grid holds text copies of the stakes, so it is rewritten once they are all in place.
    UpdateTicketItems();
}

namespace {

// Kept as a function-local static so that the reference InfoPanel's constructor passes on stays
// valid for the panel's whole life.
const Common::InfoPanelProfile& PanelProfile()
{
    static const Common::InfoPanelProfile profile = [] {
        Common::InfoPanelProfile p = Families::Pellisk::WheelInfoProfile();
        p.drawTimeWithDate = false;
        p.claimField = Common::InfoPanelProfile::ClaimField::Untouched;
        return p;
    }();
    return profile;
}

}  // namespace

InfoPanel::InfoPanel() : Typed(PanelProfile()) {}

bool GameHistoryHandler::ShowResults(const Common::DrawResultResponse& reply)
{
    // A failed or empty reply returns before anything is cleared, so the strip keeps the cards it
    // already shows.
    if (!reply.success || reply.data.empty()) return false;
    ClearAllData();
    // Each good reply replaces the whole strip, and entries are not compared, so two equal results
    // get two cards.
    for (const Common::DrawResult& entry : reply.data) AddHistoryItem(entry.drawno, "", "", entry.booster);
    return true;
}

// A component class added to this game has to join this list as well, or it is not registered
// under the profile's name.
void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData,
                                 SoundManager, WinAnimation, InfoPanel, GameHistoryData, ReportDetailsData,
                                 BarcodeGenerator_Trevasso1, GameHistoryHandler, HistoryBase>(registry, Profile().name);
}

}  // namespace Trevasso1
