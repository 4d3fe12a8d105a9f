# Build helpers shared by every folder.
#
# The engine and the game areas are OBJECT libraries so that components registered from static
# initialisers are never dropped by the linker. Object files are not transitive, so every
# program links what it needs through gg_link(), which adds the objects of every area below the
# ones it names.

function(gg_object_library name)
  cmake_parse_arguments(ARG "" "" "GLOBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_GLOBS})
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} OBJECT ${sources})
endfunction()

# Stops the configuration with `message` unless `area` has been declared by gg_area.
function(gg_require_area area message)
  get_property(known GLOBAL PROPERTY GG_AREAS)
  if(NOT area IN_LIST known)
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

# gg_area(NAME [USES AREA...] [EXCLUDE REGEX...]): the game area src/NAME/ as the library NAME.
#
# Its files see their own folder as NAME/ and the folders of the areas in USES, and nothing
# else of src/: an include of an area that is not listed (an area above it) does not build.
# USES names every area NAME may use, the areas that those use included, so that one line reads
# as the area's whole set of allowed dependencies; a listed area must be declared before NAME,
# which keeps the areas free of cycles. An area without sources yet is declared all the same, so
# that the areas above it can list it.
function(gg_area name)
  cmake_parse_arguments(ARG "" "" "USES;EXCLUDE" ${ARGN})
  set(folder ${PROJECT_SOURCE_DIR}/src/${name})
  foreach(used IN LISTS ARG_USES)
    gg_require_area(${used} "Area ${name} uses ${used}, which is not an area declared before it")
    get_property(usedUses GLOBAL PROPERTY GG_AREA_USES_${used})
    foreach(indirect IN LISTS usedUses)
      if(NOT indirect IN_LIST ARG_USES)
        message(FATAL_ERROR "Area ${name} uses ${used}, which uses ${indirect}: list ${indirect} too")
      endif()
    endforeach()
  endforeach()

  # The include root of the area holds a single link, NAME -> src/NAME, so that the root gives
  # no way into the other areas.
  set(root ${CMAKE_BINARY_DIR}/areas/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} OBJECT ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${root})
  target_link_libraries(${name} ${scope} engine ${ARG_USES})
  set_property(GLOBAL APPEND PROPERTY GG_AREAS ${name})
  set_property(GLOBAL PROPERTY GG_AREA_USES_${name} ${ARG_USES})
endfunction()

# gg_link(TARGET [AREAS AREA...] [SDL2] [NULL]): the engine always; the named game areas with
# every area they use; the SDL2 platform and the headless platform on request.
function(gg_link target)
  cmake_parse_arguments(ARG "SDL2;NULL" "" "AREAS" ${ARGN})
  set(libs)
  foreach(area IN LISTS ARG_AREAS)
    gg_require_area(${area} "${target} links ${area}, which is not a game area")
    get_property(uses GLOBAL PROPERTY GG_AREA_USES_${area})
    list(APPEND libs ${area} ${uses})
  endforeach()
  list(REMOVE_DUPLICATES libs)
  if(ARG_NULL)
    list(APPEND libs engine_null)
  endif()
  if(ARG_SDL2)
    list(APPEND libs engine_sdl2)
  endif()
  list(APPEND libs engine)
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()
