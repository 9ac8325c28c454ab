# What every wing of the foundation builds: its library, and its tests in the one test program.
include_guard(GLOBAL)

# add_foundation_wing(WING [BELOW wing])
# The static library foundation_<WING> from src/, its public headers under
# include/foundation/<WING>/; it links the wing below it (the platform for the lowest), so that
# an include against the direction finds no header.
function(add_foundation_wing wing)
  cmake_parse_arguments(ARG "" "BELOW" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(foundation_${wing} STATIC ${sources})
  target_include_directories(foundation_${wing} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_BELOW)
    target_link_libraries(foundation_${wing} PUBLIC foundation_${ARG_BELOW})
  else()
    target_link_libraries(foundation_${wing} PUBLIC platform)
  endif()
endfunction()

# The tests, and the modules inside them, find the client libraries beside the test program, as
# programs find the family's libraries beside them (a search path would not do: under the
# sanitizers the loader does not see the program's run path).
add_custom_target(foundation_test_libraries
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${BIN_DIR}/KMRTOKEN.so ${CMAKE_BINARY_DIR}/tests/KMRTOKEN.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${BIN_DIR}/KMRRES.so ${CMAKE_BINARY_DIR}/tests/KMRRES.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${BIN_DIR}/KMRNAADT.so ${CMAKE_BINARY_DIR}/tests/KMRNAADT.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${BIN_DIR}/DRAVENPO.so ${CMAKE_BINARY_DIR}/tests/DRAVENPO.so
  DEPENDS KMRTOKEN KMRRES KMRNAADT DRAVENPO)

# One test program for the whole foundation, foundation_tests: the print spool's tests name the
# program. Each wing adds its tests with add_foundation_wing_tests.
add_component_tests(foundation_tests LABEL shipping LINK foundation)
add_dependencies(foundation_tests foundation_test_libraries)
# The program finds the libraries the stubs bind through its run path, written as an RPATH: that
# one counts whoever calls dlopen (KMRTOKEN's own code, or the sanitizer's interceptor).
set_property(TARGET foundation_tests APPEND PROPERTY BUILD_RPATH ${BIN_DIR})
target_link_options(foundation_tests PRIVATE -Wl,--disable-new-dtags)

# add_foundation_wing_tests()
# Adds the wing's tests/*_test.cpp to the test program, and its tests/ folder, where the fixtures
# shared with other wings' tests lie, to the program's include path. Helper programs and modules
# of the tests are each in a directory of their own under tests/.
function(add_foundation_wing_tests)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  target_sources(foundation_tests PRIVATE ${sources})
  target_include_directories(foundation_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  file(GLOB helpers LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
  foreach(helper IN LISTS helpers)
    if(IS_DIRECTORY ${helper} AND EXISTS ${helper}/CMakeLists.txt)
      add_subdirectory(${helper})
    endif()
  endforeach()
endfunction()
