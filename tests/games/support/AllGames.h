#pragma once
// The seventeen game screens with their registration, for the tests that run one rule over every
// game. A target that includes this links every game's library.

#include "engine/Registry.h"
#include "games/brisola/Brisola.h"
#include "games/dolvanti/Dolvanti.h"
#include "games/feyvarn12/Feyvarn12.h"
#include "games/feyvarn16/Feyvarn16.h"
#include "games/galdrin/Galdrin.h"
#include "games/hestran/Hestran.h"
#include "games/kestimo/Kestimo.h"
#include "games/morvayne/Morvayne.h"
#include "games/ombrel/Ombrel.h"
#include "games/pellisk/Pellisk.h"
#include "games/quenmar/Quenmar.h"
#include "games/sornabel/Sornabel.h"
#include "games/tazvoren/Tazvoren.h"
#include "games/tindravel/Tindravel.h"
#include "games/trevasso1/Trevasso1.h"
#include "games/trevasso2/Trevasso2.h"
#include "games/yarvo/Yarvo.h"

namespace games_test {

struct Game {
    const char* screen;
    void (*registerAll)(eng::Registry&);
    bool clockTimer = false;  ///< the timer's `time` is read only as "mm:ss"
};

inline const Game kAllGames[] = {
    {"Brisola", Brisola::RegisterAll},     {"Pellisk", Pellisk::RegisterAll},
    {"Morvayne", Morvayne::RegisterAll},   {"Quenmar", Quenmar::RegisterAll},
    {"Feyvarn16", Feyvarn16::RegisterAll}, {"Yarvo", Yarvo::RegisterAll},
    {"Galdrin", Galdrin::RegisterAll},     {"Feyvarn12", Feyvarn12::RegisterAll},
    {"Kestimo", Feyvarn12_Kestimo::RegisterAll}, {"Sornabel", Sornabel::RegisterAll},
    {"Dolvanti", Dolvanti::RegisterAll},   {"Trevasso1", Trevasso1::RegisterAll},
    {"Trevasso2", Trevasso2::RegisterAll}, {"Tindravel", Tindravel::RegisterAll, true},
    {"Hestran", Hestran::RegisterAll},     {"Tazvoren", Tazvoren::RegisterAll},
    {"Ombrel", Ombrel::RegisterAll},
};

}  // namespace games_test
