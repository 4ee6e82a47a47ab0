#pragma once
// Quenmar's own rules, free of the engine: how a bet position's covered numbers become its label
// ("17", "1-2", "0-00") and how a restored label finds its position again, the getBetDataNew
// reply of a restore, the reading of a drawn number, the ticket's sorted points and the message
// pair the reveal shows. 37 stands for double zero wherever numbers are floats; "00" wherever
// they are texts.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Result.h"
#include "games/common/Outcome.h"
#include "games/families/roulette/Labels.h"

namespace Quenmar {

// The labels are the roulette family's.
using Families::Roulette::CoversSameNumbers;
using Families::Roulette::IsDoubleZero;
using Families::Roulette::kDoubleZero;
using Families::Roulette::LabelOf;
using Families::Roulette::NumberText;
using Families::Roulette::PointsText;
using Families::Roulette::RoundToCents;
using Families::Roulette::SortOrder;
using Families::Roulette::TicketItems;

/// One label of a restore reply: its stake summed over its rows and rounded to cents.
struct RestoredLabel {
    std::string label;
    float amount = 0;
};

/// The getBetDataNew reply of a restore.
struct BetDataNewReply {
    bool success = false;
    /// `data` is an object with at least one member (false: nothing to restore).
    bool hasMembers = false;
    /// The array members of `data` in document order (their amounts may be 0).
    std::vector<RestoredLabel> labels;
    /// `resultDrawno` of the first row of the first array member, when it is not empty.
    std::optional<std::string> glowNumber;
};
/// Reads the reply: `success` (missing: false); `data` an object whose members are labels with
/// arrays of rows {`sumDrawQty`, `resultDrawno`}; members that are no array are skipped, rows that
/// are no object count 0. Fails only when the text is not a JSON object.
eng::Result<BetDataNewReply> ReadBetDataNew(std::string_view body);

/// The drawn number: "00", or an integer 0..36 written without leading zeros ("07" -> "7").
/// Its one part is the clip name of the reveal.
Common::OutcomeCodec RouletteOutcome();
/// The wheel's rest-pose number of an outcome: 37 for "00", otherwise the number.
int RestNumber(const Common::DrawOutcome& outcome);


/// A position's hover text and its colour ("#E53935"), by the position's object name; nothing for
/// a name outside the families (the zero buttons among them).
struct Tooltip {
    std::string text;
    std::string colour;
};
std::optional<Tooltip> TooltipOf(std::string_view positionName);

/// The two texts of the message lines when a reveal starts: the demo label (printer mode only)
/// and the bottom line. A draw is paid when a bet of it was accepted by the server.
struct RevealMessages {
    std::string demoGame;
    std::string bottom;
};
RevealMessages RevealMessagesFor(bool printerMode, bool paidDraw);

}  // namespace Quenmar
