/*
 * Fits the chart game onto the triple-digit family by supplying its profile, result reading, chart
 * numbering and printer layout. A result such as "128-1" is split into chart number and single,
 * and the profile's codec passes them on as two parts in the order the reveal reads them.
 * UIManager names the betting positions when the screen wakes and later finds the drawn ones by
 * those names, so the name format in AssignBetButtonSerialNumbers and in GlowResult has to stay
 * the same. RegisterAll makes the classes available under the profile's name.
 */
#include "games/tazvoren/Tazvoren.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "games/families/lottery/LotteryFamily.h"
#include "games/families/lottery/Rules.h"
#include "platform/Url.h"

namespace Tazvoren {

// Builds the reader that turns a result text into a DrawOutcome. It takes the digits from the part
// before the first '-', so "128-1" and a bare "128" are read, while "1-2-8" is refused because its
// first part is only "1".
Common::OutcomeCodec ChartOutcome()
{
    Common::OutcomeCodec codec;
    codec.read = [](std::string_view text) -> std::optional<Common::DrawOutcome> {
        const ResultParts parts = SplitResult(text);
        const auto digits = ReadDrawDigits(parts.triple);
        if (parts.triple.size() != 3 || !digits) return std::nullopt;
        Common::DrawOutcome o;
        o.drawno = std::string(text);
        // There are two parts on each success, the second empty when the text has no single. The
        // single is cut to one character, so "128-12" yields "128" and "1".
        o.parts = {parts.triple, parts.single.substr(0, 1)};
        return o;
    };
    codec.failureLine = "Unexpected triple format: {}";
    return codec;
}

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Tazvoren";
        // The family's values go in first and the lines below replace some of them; calling this
        // later would risk overwriting the game's own settings.
        Families::TripleDigit::ApplyTripleDigitValues(p);
        p.outcome = ChartOutcome();
        // Sold after the draw's time id, into the lottery's create-bet path, with `qty` lines.
        p.paths.createBet = "/api/app/createbetnew";
        p.createBet.ticketData = Common::TicketDataShape::Array;
        p.createBet.noTicketDataText = "⚠️ ticketData array empty or missing";
        p.ticketFetch.reprintUrl = "📥 Fetching ticket details from: {0}";
        p.lateResumeLogText = ".......Time less than 5 seconds - returning to main menu.";
        p.historyReplyLogText = "Historyy : {0}";
        p.autoBetLogText = "Auto Bet Placed {0}";
        // The whole group is assigned at once, so a key text not named here falls back to its
        // default and not to one the family set.
        p.keys = {.enter = "eEnterClickedd",
                  .betByKey = "Bet Button Clicked KeyBoarddd",
                  .rebetByKey = "Rebet Button Clicked KeyBoarddd",
                  .escape = "Back button pressed",
                  .escapeRefused = "Clsoe nhi ho rha haii............."};
        p.previousBetsUrlLogText = "📡 Requesting Bet Data from: {0}";
        p.claimUrlLogText = "📤 Sending claim request to: {0}";
        p.drawBalanceReplyLogText = "Draw Balance Response: {0}";
        p.lines.qtyKey = "qty";
        // The account is watched on this screen as in the lobby: another device taking it over
        // sends this one back to sign-in.
        p.startup = {Common::StartupStep::Balance, Common::StartupStep::LastResults, Common::StartupStep::Timer,
                     Common::StartupStep::DeviceCheck, Common::StartupStep::PreviousBets, Common::StartupStep::TempWin};
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = Families::TripleDigit::InfoProfile("tazvoren", "Tazvoren");
    return profile;
}

// --- ApiHandler ----------------------------------------------------------------------------------

void ApiHandler::CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws)
{
    // The sale takes two requests: the first asks for the draw's time id with this game's id and
    // the admin id, and ReadTimeId gets the id out of the reply for the bet that follows. The last
    // argument is the message for a draw that could not be found.
    Sale().CreateBetAfterTimeId(platform::Url::Format(Requests().Root(), Families::Lottery::kTimeIdPath, {m_gameId, Common::RequestClient::AdminId()}),
                         Families::Lottery::ReadTimeId, totalBet, draws,
                         "Bet not sent: the draw could not be found. Please try again.");
}

std::optional<Common::DrawOutcome> ApiHandler::ReadResult(const std::string& drawno)
{
    // Stricter than the codec, which would accept "128" alone: a fresh result must carry a '-'
    // before it is read. The two failures log different lines, the first with the whole text and
    // the second with the chart part only.
    if (drawno.find('-') == std::string::npos) {
        Log::Error("Unexpected drawno format: {}", drawno);
        return std::nullopt;
    }
    const ResultParts parts = SplitResult(drawno);
    auto outcome = Profile().outcome(drawno);
    if (!outcome) {
        Log::Error("Unexpected triple format: {}", parts.triple);
        return std::nullopt;
    }
    Log::Info("COMBINED NUMBER = {}", parts.triple);
    Log::Info("DRAWN SINGLE NUMBER = {}", parts.single);
    return outcome;
}

void ApiHandler::AddToStrip(Families::TripleDigit::GameHistoryHandler& strip, const std::string& drawno)
{
    // The parts go to the strip as split, without the codec's checks or its cut of the single to
    // one character.
    const ResultParts parts = SplitResult(drawno);
    strip.AddTripleDigitHistory(parts.triple);
    strip.AddSingleDigitHistory(parts.single);
    Log::Info("Drawno: {} → Triple: {}, Single: {}", drawno, parts.triple, parts.single);
}

// Unlike ReadResult, this also accepts the "1-2-8" form, and it needs no '-' when the text is
// three digits.
std::optional<std::array<int, 3>> ApiHandler::ResultDigits(std::string_view drawno) const { return ReadDrawDigits(drawno); }

