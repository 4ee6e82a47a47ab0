#pragma once
// The card vocabulary of the card-wheel games, free of the engine: the sixteen codes (a rank
// letter A, J, Q, K then a suit letter S, H, D, C; "KH" is the king of hearts; the twelve-card
// games have no aces) and the eight groups a group button spreads its chip over.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Families::CardWheel {

/// AS, AH, AD, AC, JS, ..., KC.
const std::array<std::string, 16>& CardCodes();
/// True for one of the sixteen codes exactly.
bool IsCardCode(std::string_view code);
/// True for one of the twelve codes without an ace.
bool IsTwelveCardCode(std::string_view code);

/// The eight groups, in the order a group button's flags are tried.
enum class CardGroup { Hearts, Clubs, Diamonds, Spades, Jacks, Queens, Kings, Aces };

struct GroupInfo {
    CardGroup group;
    const char* flag;        ///< the group button's screen flag ("isAllHearts")
    const char* list;        ///< the BetManager's screen list of the group ("allHeartsBets")
    const char* buttonName;  ///< the group button's object name ("AllHeartBet"), never sent
    const char* title;       ///< the group in log lines ("All Hearts")
};

/// The eight groups in flag order.
const std::array<GroupInfo, 8>& Groups();
const GroupInfo& InfoOf(CardGroup group);
/// True when `name` is one of the eight group buttons' object names.
bool IsGroupButtonName(std::string_view name);

}  // namespace Families::CardWheel
