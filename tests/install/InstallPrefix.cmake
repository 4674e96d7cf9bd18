# Installs the build into a fresh prefix and checks what a packager and a player get: the
# program runs from an unrelated folder and finds its content and clips, the desktop entry and
# the metainfo validate, the icons and the manual page are there.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()

foreach(f IN ITEMS bin/relvano share/relvano/data/weapons.json share/relvano/assets/art/app_icon.svg
        share/applications/relvano.desktop share/metainfo/io.github.relvano.Relvano.metainfo.xml
        share/icons/hicolor/48x48/apps/relvano.png share/icons/hicolor/128x128/apps/relvano.png
        share/icons/hicolor/256x256/apps/relvano.png share/icons/hicolor/scalable/apps/relvano.svg
        share/man/man6/relvano.6)
    if(NOT EXISTS ${prefix}/${f})
        message(FATAL_ERROR "the install has no ${f}")
    endif()
endforeach()
file(GLOB clips ${prefix}/share/relvano/assets/audio/*.wav)
if(NOT clips)
    message(FATAL_ERROR "the install has none of the build's synthesized clips in share/relvano/assets/audio")
endif()
file(READ ${prefix}/share/man/man6/relvano.6 man)
if(NOT man MATCHES "\\.TH RELVANO 6" OR NOT man MATCHES "\\\\-\\\\-autoplay")
    message(FATAL_ERROR "the manual page is not relvano(6) with the --help options:\n${man}")
endif()

# No --content and no source tree nearby: the program must find share/relvano by itself. Saves
# go to the XDG data folder given here, never into the prefix.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK_DIR}/xdg
        ${prefix}/bin/relvano --headless --autoplay --seconds 60
    WORKING_DIRECTORY ${elsewhere}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "summary: ")
    message(FATAL_ERROR "the installed relvano failed from another folder (${rc}):\n${out}${err}")
endif()
string(REGEX MATCH "summary: [^\n]*" summary "${out}")
message(STATUS "installed run: ${summary}")

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/relvano.desktop
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate rejects the desktop entry:\n${out}${err}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/io.github.relvano.Relvano.metainfo.xml
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli rejects the metainfo:\n${out}${err}")
endif()
