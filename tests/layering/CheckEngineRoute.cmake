# Fails when a file under ROOT/src, ROOT/app or ROOT/desktop other than ROOT/ONLY names
# Engine::Current, or when the engine layer, app/ or desktop/ call one of the game's static
# facades: those are the one route to the current engine, for the game's components; everything
# else reaches the engine it belongs to.
#   cmake -DROOT=<repository> -DONLY=src/platform/Facades.cpp -P CheckEngineRoute.cmake

foreach(var ROOT ONLY)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "CheckEngineRoute: -D${var}=... is required")
  endif()
endforeach()
if(NOT EXISTS "${ROOT}/${ONLY}")
  message(FATAL_ERROR "CheckEngineRoute: ${ONLY} does not exist")
endif()

set(FACADES "Time|Input|Screen|Application|Random|QualitySettings|PlayerPrefs|Services")
set(files "")
foreach(dir src app desktop)
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${ROOT}/${dir}/*")
  list(APPEND files ${found})
endforeach()

set(violations "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown "${ROOT}" "${file}")
  if(shown STREQUAL ONLY)
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "Engine::Current")
  # A facade's own files declare and define it; the game's components may call it.
  get_filename_component(stem "${file}" NAME_WE)
  if(NOT shown MATCHES "^src/" OR shown MATCHES "^src/platform/")
    if(NOT stem MATCHES "^(${FACADES})$")
      file(STRINGS "${file}" calls REGEX "(^|[^A-Za-z0-9_:])(${FACADES})::[A-Za-z]+\\(")
      list(APPEND lines ${calls})
    endif()
  endif()
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND violations "\n  ${shown}: ${line}")
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Only ${ONLY} may name Engine::Current, and only the game calls the facades:${violations}")
endif()
list(LENGTH files count)
message(STATUS "${count} files checked: only ${ONLY} names Engine::Current; no facade call outside the game")
