# Fails when a file under ROOT/src, ROOT/app or ROOT/desktop other than ROOT/ONLY names
# Engine::Current: the game's static facades are the one route to the current engine, and
# everything else reaches the engine it belongs to.
#   cmake -DROOT=<repository> -DONLY=src/platform/Facades.cpp -P CheckEngineRoute.cmake

foreach(var ROOT ONLY)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "CheckEngineRoute: -D${var}=... is required")
  endif()
endforeach()
if(NOT EXISTS "${ROOT}/${ONLY}")
  message(FATAL_ERROR "CheckEngineRoute: ${ONLY} does not exist")
endif()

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
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND violations "\n  ${shown}: ${line}")
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Only ${ONLY} may name Engine::Current:${violations}")
endif()
list(LENGTH files count)
message(STATUS "${count} files checked: only ${ONLY} names Engine::Current")
