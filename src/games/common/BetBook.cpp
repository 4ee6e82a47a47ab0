/*
 * Keeps the stakes of one board and moves coins through the host as they are placed, cancelled,
 * repeated, sent or cleared. playerBets holds the lines on the board, betOrderStack the single
 * placings in time order for the cancels, m_held the part already sent, and playerRebetsBets the
 * board of the last send. Each line points at its position without owning it, so positions must
 * outlive these lists. A position's betAmount is kept beside its lines, and a change to one needs
 * the matching change to the other.
 */
#include "games/common/BetBook.h"

#include <algorithm>

#include "engine/Log.h"
#include "games/common/Text.h"

namespace Common {

std::optional<std::string> BetBookHost::DrawNumberOf(const BetSpot& spot) const
{
    return BetBook::DrawNumberOf(spot.SpotName());
}

bool BetBookHost::RestoresOnto(const BetSpot& spot, const std::string& drawno) const
{
    const std::string name = spot.SpotName();
    // The underscore is part of the comparison, so draw number 2 matches "A_2" but not "A_12".
    const std::string suffix = "_" + drawno;
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Profile and host are kept as pointers and must outlive the book.
BetBook::BetBook(const GameProfile& profile, BetBookHost& host)
    : currentBetAmount(profile.defaultChip), m_profile(&profile), m_host(&host)
{
}

void BetBook::SetCurrentBet(float value)
{
    m_host->PlayButtonClickSound();
    currentBetAmount = value;
    if (!m_profile->texts.chipChosen.empty()) Log::Info(fmt::runtime(m_profile->texts.chipChosen), PlainNumber(value));
}

bool BetBook::RefusedWhileClosed() const
{
    // Every stake passes here, whatever button or key asked for it: a locked board alone does not
    // stop the buttons that are not part of it.
    if (!m_host->BetsClosed()) return false;
    Log::Info("🚫 Bets are closed: nothing placed.");
    return true;
}

// Returns the position's first line, or nullptr. The pointer goes stale once playerBets grows or
// loses a line.
BetData* BetBook::FindLine(const BetSpot& spot)
{
    const auto it = std::find_if(playerBets.begin(), playerBets.end(), [&](const BetData& d) { return d.bet == &spot; });
    return it == playerBets.end() ? nullptr : &*it;
}

// Sets the stake instead of adding to it, and neither charges coins nor records a placing in
// betOrderStack.
void BetBook::RestoreStake(BetSpot& spot, float amount)
{
    if (BetData* line = FindLine(spot)) line->amount = amount;
    else playerBets.push_back({&spot, amount});
    spot.betAmount = amount;
    SetCurrentBetAmountOnChips(spot);
}

// Each member goes through the full click with its own coin and cap checks, so some may be refused
// while others are staked. False means only that bets were closed.
bool BetBook::PlaceOnMembers(const std::vector<BetSpot*>& members)
{
    if (RefusedWhileClosed()) return false;
    for (BetSpot* member : members)
        if (member) OnBetButtonClicked(*member);
    return true;
}

// Stakes the chosen chip on every member or on none: the coins must cover all charged members
// before the first is touched. With a chip of 10 and six members, five of them charged, 50 coins
// are needed. The cap is compared with the group's own stake, and a cap of 0 means no limit.
void BetBook::PlaceOnGroup(const BetSpot& group, const std::vector<BetSpot*>& members, const std::string& name,
                           bool logSuccess)
{
    if (RefusedWhileClosed()) return;
    m_host->StopBetWinGlow();
    const float amount = currentBetAmount;
    if (m_host->TotalCoins() < amount) {
        Log::Info("Not enough coins!");
        m_host->ShowNotEnoughCoins();
        return;
    }
    if (m_profile->perPositionCap > 0 && amount + group.betAmount > m_profile->perPositionCap) {
        Log::Info("Bet exceeds 10,000 limit!");
        return;
    }
    if (amount <= 0) return;
    std::size_t charged = 0;
    for (const BetSpot* member : members)
        if (member && member->Rules().charged) ++charged;
    if (members.empty()) {
        Log::Warning("No previous {} bets found!", name);
    } else if (m_host->TotalCoins() < amount * static_cast<float>(charged)) {
        // Members that are never charged (the group itself) cost nothing, so they need no cover.
        Log::Info("Not enough coins to place {} bet!", name);
        m_host->ShowNotEnoughCoins();
    } else {
        for (BetSpot* member : members) {
            if (!member) continue;
            // The line and betAmount are updated before the chips are drawn, because the label
            // reads betAmount and the board total is summed from the lines.
            AddBets(*member, amount);
            if (member->Rules().charged) m_host->SubtractCoins(amount);
            member->betAmount += amount;
            SetCurrentBetAmountOnChips(*member);
            UpdateButtonSprite(*member);
        }
        m_host->StartBetGlow(0.2);
        if (logSuccess) Log::Info("{} bet placed successfully! Current Bet Amount: {}", name, PlainNumber(amount));
    }
    m_host->PlayButtonClickSound();
}

// Coins are checked only for charged positions, the cap for all. With a cap of 100 and a stake of
// 90, a chip of 10 is taken and a chip of 20 refused. A chip of zero plays the click but places
// nothing.
void BetBook::OnBetButtonClicked(BetSpot& spot)
{
    if (RefusedWhileClosed()) return;
    m_host->StopBetWinGlow();
    const float amount = currentBetAmount;
    const bool charged = spot.Rules().charged;
    if (charged && m_host->TotalCoins() < amount) {
        Log::Info(m_profile->texts.notEnoughCoins);
        m_host->ShowNotEnoughCoins();
        return;
    }
    if (m_profile->perPositionCap > 0 && amount + spot.betAmount > m_profile->perPositionCap) {
        Log::Info(m_profile->texts.capExceeded);
        m_host->ShowCapReached();
        return;
    }
    m_host->PlayButtonClickSound();
    if (amount > 0) {
        AddBets(spot, amount);
        if (charged) m_host->SubtractCoins(amount);
        spot.betAmount += amount;
        SetCurrentBetAmountOnChips(spot);
        m_host->StartBetGlow(0.2);
        UpdateButtonSprite(spot);
    }
}

void BetBook::SetCurrentBetAmountOnChips(BetSpot& spot)
{
    if (spot.betAmount <= 0) spot.RemoveChips();
    else spot.ShowChips(spot.betAmount);
    m_host->SetTotalBetPlacedValue(GetTotalBetAmount());
}

void BetBook::UpdateButtonSprite(BetSpot& spot) { spot.ShowPicture(spot.betAmount > 0); }

// Changes the position and the coins but not playerBets, so the clearing loops can call it while
// walking that list, and callers must adjust the lines themselves. A negative amount raises the
// stake and takes coins, which DoubleBet uses.
void BetBook::BackBetAmount(BetSpot& spot, float amount, bool addCoins)
{
    spot.betAmount -= amount;
    if (addCoins && spot.Rules().refunded) m_host->AddCoins(amount);
    if (spot.betAmount > 0) SetCurrentBetAmountOnChips(spot);
    else spot.RemoveChips();  // the total label keeps its text on this branch
    UpdateButtonSprite(spot);
}

// Drops the position from both the board and the placing order, so no later cancel finds it, and
// returns the sum of its lines.
float BetBook::RemoveLines(const BetSpot& spot)
{
    float amount = 0;
    for (const BetData& line : playerBets)
        if (line.bet == &spot) amount += line.amount;
    std::erase_if(playerBets, [&](const BetData& d) { return d.bet == &spot; });
    std::erase_if(betOrderStack, [&](const BetData& d) { return d.bet == &spot; });
    return amount;
}

void BetBook::OnRightClickClearBet(BetSpot& spot)
{
    if (spot.betAmount <= 0) return;
    m_host->PlayButtonClickSound();
    // Every line goes (Rebet can give a position a second one): the whole stake is refunded.
    (void)RemoveLines(spot);
    if (spot.Rules().refunded) m_host->AddCoins(spot.betAmount);
    spot.betAmount = 0;
    spot.RemoveChips();
    m_host->SetTotalBetPlacedValue(GetTotalBetAmount());
    UpdateButtonSprite(spot);
    Log::Info(fmt::runtime(m_profile->texts.rightClickCleared), spot.SpotName(), PlainNumber(GetTotalBetAmount()));
}

// Merges into the position's line but records every placing: two chips of 10 make one line of 20
// and two stack entries of 10. A new stake also makes cancel available again where it is limited
// to once per stake.
void BetBook::AddBets(BetSpot& spot, float amount)
{
    m_cancelUsed = false;
    if (BetData* line = FindLine(spot)) line->amount += amount;
    else playerBets.push_back({&spot, amount});
    betOrderStack.push_back({&spot, amount});
}

void BetBook::TakeBackPosition(BetSpot& spot)
{
    if (!FindLine(spot)) return;
    const float amount = RemoveLines(spot);
    if (spot.Rules().refunded) m_host->AddCoins(amount);
    spot.betAmount = 0;
    spot.RemoveChips();
    m_host->SetTotalBetPlacedValue(GetTotalBetAmount());
    UpdateButtonSprite(spot);
    Log::Info("{}{}", m_profile->texts.positionCancelled, spot.SpotName());
}

void BetBook::TakeBackLastEntry()
{
    // The newest line alone: a Rebet line on a staked position goes, the earlier stake stays.
    const BetData last = playerBets.back();
    playerBets.pop_back();
    BetSpot& spot = *last.bet;
    const auto placed = std::find_if(betOrderStack.rbegin(), betOrderStack.rend(), [&](const BetData& d) { return d.bet == &spot; });
    // With no line left, all the position's placings go. Otherwise only its newest one does;
    // next(placed).base() turns the reverse iterator into a forward one at the same element, as
    // erase needs.
    if (FindLine(spot) == nullptr) std::erase_if(betOrderStack, [&](const BetData& d) { return d.bet == &spot; });
    else if (placed != betOrderStack.rend()) betOrderStack.erase(std::next(placed).base());
    BackBetAmount(spot, last.amount, true);
    // Needed because BackBetAmount leaves the total label alone when the stake falls to zero.
    m_host->SetTotalBetPlacedValue(GetTotalBetAmount());
    Log::Info("{}{}", m_profile->texts.positionCancelled, spot.SpotName());
}

// The policies differ in what counts as last. After 10 on A, 5 on B and 20 on A, the lines are A
// 30 and B 5: LastEntry takes back B's 5, LastPosition all 30 of A, and the remaining policy only
// the 20, leaving A with 10.
void BetBook::CancelLastBet()
{
    const CancelLast policy = m_profile->cancelLast;
    if (policy == CancelLast::None) return;
    if (m_profile->cancelOncePerStake && m_cancelUsed) {
        Log::Info(m_profile->texts.cancelOnceUsed);
        return;
    }
    if (policy == CancelLast::LastEntry) {
        if (playerBets.empty()) {
            Log::Info(m_profile->texts.nothingToCancel);
            return;
        }
        m_host->PlayButtonClickSound();
        TakeBackLastEntry();
        m_cancelUsed = true;
        return;
    }
    if (policy == CancelLast::LastPosition) {
        BetSpot* spot = betOrderStack.empty() ? nullptr : betOrderStack.back().bet;
        if (!spot) {
            Log::Info(m_profile->texts.nothingToCancel);
            return;
        }
        m_host->PlayButtonClickSound();
        TakeBackPosition(*spot);
        m_cancelUsed = true;
        return;
    }
    if (betOrderStack.empty()) {
        Log::Info(m_profile->texts.nothingToCancel);
        return;
    }
    const BetData last = betOrderStack.back();
    betOrderStack.pop_back();
    m_host->PlayButtonClickSound();
    BetData* line = FindLine(*last.bet);
    if (!line) return;
    if (last.bet->Rules().refunded) m_host->AddCoins(last.amount);
    Log::Info("Returned {} coins to player. New balance: {}", PlainNumber(last.amount), PlainNumber(m_host->TotalCoins()));
    line->amount -= last.amount;
    last.bet->betAmount -= last.amount;
    if (line->amount <= 0) {
        // The pointer is turned into an index for erase; line must not be used after this.
        playerBets.erase(playerBets.begin() + (line - playerBets.data()));
        last.bet->betAmount = 0;
        last.bet->RemoveChips();
    }
    SetCurrentBetAmountOnChips(*last.bet);
    UpdateButtonSprite(*last.bet);
    Log::Info("Cancelled LAST bet: {} - Amount: {}", last.bet->SpotName(), PlainNumber(last.amount));
    m_cancelUsed = true;
}

void BetBook::ClearAllBetAndReturnCoins()
{
    for (const BetData& line : playerBets) BackBetAmount(*line.bet, line.amount, true);
    playerBets.clear();
    betOrderStack.clear();
    m_held.clear();
    m_host->BoardCleared(false);
    // Set directly, since the loop computed its totals while playerBets was still full.
    m_host->SetTotalBetPlacedValue(0);
}

// The coins stay spent; a send uses this when the host clears the board afterwards.
void BetBook::ClearPlayerBetsAndNoReturnCoins()
{
    for (const BetData& line : playerBets) BackBetAmount(*line.bet, line.amount, false);
    playerBets.clear();
    betOrderStack.clear();
    m_held.clear();
    m_host->BoardCleared(false);
    m_host->SetTotalBetPlacedValue(0);
}

// Refunds only what was never sent. If 30 was sent and 20 added later, the line is 50, held is 30,
// and 20 comes back. The refund is made here, so BackBetAmount is told to return no coins.
void BetBook::ClearAtBetsClose()
{
    for (const BetData& line : playerBets) {
        float held = 0;
        for (const BetData& h : m_held)
            if (h.bet == line.bet) held += h.amount;
        const float unsent = line.amount - held;
        if (unsent > 0 && line.bet->Rules().refunded) m_host->AddCoins(unsent);
        BackBetAmount(*line.bet, line.amount, false);
    }
    playerBets.clear();
    betOrderStack.clear();
    m_held.clear();
    m_host->BoardCleared(true);
    m_host->SetTotalBetPlacedValue(0);
}

void BetBook::Rebet()
{
    if (RefusedWhileClosed()) return;
    m_host->SetRebetInteractable(false);
    if (playerRebetsBets.empty()) {
        Log::Warning("No previous bets found for rebetting!");
        return;
    }
    // The whole cost is summed first, so the stored board returns complete or not at all. Coins
    // exactly equal to the sum are enough.
    float sum = 0;
    for (const BetData& line : playerRebetsBets)
        if (line.bet->Rules().rebetCharged) sum += line.amount;
    if (sum > m_host->TotalCoins()) {
        Log::Info("Not enough coins to rebet!");
        m_host->ShowNotEnoughCoins();
        return;
    }
    for (const BetData& line : playerRebetsBets) {
        // Pushed as a line of its own, not merged through AddBets, so a staked position gets a
        // second line and betOrderStack gets no entry.
        playerBets.push_back(line);
        if (line.bet->Rules().rebetCharged) m_host->SubtractCoins(line.amount);
        line.bet->betAmount += line.amount;
        SetCurrentBetAmountOnChips(*line.bet);
        UpdateButtonSprite(*line.bet);
    }
    Log::Info("Rebet successful!");
    m_host->StartBetGlow(0.2);
}

void BetBook::DoubleBet()
{
    if (playerBets.empty() || RefusedWhileClosed()) return;
    // AddBets changes playerBets, so the loop walks a copy and each original amount is doubled
    // once. Lines of 10 and 20 on one position become 40 and 20, because both additions merge into
    // the first line.
    const std::vector<BetData> copy = playerBets;
    for (const BetData& line : copy) {
        BackBetAmount(*line.bet, -line.amount, true);
        AddBets(*line.bet, line.amount);
    }
    // The totals shown inside the loop were taken before AddBets had raised the line, so the label
    // is set again.
    m_host->SetTotalBetPlacedValue(GetTotalBetAmount());
}

float BetBook::GetTotalBetAmount() const
{
    float total = 0;
    for (const BetData& line : playerBets)
        if (line.bet->Rules().counted) total += line.amount;
    return total;
}

std::string BetBook::TotalBetToString() const { return ShownNumber(GetTotalBetAmount()); }

// Accepts exactly one underscore: "A_12" gives "12", while "12" and "A_B_12" give nothing.
std::optional<std::string> BetBook::DrawNumberOf(const std::string& positionName)
{
    const auto first = positionName.find('_');
    if (first == std::string::npos || positionName.find('_', first + 1) != std::string::npos) return std::nullopt;
    return positionName.substr(first + 1);
}

// Turns the board into the lines of a create-bet request. Positions whose rules say not sent are
// passed over, and those without a draw number are logged and left out. The sent total follows
// inSentTotal, so it can differ from the total on the board.
void BetBook::CheckPlayerPlacedBets()
{
    playerPlacedBets.clear();
    std::vector<SimpleDraw> draws;
    std::string formatted;  // "<position>x<share of each line>", for the send's log line
    float total = 0;
    for (const BetData& line : playerBets) {
        const KindRules rules = line.bet->Rules();
        if (!rules.sent) continue;
        if (const auto drawno = m_host->DrawNumberOf(*line.bet)) {
            playerPlacedBets.push_back(line);
            std::vector<SimpleDraw> lines = EncodeLines(m_profile->lines, *drawno, line.amount);
            // For the log only: a stake of 20 encoded as four lines is written as 5. An empty
            // encoding would otherwise divide by zero.
            const float share = lines.empty() ? 0.0f : line.amount / static_cast<float>(lines.size());
            formatted += (formatted.empty() ? "" : ",") + *drawno + "x" + PlainNumber(share);
            for (SimpleDraw& d : lines) draws.push_back(std::move(d));
            if (rules.inSentTotal) total += line.amount;
        } else {
            Log::Warning("Invalid bet name format: {}", line.bet->SpotName());
        }
    }
    const BetBookTexts& texts = m_profile->texts;
    if (!texts.formattedBets.empty()) Log::Info(fmt::runtime(texts.formattedBets), formatted);
    if (!texts.beforeCreateBet.empty()) Log::Info("{}", texts.beforeCreateBet);
    m_host->CreateBet(PlainNumber(total), draws);
    // Must come before the board may be cleared below, or there would be nothing to rebet.
    StoreRebet();
    // What stays on the board is the server's now: no cancel-last takes it back, and the close
    // of bets does not refund it.
    m_held = playerPlacedBets;
    betOrderStack.clear();
    playerPlacedBets.clear();
    if (m_host->ClearsOnSend()) ClearPlayerBetsAndNoReturnCoins();
}

void BetBook::AddPlayerPrevBet() { playerPlacedBets = playerBets; }

void BetBook::StoreRebet() { playerRebetsBets = playerBets; }

// Replaces the board with bets the server already has. Nothing is charged, and each stake also
// enters m_held so that the close of bets does not refund it. An entry goes to the first matching
// position in board order; one without a match is skipped. Repeated entries for a position become
// separate lines and add up in its betAmount.
void BetBook::RebuildPreviousBets(const std::vector<PreviousBetData>& previousBets, const std::vector<BetSpot*>& board)
{
    ClearAllBetAndReturnCoins();
    for (const PreviousBetData& entry : previousBets) {
        const auto it = std::find_if(board.begin(), board.end(),
                                     [&](const BetSpot* spot) { return spot && m_host->RestoresOnto(*spot, entry.drawno); });
        if (it == board.end()) {
            if (!m_profile->texts.restoreNoPosition.empty()) Log::Warning("{}", m_profile->texts.restoreNoPosition);
            continue;
        }
        const auto qty = static_cast<float>(entry.sumDrawQty);
        playerBets.push_back({*it, qty});
        m_held.push_back({*it, qty});
        (*it)->betAmount += qty;
        SetCurrentBetAmountOnChips(**it);
    }
    m_host->SetTotalBetPlacedValue(GetTotalBetAmount());
}

}  // namespace Common
