# Checks the include lines of src/ against the folder arrows of the README's layout section:
# a folder may include its own files and those of the folders its arrow points to, nothing else.
# Included from CMakeLists.txt it adds the CTest entries; run as a script it does the check:
#   cmake -DSRC=<src dir> -P IncludeArrows.cmake
# PLANT=<file>:<header> adds one include line that is not in the sources (the entry that shows
# the check failing uses it). Exits with an error naming every include that crosses an arrow.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME include_arrows COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src
           -P ${CMAKE_CURRENT_LIST_FILE})
  # The table including the win board is the kind of include the check is there to stop.
  add_test(NAME include_arrows_catch_a_wrong_include COMMAND ${CMAKE_COMMAND}
           -DSRC=${PROJECT_SOURCE_DIR}/src -DPLANT=table/TableScene.cpp:results/WinBoard.h
           -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(include_arrows_catch_a_wrong_include PROPERTIES
    PASS_REGULAR_EXPRESSION "src/table/TableScene.cpp: table may not include results/WinBoard.h")
  # The build holds the same arrows: a source of the table, compiled with the table library's
  # include roots, finds the rules' headers and none of the results'.
  set(planted ${PROJECT_BINARY_DIR}/planted)
  file(WRITE ${planted}/table_includes_game.cpp "#include \"game/Card.h\"\n")
  file(WRITE ${planted}/table_includes_results.cpp "#include \"results/WinBoard.h\"\n")
  foreach(case game results)
    add_test(NAME include_roots_of_the_table_${case} COMMAND ${CMAKE_CXX_COMPILER} -std=c++20
             -fsyntax-only "-I$<JOIN:$<TARGET_PROPERTY:pyramid_table,INCLUDE_DIRECTORIES>,;-I>"
             ${planted}/table_includes_${case}.cpp COMMAND_EXPAND_LISTS)
  endforeach()
  set_tests_properties(include_roots_of_the_table_results PROPERTIES
    PASS_REGULAR_EXPRESSION "error: results/WinBoard.h: No such file|.results/WinBoard.h. file not found")
  return()
endif()

# engine/platform is the bottom of everything; the other engine folders stand on each other so.
set(engine_platform)
set(engine_core engine/platform)
set(engine_render engine/platform engine/core)
set(engine_media engine/platform engine/core)
set(engine_text engine/platform engine/core engine/render)
set(engine_fx engine/platform engine/core engine/render)
set(engine_ui engine/platform engine/core engine/render engine/text engine/fx)
set(engine_all engine/platform engine/core engine/render engine/text engine/fx engine/media engine/ui)

# The folders of the game, lowest first. The peers (the table and the boards) never include
# each other; the shell puts them together and the app starts everything.
set(allowed_game engine/platform)
set(allowed_bridge ${engine_all})
set(allowed_screen ${allowed_bridge} game bridge)
set(allowed_host ${allowed_screen} screen)
set(allowed_table ${allowed_host} host)
set(allowed_options ${allowed_table})
set(allowed_challenge ${allowed_table})
set(allowed_results ${allowed_table})
set(allowed_shell ${allowed_table} table options challenge results)
foreach(folder platform core render text fx media ui)
  set(allowed_engine/${folder} ${engine_${folder}})
endforeach()

get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "IncludeArrows.cmake: pass -DSRC=<the src folder>")
endif()

# The folder a path under src/ belongs to: its first part, or engine/<part> inside the engine.
function(folder_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 first)
  list(LENGTH parts count)
  if(first STREQUAL "engine" AND count GREATER 2)
    list(GET parts 1 second)
    set(first "engine/${second}")
  endif()
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

set(crossed 0)
# Reports the include of `header` from `file` when it crosses the arrows.
macro(check_include file header)
  folder_of("${file}" from)
  folder_of("${header}" to)
  if(NOT from STREQUAL "app" AND NOT from STREQUAL "web" AND NOT from STREQUAL to)
    if(NOT DEFINED allowed_${from})
      message("src/${file}: the folder '${from}' has no arrow in the README's layout section")
      math(EXPR crossed "${crossed} + 1")
    else()
      list(FIND allowed_${from} "${to}" found)
      if(found EQUAL -1)
        # "engine" stands for all of the engine's folders.
        set(may ${allowed_${from}})
        list(REMOVE_ITEM may ${engine_all})
        if(NOT "${allowed_${from}}" MATCHES "^${engine_all}")
          set(may ${allowed_${from}})
        elseif(may)
          list(PREPEND may engine)
        else()
          set(may engine)
        endif()
        list(JOIN may ", " may)
        message("src/${file}: ${from} may not include ${header} (${from} uses ${may})")
        math(EXPR crossed "${crossed} + 1")
      endif()
    endif()
  endif()
endmacro()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp")
list(SORT sources)
foreach(file IN LISTS sources)
  file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    # Only the project's own headers count (not <jni.h>, nor a library's "x/y.h").
    if(EXISTS "${SRC}/${header}")
      check_include("${file}" "${header}")
    endif()
  endforeach()
endforeach()
if(PLANT)
  string(REPLACE ":" ";" plant "${PLANT}")
  list(GET plant 0 plant_file)
  list(GET plant 1 plant_header)
  check_include("${plant_file}" "${plant_header}")
endif()

list(LENGTH sources checked)
if(crossed GREATER 0)
  message(FATAL_ERROR "include arrows crossed: ${crossed} (in ${checked} files)")
endif()
message("include arrows crossed: 0 (in ${checked} files)")
