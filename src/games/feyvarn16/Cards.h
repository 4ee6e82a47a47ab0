#pragma once
// The sixteen-card game's cards: the card-wheel family's sixteen codes and eight groups.

#include "games/families/cardwheel/Cards.h"

namespace Feyvarn16 {

using Families::CardWheel::CardCodes;
using Families::CardWheel::CardGroup;
using Families::CardWheel::GroupInfo;
using Families::CardWheel::Groups;
using Families::CardWheel::InfoOf;
using Families::CardWheel::IsCardCode;
using Families::CardWheel::IsGroupButtonName;

}  // namespace Feyvarn16
