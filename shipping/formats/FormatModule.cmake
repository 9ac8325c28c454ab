# How a format module is built: NAME.FMT, a loadable module with its own copy of the frame and
# of the foundation (their symbols stay inside it), stamped with the version unless NO_STAMP.
include_guard(GLOBAL)
include(${PROJECT_SOURCE_DIR}/shipping/foundation/base/VersionStamp.cmake)

# add_format_module(NAME SOURCES... [LINK libs...] [NO_STAMP])
function(add_format_module name)
  cmake_parse_arguments(ARG "NO_STAMP" "" "SOURCES;LINK" ${ARGN})
  add_loadable_module(${name} ".FMT" SOURCES ${ARG_SOURCES} LINK fmtframe ${ARG_LINK})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,nodelete)
  if(NOT ARG_NO_STAMP)
    add_version_stamp(${name})
  endif()
endfunction()
