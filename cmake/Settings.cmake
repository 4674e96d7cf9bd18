# Build settings of the game. Pass your own values for a release build:
#   cmake -DRELVANO_PRIVATE_KEY=<32 characters> "-DRELVANO_SALT_KEYS=a;b;c" -DRELVANO_SAVE_NAME_DATA=RELEASE_SAVE
#
# The private key and the salts feed the tamper check of the secure preferences. Changing either makes
# every secure value saved under the old ones read as its default, so keep them fixed once players
# have saves. They reach the code only through a header generated into the build tree, and no message
# here ever prints them.

set(RELVANO_PRIVATE_KEY "Yq7mR2vK9xLp4Tz8Wc1Nf6Hb3Gd5Js0A" CACHE STRING
    "Secure preferences: private key mixed into every digest (exactly 32 printable ASCII characters)")
set(RELVANO_SALT_KEYS "kelmoTrain07;marlunaSouth19;duckShower33;seventhPmRide42" CACHE STRING
    "Secure preferences: salt list, one picked at random per write (a ;-list, at least one entry)")
set(RELVANO_SAVE_NAME_DATA "RELEASE_SAVE" CACHE STRING
    "Save-slot mode: RELEASE_SAVE, CHANGING_EVERY_PLAY or DEBUG1 ... DEBUG20")
mark_as_advanced(RELVANO_PRIVATE_KEY RELVANO_SALT_KEYS)

set(_relvano_save_names RELEASE_SAVE CHANGING_EVERY_PLAY)
foreach(i RANGE 1 20)
    list(APPEND _relvano_save_names DEBUG${i})
endforeach()
set_property(CACHE RELVANO_SAVE_NAME_DATA PROPERTY STRINGS ${_relvano_save_names})

# Only printable ASCII, so the values survive as C++ string literals once quotes and backslashes are
# escaped. The messages name the setting, never its value.
function(_relvano_check_secret_text name text)
    if(NOT text MATCHES "^[ -~]*$")
        message(FATAL_ERROR "${name}: only printable ASCII characters are allowed")
    endif()
endfunction()

function(_relvano_cpp_literal out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(LENGTH "${RELVANO_PRIVATE_KEY}" _relvano_key_length)
if(NOT _relvano_key_length EQUAL 32)
    message(FATAL_ERROR "RELVANO_PRIVATE_KEY must be exactly 32 characters (it has ${_relvano_key_length})")
endif()
_relvano_check_secret_text(RELVANO_PRIVATE_KEY "${RELVANO_PRIVATE_KEY}")

list(LENGTH RELVANO_SALT_KEYS _relvano_salt_count)
if(_relvano_salt_count LESS 1)
    message(FATAL_ERROR "RELVANO_SALT_KEYS must hold at least one salt")
endif()
foreach(_relvano_salt IN LISTS RELVANO_SALT_KEYS)
    _relvano_check_secret_text(RELVANO_SALT_KEYS "${_relvano_salt}")
endforeach()

list(FIND _relvano_save_names "${RELVANO_SAVE_NAME_DATA}" RELVANO_GEN_SAVE_NAME_INDEX)
if(RELVANO_GEN_SAVE_NAME_INDEX LESS 0)
    message(FATAL_ERROR "RELVANO_SAVE_NAME_DATA is '${RELVANO_SAVE_NAME_DATA}'; expected one of: "
                        "RELEASE_SAVE, CHANGING_EVERY_PLAY, DEBUG1 ... DEBUG20")
endif()

# Gives the game library the generated header with the settings above.
function(relvano_game_settings target)
    _relvano_cpp_literal(RELVANO_GEN_PRIVATE_KEY "${RELVANO_PRIVATE_KEY}")
    set(RELVANO_GEN_SALT_KEYS "")
    foreach(salt IN LISTS RELVANO_SALT_KEYS)
        _relvano_cpp_literal(literal "${salt}")
        string(APPEND RELVANO_GEN_SALT_KEYS "\"${literal}\", ")
    endforeach()
    set(dir "${CMAKE_BINARY_DIR}/generated")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PersistenceBuildSettings.h.in"
                   "${dir}/PersistenceBuildSettings.h" @ONLY)
    target_include_directories(${target} PRIVATE "${dir}")
endfunction()
