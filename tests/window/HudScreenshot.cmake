# Renders the game scene in the window build with SDL's offscreen driver during a live run,
# then checks the picture: not blank, and the HUD's health bar drawn in the top-left corner.
set(shot ${WORK_DIR}/live_run.png)
file(REMOVE ${shot})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
    COMMAND ${RELVANO} --content ${CONTENT} --data-dir ${WORK_DIR}/window-saves
            --script ${CMAKE_CURRENT_LIST_DIR}/live_run.scn --screenshot ${shot}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
    message(FATAL_ERROR "the window run failed (${rc}):\n${out}\n${err}")
endif()
# The health bar is drawn white at full life, across the top-left of the screen.
execute_process(
    COMMAND ${PROBE} ${shot} --not-blank
            --region 0.02 0.03 0.22 0.07 --color 245 245 245 --tolerance 25 --min-fraction 0.4
    OUTPUT_VARIABLE probe RESULT_VARIABLE prc)
message(STATUS "${probe}")
if(NOT prc EQUAL 0)
    message(FATAL_ERROR "the screenshot does not show the game with its health bar:\n${probe}")
endif()
file(REMOVE_RECURSE ${WORK_DIR}/window-saves)
