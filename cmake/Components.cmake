# Helpers that give every deliverable its own name and every component one test program.

# add_deliverable_library(NAME SOURCES... [LINK libs...])
# A shared library named as the deliverable, without the "lib" prefix: NAME.so in bin/.
function(add_deliverable_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  # Code pulled in from static libraries stays private to the deliverable. The library stays mapped
  # after its last unload: glibc runs thread-local destructors of its copy of the platform code at
  # thread exit, which must not find the code gone.
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,nodelete)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang leaves the sanitizer runtime to the program, so only gcc builds can insist.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# add_loadable_module(NAME SUFFIX SOURCES... [LINK libs...])
# A module with a fixed file name (for example NAME.FMT), loaded by name at run time.
function(add_loadable_module name suffix)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "${suffix}")
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
endfunction()

# add_component_tests(NAME LABEL family SOURCES... [LINK libs...])
# One GoogleTest program per component, its cases discovered for ctest under the family label.
function(add_component_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Where test-side peers and fixtures live (ctest passes only one environment variable cleanly).
  target_compile_definitions(${name} PRIVATE TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "BIN_DIR=${BIN_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
