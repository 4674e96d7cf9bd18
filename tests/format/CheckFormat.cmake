# Fails when a C++ file under src, tests or bench is not laid out as .clang-format says, naming the
# files; `clang-format -i FILE` fixes one. The layering check's fixtures are left as written.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)
list(FILTER files EXCLUDE REGEX "^tests/layering/fixture/")
set(bad "")
foreach(f IN LISTS files)
    execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${f} WORKING_DIRECTORY ${ROOT}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(NOT rc EQUAL 0)
        list(APPEND bad ${f})
    endif()
endforeach()
if(bad)
    list(JOIN bad "\n  " shown)
    message(FATAL_ERROR "not formatted as .clang-format says (run clang-format -i on them):\n  ${shown}")
endif()
