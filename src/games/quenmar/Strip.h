#pragma once
// The roulette's strip of last results: one card per draw in the server's order, no highlighted
// newest card and no booster, each number written in its colour on the wheel.

#include <optional>
#include <string>

#include "engine/Color.h"
#include "games/common/GameHistoryHandler.h"

namespace Quenmar {

/// "green" for a text that reads as the integer 0 (so "0" and "00"), "red" or "black" for 1 to 36
/// by the wheel's colours, and an empty text for anything else (37 and above, negatives, words).
std::string GetNumberColor(const std::string& result);
/// The card text colour of a colour name: pure red or green, else black in printer mode and
/// white otherwise.
eng::Color CardTextColour(const std::string& colourName, bool printerMode);

class HistoryBase final : public Common::HistoryBase {
public:
    /// The number unchanged ("00" stays "00") in its colour.
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;
};

class GameHistoryHandler final : public Common::GameHistoryHandler {
public:
    /// With `success` and at least one entry: every entry with a draw number gets a card, in reply
    /// order; any other reply leaves the strip as it is.
    bool ShowResults(const Common::DrawResultResponse& reply) override;
};

}  // namespace Quenmar
