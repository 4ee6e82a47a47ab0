# Every game of the program, one line each. The build registers, links and tests the games from
# this list alone: a listed game whose folder, screen or stand-in entry is missing, or a game folder
# that is not listed, stops the configure.
#
#   terminal_game(<folder> <namespace> FAMILIES <kits...> RESULT <drawno> [CLOCK_TIMER])
#
# <folder>: src/games/<folder> with library games_<folder> and header <Folder>.h, whose namespace
# <namespace> declares Profile() and RegisterAll(); the screen is assets/screens/<Folder>.json and
# the lobby's tile Canvas/Games/<Folder>Button. FAMILIES: the kits under src/games/families it
# builds on (and the only ones it may include). RESULT: a `drawno` the game reads as a draw's
# result, and CLOCK_TIMER: its timer's `time` is read only as "mm:ss" (both for the tests over every
# game). The length of its draws is the stand-in's (standin/seed.json).
set(TERMINAL_GAMES "")
macro(terminal_game folder namespace)
  cmake_parse_arguments(TG "CLOCK_TIMER" "RESULT" "FAMILIES" ${ARGN})
  list(APPEND TERMINAL_GAMES ${folder})
  set(TERMINAL_GAME_${folder}_NAMESPACE ${namespace})
  set(TERMINAL_GAME_${folder}_FAMILIES "${TG_FAMILIES}")
  set(TERMINAL_GAME_${folder}_RESULT "${TG_RESULT}")
  set(TERMINAL_GAME_${folder}_CLOCK_TIMER ${TG_CLOCK_TIMER})
endmacro()

terminal_game(brisola   Brisola                       RESULT 7)
terminal_game(pellisk   Pellisk   FAMILIES pellisk    RESULT 7)
terminal_game(morvayne  Morvayne  FAMILIES pellisk    RESULT 7)
terminal_game(quenmar   Quenmar   FAMILIES roulette   RESULT 17)
terminal_game(feyvarn16 Feyvarn16 FAMILIES cardwheel roulette RESULT JD)
terminal_game(yarvo     Yarvo     FAMILIES roulette   RESULT 5)
terminal_game(galdrin   Galdrin                       RESULT 7)
terminal_game(feyvarn12 Feyvarn12 FAMILIES cardwheel pellisk RESULT JD)
terminal_game(kestimo   Feyvarn12_Kestimo FAMILIES cardwheel pellisk RESULT QS)
terminal_game(sornabel  Sornabel  FAMILIES pellisk    RESULT 5)
terminal_game(dolvanti  Dolvanti  FAMILIES tripledigit RESULT 5-0-7)
terminal_game(trevasso1 Trevasso1 FAMILIES pellisk    RESULT 7)
terminal_game(trevasso2 Trevasso2 FAMILIES chasinglight roulette RESULT 7)
terminal_game(tindravel Tindravel FAMILIES lottery    RESULT 12 CLOCK_TIMER)
terminal_game(hestran   Hestran   FAMILIES chasinglight RESULT 3)
terminal_game(tazvoren  Tazvoren  FAMILIES lottery tripledigit RESULT 250-7)
terminal_game(ombrel    Ombrel    FAMILIES chasinglight lottery RESULT 7)

# games_<folder> for every listed game.
set(TERMINAL_GAME_LIBRARIES "")
foreach(game ${TERMINAL_GAMES})
  list(APPEND TERMINAL_GAME_LIBRARIES games_${game})
endforeach()

# The screen name of a game folder: its first letter capitalised.
function(terminal_game_screen folder out)
  string(SUBSTRING ${folder} 0 1 first)
  string(SUBSTRING ${folder} 1 -1 rest)
  string(TOUPPER ${first} first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()
