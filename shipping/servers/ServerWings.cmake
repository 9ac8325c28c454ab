# What every wing of a server builds: its static library, and where the server's test program
# finds the wing's tests.
include_guard(GLOBAL)

# add_server_wing(SERVER WING [BELOW wing] [LINK library...])
# The static library <SERVER>_<WING> from WING/src/: the headers the wings above use stand under
# WING/include/<SERVER>/<WING>/, the others beside the sources, private to the wing. It links the
# wing below it and what LINK names, so that an include against the direction finds no header.
function(add_server_wing server wing)
  cmake_parse_arguments(ARG "" "BELOW" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${wing}/src/*.cpp)
  add_library(${server}_${wing} STATIC ${sources})
  target_include_directories(${server}_${wing}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${wing}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${wing}/src)
  if(ARG_BELOW)
    target_link_libraries(${server}_${wing} PUBLIC ${server}_${ARG_BELOW})
  endif()
  target_link_libraries(${server}_${wing} PUBLIC ${ARG_LINK})
endfunction()

# server_wing_tests(OUT_SOURCES OUT_INCLUDES WING...)
# The wings' tests/*_test.cpp, and the folders their tests include from: the wing's tests/ and,
# for the wing's private headers, its src/.
function(server_wing_tests out_sources out_includes)
  set(sources)
  set(includes)
  foreach(wing IN LISTS ARGN)
    file(GLOB wing_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${wing}/tests/*_test.cpp)
    list(APPEND sources ${wing_tests})
    list(APPEND includes ${CMAKE_CURRENT_SOURCE_DIR}/${wing}/tests ${CMAKE_CURRENT_SOURCE_DIR}/${wing}/src)
  endforeach()
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_includes} ${includes} PARENT_SCOPE)
endfunction()
