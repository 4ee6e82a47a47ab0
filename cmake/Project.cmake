# Shared compile settings: every target of ours links terminal_options.
add_library(terminal_options INTERFACE)
target_compile_options(terminal_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Wunused -Woverloaded-virtual -Wconversion -Wsign-conversion
  # -Wnull-dereference is left out: at -O2 GCC 12 reports it inside libstdc++ for coroutine frames.
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(TERMINAL_WERROR)
  target_compile_options(terminal_options INTERFACE -Werror)
endif()
target_compile_definitions(terminal_options INTERFACE
  TERMINAL_MOBILE=$<BOOL:${TERMINAL_MOBILE}>
  TERMINAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  TERMINAL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

if(TERMINAL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TERMINAL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(TERMINAL_FUZZ)
  add_compile_options(-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

# terminal_add_library(name SOURCES ... DEPS ...): one library per src/ folder.
function(terminal_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC terminal_options ${A_PUBLIC_DEPS} PRIVATE ${A_DEPS})
endfunction()

# terminal_add_test(name SOURCES ... DEPS ...): one GoogleTest program registered with CTest.
function(terminal_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE terminal_options ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(props TIMEOUT 120)
  if(A_LABELS)
    # Discovered tests take one label value; several are joined with "," and `ctest -L` matches
    # any of them, since it searches labels by regular expression.
    string(REPLACE ";" "," labels "${A_LABELS}")
    list(APPEND props LABELS "${labels}")
  endif()
  # The ThreadSanitizer stage builds only the programs it runs (target `threads_tests`).
  if("threads" IN_LIST A_LABELS)
    set_property(GLOBAL APPEND PROPERTY TERMINAL_THREADS_TESTS ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# terminal_add_e2e(name SCRIPT file TIMEOUT seconds LABELS ...): a script of the end-to-end
# harness (tests/e2e), relative to the calling folder, run against this tree's terminal; nothing
# where the terminal is not built.
function(terminal_add_e2e name)
  cmake_parse_arguments(A "" "SCRIPT;TIMEOUT" "LABELS" ${ARGN})
  if(NOT TARGET terminal)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${A_SCRIPT} --terminal $<TARGET_FILE:terminal>)
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT})
endfunction()
