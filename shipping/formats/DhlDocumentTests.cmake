# The tests of a DHL document module: one program that drives the module through the document
# bench, with the bench's fixtures and readers from the frame's tests and the DHL fixtures
# shared by the DHL modules' tests.
include_guard(GLOBAL)

# add_dhl_document_tests(NAME MODULE SOURCES...)
function(add_dhl_document_tests name module)
  add_component_tests(${name} LABEL shipping SOURCES ${ARGN} LINK fmtframe foundation upscarrier server_test_support)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/shipping/formats/frame/tests
                                             ${PROJECT_SOURCE_DIR}/shipping/formats/exproll/tests)
  target_compile_definitions(${name} PRIVATE
    FRAME_TEST_DIR="${PROJECT_SOURCE_DIR}/shipping/formats/frame/tests"
    FRAME_MODULE_DIR="${BIN_DIR}"
    FMTBENCH="${CMAKE_BINARY_DIR}/peers/fmtbench/fmtbench"
    DHL_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples/dhl")
  # The token library the stubs bind is found beside the program through its RPATH; the fixtures
  # write transaction files through the record manager.
  set_property(TARGET ${name} APPEND PROPERTY BUILD_RPATH ${BIN_DIR})
  target_link_options(${name} PRIVATE -Wl,--disable-new-dtags)
  add_dependencies(${name} ${module} fmtbench foundation_test_libraries KMRTOKEN KMRRES KMRNAADT WBTRV32 WSOCK32)
endfunction()