// --- arrows ---------------------------------------------------------------------------------------

ArrowBets::ArrowBets()
    : Families::TripleDigit::ArrowBets({.called = "[ArrowBets] UpdateBetButtons Called",
                                        .notEnoughCoins = "[ArrowBets] Not enough coins to place bet.",
                                        .usingTargets = "[ArrowBets] Using BetAmountTargets Array. Count: {0}",
                                        .nullTarget = "[ArrowBets] NULL BetAmount found in array.",
                                        .targetsPlaced = "[ArrowBets] Total Bets Placed from Array → {0}",
                                        .noButtons = "[ArrowBets] UIManager buttons list is NULL!",
                                        .badRange = "[ArrowBets] Invalid FROM or TO value.",
                                        .rangeFound = "[ArrowBets] Calculated Range → FROM: {0} TO: {1}",
                                        .matched = "[ArrowBets] Matched button → {0}",
                                        .rangePlaced = "[ArrowBets] Total Bets Placed by Arrow → {0}"})
{
}

// --- UIManager -----------------------------------------------------------------------------------

void UIManager::Read(const eng::Props& props)
{
    Typed::Read(props);
    m_leftPaths = props.Get<std::vector<std::string>>("m_BetableButtons_Left", {});
    m_rightPaths = props.Get<std::vector<std::string>>("m_BetableButtons_Right", {});
    // The member's present value is the fallback, so a screen without this key keeps its default.
    isSpecialDolvanti = props.Get<bool>("isSpecialDolvanti", isSpecialDolvanti);
}

void UIManager::Awake()
{
    Typed::Awake();
    // Handles are added in the order of the paths, and a button's place in the list is its chart
    // index. Reordering the paths, or leaving one out, would move the numbers of the buttons after
    // it.
    for (const auto& p : m_leftPaths) m_BetableButtons_Left.emplace_back(Find<eng::Button>(p));
    for (const auto& p : m_rightPaths) m_BetableButtons_Right.emplace_back(Find<eng::Button>(p));
    // Must come after both lists are filled, since the numbering walks them.
    AssignBetButtonSerialNumbers();
}

// Names and labels the positions of both lists through one shared lambda, which receives the list
// and the function giving its chart cells. In chart mode the left list starts with Bet_128 at
// index 0, and index 99 of the right list becomes Bet_000.
void UIManager::AssignBetButtonSerialNumbers()
{
    auto number = [this](const std::vector<eng::Handle<eng::Button>>& list, auto cellOf) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            eng::Button* button = list[i].Get();
            auto* position = button ? button->Object().GetComponent<Families::TripleDigit::BetAmount>() : nullptr;
            // A button without a BetAmount is passed over, but its index is still used up, so the
            // positions after it keep their own numbers.
            if (!position) continue;
            const int index = static_cast<int>(i);
            eng::Label* label = position->BetNumber.Get();
            if (!isSpecialDolvanti) {
                // Plain numbering: two digits below 100, then three digits of index - 100.
                const std::string text = index < 100 ? fmt::format("{:02d}", index) : fmt::format("{:03d}", index - 100);
                button->Object().SetName("Bet_" + text);
                if (label) label->text = text;
                continue;
            }
            const std::optional<ChartCell> cell = cellOf(index);
            if (!cell) continue;  // beyond the chart: the screen's own name stays
            button->Object().SetName(cell->name);
            // The same ink goes to the number and to the stake label, so both follow the cell's
            // place in the checkered pattern.
            const eng::Color ink = cell->whiteText ? eng::Color::White() : eng::Color{0, 0, 0, 1};
            if (label) {
                label->text = cell->label;
                label->color = ink;
            }
            if (eng::Label* stake = position->totalBetPlaced.Get()) stake->color = ink;
        }
    };
    number(m_BetableButtons_Left, LeftCell);
    number(m_BetableButtons_Right, RightCell);
}

// Lights the drawn positions by name: "128-1" starts Bet_128 and Bet_1. A text from which no three
// digits can be read lights nothing, not even the single.
void UIManager::GlowResult(const std::string& drawno, bool restored)
{
    const auto digits = ReadDrawDigits(drawno);
    if (!digits) return;
    if (restored)
        if (Families::TripleDigit::TriplesTableController* tables = Tables()) tables->OpenBetTable((*digits)[0]);
    StartSpriteChangeByName(fmt::format("Bet_{}{}{}", (*digits)[0], (*digits)[1], (*digits)[2]));
    StartSpriteChangeByName(fmt::format("Bet_{}", SingleDigitOf(drawno)));
}

// --- printer ---------------------------------------------------------------------------------------

BarcodeGenerator_Tazvoren::BarcodeGenerator_Tazvoren()
{
    // These members are inherited, so they are set in the body and not in an initializer list.
    BetColumns = 3;
    // The separator matches the header's width: "No. Point " is 10 characters, and three columns
    // of it make 30. A change to BetColumns needs both strings changed with it.
    BetTableSeparator = std::string(30, '-');
    BetTableHeader = "No. Point No. Point No. Point ";
    reportTitle = "Tazvoren";
}

void RegisterAll(eng::Registry& registry)
{
    // A new class of this game has to be added to this list to be registered along with the
    // others.
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ArrowBets, TriplesTableController, ShineStar, DolvantiAnim,
                                 TableUIOrderManager, GameHistoryHandler,
                                 HistoryBase, ChipsGrand, ClaimInputManager, PlayerData, SoundManager, InfoPanel,
                                 GameHistoryData, ReportDetailsData, BarcodeGenerator_Tazvoren, TorveskDolvantiController>(
        registry, Profile().name);
}

}  // namespace Tazvoren
