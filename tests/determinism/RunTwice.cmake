# Runs the same seeded autoplay twice and requires the same state hash at every traced frame
# and the same closing summary line. With -DMIN_KILLS=N it also requires the bot to have
# killed at least N zombies, so the comparison is of a run that really played.
foreach(round 1 2)
    execute_process(
        COMMAND ${RELVANO} --headless --autoplay --seed ${SEED} --seconds ${SECONDS} --trace-hash 60
                --check-pool --content ${CONTENT}
        OUTPUT_VARIABLE out_${round}
        ERROR_VARIABLE err_${round}
        RESULT_VARIABLE rc_${round})
    if(NOT rc_${round} EQUAL 0)
        message(FATAL_ERROR "run ${round} exited with ${rc_${round}}:\n${err_${round}}")
    endif()
endforeach()
if(NOT out_1 STREQUAL out_2)
    string(REGEX MATCHALL "hash frame=[0-9]+ [0-9a-f]+" hashes_1 "${out_1}")
    string(REGEX MATCHALL "hash frame=[0-9]+ [0-9a-f]+" hashes_2 "${out_2}")
    list(LENGTH hashes_1 n)
    set(first_difference "")
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
        list(GET hashes_1 ${i} a)
        list(GET hashes_2 ${i} b)
        if(NOT a STREQUAL b)
            set(first_difference "first difference: '${a}' against '${b}'")
            break()
        endif()
    endforeach()
    message(FATAL_ERROR "two runs with seed ${SEED} differ; ${first_difference}")
endif()
string(REGEX MATCH "summary: [^\n]*" summary "${out_1}")
message(STATUS "${summary}")
if(DEFINED MIN_KILLS)
    string(REGEX MATCH "kills=([0-9]+)" _ "${summary}")
    if(CMAKE_MATCH_1 LESS MIN_KILLS)
        message(FATAL_ERROR "the bot killed ${CMAKE_MATCH_1} zombies in ${SECONDS} s; expected at least ${MIN_KILLS}")
    endif()
endif()
