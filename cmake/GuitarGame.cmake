# Build helpers shared by every folder.
#
# The engine and the game are OBJECT libraries so that components registered from static
# initialisers are never dropped by the linker. Object files are not transitive, so every
# program links the layers it needs through gg_link().

function(gg_object_library name)
  cmake_parse_arguments(ARG "" "" "GLOBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_GLOBS})
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} OBJECT ${sources})
endfunction()

# gg_link(target [GAME] [SDL2] [NULL]): the engine always; the game, the SDL2 platform and the
# headless platform on request.
function(gg_link target)
  cmake_parse_arguments(ARG "GAME;SDL2;NULL" "" "" ${ARGN})
  set(libs engine)
  if(ARG_NULL)
    list(PREPEND libs engine_null)
  endif()
  if(ARG_SDL2)
    list(PREPEND libs engine_sdl2)
  endif()
  if(ARG_GAME)
    list(PREPEND libs game_core)
  endif()
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()
