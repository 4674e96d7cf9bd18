# Records a seeded bot run and plays it back: headless it must end in the very same summary
# line; in the window (offscreen) in the same state hash. Against changed content the replay is
# refused naming the file; a cut-short file is refused naming the line.
# -DRELVANO=<program> -DCONTENT=<source tree> -DWORK_DIR=<scratch> -DSEED=N -DSECONDS=S
# [-DWINDOW_SECONDS=S: also replay a run that long in the window]
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run_relvano out_var rc_var)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${rc_var} "${rc}" PARENT_SCOPE)
    set(last_err "${err}" PARENT_SCOPE)
endfunction()

run_relvano(out rc ${RELVANO} --headless --autoplay --seed ${SEED} --seconds ${SECONDS} --content ${CONTENT}
    --record ${WORK_DIR}/run.replay)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the recorded run exited with ${rc}:\n${last_err}")
endif()
string(REGEX MATCH "summary: [^\n]*" recorded "${out}")
string(REGEX MATCH "kills=([0-9]+)" _ "${recorded}")
if(CMAKE_MATCH_1 LESS 5)
    message(FATAL_ERROR "the bot hardly played (${recorded}): nothing much was recorded")
endif()

run_relvano(out rc ${RELVANO} --headless --content ${CONTENT} --replay ${WORK_DIR}/run.replay)
string(REGEX MATCH "summary: [^\n]*" replayed "${out}")
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL recorded)
    message(FATAL_ERROR "the replay differs (${rc}):\n  recorded: ${recorded}\n  replayed: ${replayed}\n${last_err}")
endif()
message(STATUS "recorded and replayed: ${recorded}")

# Changed content: a copy of the content with one table edited.
file(COPY ${CONTENT}/data ${CONTENT}/assets DESTINATION ${WORK_DIR}/changed)
file(APPEND ${WORK_DIR}/changed/data/weapons.json "\n")
run_relvano(out rc ${RELVANO} --headless --content ${WORK_DIR}/changed --replay ${WORK_DIR}/run.replay)
if(NOT rc EQUAL 2 OR NOT last_err MATCHES "replay refused: .*data/weapons.json \\(changed\\)")
    message(FATAL_ERROR "a replay against changed content was not refused naming it (${rc}):\n${last_err}")
endif()

# Cut short in the middle of its events.
file(READ ${WORK_DIR}/run.replay text)
string(LENGTH "${text}" n)
math(EXPR half "${n} / 2")
string(SUBSTRING "${text}" 0 ${half} text)
file(WRITE ${WORK_DIR}/cut.replay "${text}")
run_relvano(out rc ${RELVANO} --headless --content ${CONTENT} --replay ${WORK_DIR}/cut.replay)
if(NOT rc EQUAL 2 OR NOT last_err MATCHES "replay refused: .*cut.replay: line [0-9]+: .*cut short")
    message(FATAL_ERROR "a cut-short replay was not refused naming the line (${rc}):\n${last_err}")
endif()

if(DEFINED WINDOW_SECONDS)
    run_relvano(out rc ${RELVANO} --headless --autoplay --seed ${SEED} --seconds ${WINDOW_SECONDS}
        --content ${CONTENT} --record ${WORK_DIR}/short.replay)
    string(REGEX MATCH "state_hash=[0-9a-f]+" recorded "${out}")
    run_relvano(out rc ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
        ${RELVANO} --content ${CONTENT} --data-dir ${WORK_DIR}/saves --replay ${WORK_DIR}/short.replay)
    string(REGEX MATCH "state_hash=[0-9a-f]+" replayed "${out}")
    if(NOT rc EQUAL 0 OR NOT replayed STREQUAL recorded)
        message(FATAL_ERROR "the window replay differs (${rc}): recorded ${recorded}, replayed '${replayed}'\n${last_err}")
    endif()
    message(STATUS "window replay: ${replayed}")
endif()
