# The calm screen in the window build (SDL's offscreen driver): a cut to black is drawn as a dim
# with reduced flashing and as black without; and a seeded bot run recorded headless (nothing
# drawn, nothing calmed) replays in the window with both calm-screen settings on to the same
# summary line and state hash (they only draw).
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(base ${WORK_DIR}/calm-screen)
file(REMOVE_RECURSE ${base})
file(MAKE_DIRECTORY ${base}/calm ${base}/plain)
file(WRITE ${base}/calm/settings.json "{\"reducedFlashing\": true, \"steadyScreen\": true}\n")

# The wall under the fade, top left: 60 % dark with reduced flashing, black without.
foreach(mode calm plain)
    execute_process(
        COMMAND ${RELVANO} --content ${CONTENT} --data-dir ${base}/${mode}
                --script ${CMAKE_CURRENT_LIST_DIR}/fade_dim.scn --screenshot ${base}/${mode}.png
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
    if(NOT rc EQUAL 0 OR NOT EXISTS ${base}/${mode}.png)
        message(FATAL_ERROR "the ${mode} window run failed (${rc}):\n${out}\n${err}")
    endif()
endforeach()
execute_process(COMMAND ${PROBE} ${base}/calm.png --region 0.2 0.05 0.3 0.1 --color 86 84 76 --tolerance 30
                        --min-fraction 0.5
                OUTPUT_VARIABLE probe RESULT_VARIABLE prc)
if(NOT prc EQUAL 0)
    message(FATAL_ERROR "with reduced flashing the fade is not a dim:\n${probe}")
endif()
execute_process(COMMAND ${PROBE} ${base}/plain.png --region 0.2 0.05 0.3 0.1 --color 0 0 0 --tolerance 4
                        --min-fraction 0.95
                OUTPUT_VARIABLE probe RESULT_VARIABLE prc)
if(NOT prc EQUAL 0)
    message(FATAL_ERROR "without reduced flashing the fade is not black:\n${probe}")
endif()

# A seeded bot run, recorded headless, replayed in the calm window.
execute_process(
    COMMAND ${RELVANO} --content ${CONTENT} --headless --autoplay --seconds 10 --seed 4
            --data-dir ${base}/headless --record ${base}/run.replay
    OUTPUT_VARIABLE recorded ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
string(REGEX MATCH "summary: [^\n]*" recorded "${recorded}")
if(NOT rc EQUAL 0 OR NOT recorded)
    message(FATAL_ERROR "the recorded run failed (${rc}):\n${err}")
endif()
execute_process(
    COMMAND ${RELVANO} --content ${CONTENT} --data-dir ${base}/calm --replay ${base}/run.replay
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
string(REGEX MATCH "summary: [^\n]*" replayed "${out}")
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL recorded)
    message(FATAL_ERROR "the calm window replay differs (${rc}):\nrecorded: ${recorded}\n"
                        "replayed: ${replayed}\n${err}")
endif()
message(STATUS "${recorded}")
file(REMOVE_RECURSE ${base})
