#pragma once
// Everything a game folder builds its thin classes on: the common behaviours, the profiles, the
// typed accessor and the one-call registration.

#include "engine/Routine.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/ChipsGrand.h"
#include "games/common/ClaimInputManager.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/GameProfile.h"
#include "games/common/InfoPanel.h"
#include "games/common/PlayerData.h"
#include "games/common/RegisterGame.h"
#include "games/common/Reveal.h"
#include "games/common/SoundManager.h"
#include "games/common/TicketPrinter.h"
#include "games/common/Typed.h"
#include "games/common/UIManager.h"
