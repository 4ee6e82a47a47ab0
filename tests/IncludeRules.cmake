# Fails when a source includes a folder its layer may not reach: arrows point down only, no game
# includes another game, and a game reaches only the family kits the list of games names for it.
# Run as: cmake -DSRC_DIR=<src> -DGAMES=<game>=<kit>,<kit>:<game>=...: -P <this file>
cmake_minimum_required(VERSION 3.25)

# Each row: a folder under src, and the folders its sources may include (besides their own).
set(rules
  "engine|"
  "render|engine"
  "platform|engine"
  "webview|engine platform"
  "shell|engine platform"
  "services|engine platform shell"
  "games/common|engine platform render services shell"
  "games/families/cardwheel|engine platform services games/common"
  "games/families/chasinglight|engine platform services games/common games/families/roulette"
  "games/families/lottery|engine platform services games/common"
  "games/families/pellisk|engine platform services games/common"
  "games/families/roulette|engine platform services games/common"
  "games/families/tripledigit|engine platform services games/common"
  "app|engine platform render services shell games")
string(REPLACE ":" ";" GAMES "${GAMES}")
foreach(entry ${GAMES})
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 game)
  set(allowed "engine platform services shell games/common")
  list(LENGTH parts n)
  if(n GREATER 1)
    list(GET parts 1 kits)
    string(REPLACE "," ";" kits "${kits}")
    foreach(kit ${kits})
      string(APPEND allowed " games/families/${kit}")
    endforeach()
  endif()
  list(APPEND rules "games/${game}|${allowed}")
endforeach()

# The folder an include names: "games/<x>" or "games/families/<x>" for the games, else its first part.
function(include_folder path out)
  if(path MATCHES "^games/families/([^/]+)/")
    set(${out} "games/families/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^games/([^/]+)/")
    set(${out} "games/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
set(checked "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(allowed "")
  if(n GREATER 1)
    list(GET parts 1 allowed)
    string(REPLACE " " ";" allowed "${allowed}")
  endif()
  if(NOT IS_DIRECTORY ${SRC_DIR}/${folder})
    list(APPEND faults "src/${folder}: the rules name it, but it does not exist")
    continue()
  endif()
  list(APPEND checked ${folder})
  file(GLOB_RECURSE sources ${SRC_DIR}/${folder}/*.h ${SRC_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" path "${line}")
      include_folder("${path}" target)
      if(target STREQUAL "" OR target STREQUAL folder)
        continue()
      endif()
      set(ok FALSE)
      foreach(a ${allowed})
        if(target STREQUAL a OR (a STREQUAL "games" AND target MATCHES "^games/"))
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH shown ${SRC_DIR} ${source})
        list(APPEND faults "src/${shown} (${folder}) includes ${path}")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every folder with sources has a row, so a new one cannot slip past the rules.
file(GLOB_RECURSE all_sources RELATIVE ${SRC_DIR} ${SRC_DIR}/*.h ${SRC_DIR}/*.cpp)
foreach(source ${all_sources})
  include_folder("${source}" folder)
  if(NOT folder STREQUAL "" AND NOT folder IN_LIST checked)
    list(APPEND faults "src/${source}: its folder ${folder} has no row in the include rules")
  endif()
endforeach()
list(REMOVE_DUPLICATES faults)
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes that break the layers:\n${text}")
endif()
list(LENGTH checked count)
message(STATUS "the includes of ${count} folders keep to their layers")
