#pragma once
// The result of a draw as a game reads it: the server's `drawno` text read by the game's codec
// into the parts its reveal and strip need (a digit, "00", a card's rank and suit, "X-Y-Z"), never
// a number cast. A text the codec cannot read gives no outcome; what the reveal then shows is
// decided in one place (Reveal::Begin: none).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

struct DrawOutcome {
    std::string drawno;              ///< the text as the server wrote it
    std::vector<std::string> parts;  ///< the codec's reading ({"7"}; {"K", "H"}; {"3", "1", "4"})
    std::optional<long long> number; ///< the whole text as an integer, when it is one
    std::optional<long long> booster;///< the reply's booster when it is an integer (read per game)
    std::optional<std::string> boosterText = std::nullopt;  ///< the reply's booster as the server wrote it, when present

    bool operator==(const DrawOutcome&) const = default;
};

/// A game's reading of `drawno`.
struct OutcomeCodec {
    std::function<std::optional<DrawOutcome>(std::string_view drawno)> read;
    /// Logged as an error (with the text) when `read` gives nothing.
    std::string failureLine = "❌ Failed to parse drawno. Value: {}";

    std::optional<DrawOutcome> operator()(std::string_view drawno) const { return read ? read(drawno) : std::nullopt; }
};

namespace Outcomes {
/// Any integer text ("7", "-2", "123"); its one part is the text.
OutcomeCodec Integer();
/// Two-character codes split as all but the last character and the last one ("KH" -> "K", "H";
/// "10S" -> "10", "S"); shorter texts are refused.
OutcomeCodec RankSuit();
/// `count` integers joined by "-" ("3-1-4"); each part is one integer text.
OutcomeCodec Dashed(std::size_t count);
/// One of the listed texts exactly ("1" … "12", "00").
OutcomeCodec OneOf(std::vector<std::string> texts);
}  // namespace Outcomes

}  // namespace Common
