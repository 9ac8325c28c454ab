# The tests of a UPS package document or hazardous-materials paper: one program that drives the
# module through the document bench, with the bench's fixtures and readers from the frame's
# tests, the manifests' UPS fixtures and the fixtures the UPS papers and tags share.
include_guard(GLOBAL)

# add_ups_document_tests(NAME MODULE SOURCES... [LINK libs...])
function(add_ups_document_tests name module)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_component_tests(${name} LABEL shipping SOURCES ${ARG_SOURCES}
    LINK fmtframe foundation upscarrier server_test_support ${ARG_LINK})
  set(formats ${PROJECT_SOURCE_DIR}/shipping/formats)
  target_include_directories(${name} PRIVATE ${formats}/frame/tests ${formats}/pkgroll/tests ${formats}/pkgperil/tests)
  target_compile_definitions(${name} PRIVATE
    FRAME_TEST_DIR="${formats}/frame/tests"
    PKGROLL_TEST_DIR="${formats}/pkgroll/tests"
    UPS_DOCUMENT_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    FRAME_MODULE_DIR="${BIN_DIR}"
    FMTBENCH="${CMAKE_BINARY_DIR}/peers/fmtbench/fmtbench")
  # The token library the stubs bind is found beside the program through its RPATH; the fixtures
  # write transaction files through the record manager.
  set_property(TARGET ${name} APPEND PROPERTY BUILD_RPATH ${BIN_DIR})
  target_link_options(${name} PRIVATE -Wl,--disable-new-dtags)
  add_dependencies(${name} ${module} PKGROLL PKGRECAP fmtbench foundation_test_libraries KMRTOKEN KMRRES KMRNAADT
                   WBTRV32 WSOCK32)
endfunction()
