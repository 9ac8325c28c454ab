# The version stamp every shipping deliverable carries in its last bytes: "KMRVER", the version
# text and a NUL, appended after each link. Stripping rewrites the file, so a deliverable is
# stripped before it is stamped (version_stamp.sh stamps a file only once).
set(SHIPPING_VERSION_TEXT "3.1.93")
set(SHIPPING_VERSION_STAMPER ${CMAKE_CURRENT_LIST_DIR}/version_stamp.sh)

function(add_version_stamp target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND sh ${SHIPPING_VERSION_STAMPER} $<TARGET_FILE:${target}> ${SHIPPING_VERSION_TEXT}
    VERBATIM)
endfunction()
