# A launch, a run and a quit with the file store, then a second launch in a new process
# reading the same totals and statistics back from the save folder.
set(data ${WORK_DIR}/relaunch-saves)
file(REMOVE_RECURSE ${data})
foreach(step first_launch second_launch)
    execute_process(
        COMMAND ${RELVANO} --headless --content ${CONTENT} --data-dir ${data} --script ${SCRIPTS}/${step}.scn
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${step} exited with ${rc}\n${out}\n${err}")
    endif()
endforeach()
if(NOT EXISTS ${data}/player.prefs.json)
    message(FATAL_ERROR "no save file was written in ${data}")
endif()
file(REMOVE_RECURSE ${data})
