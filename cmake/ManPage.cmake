# Writes the relvano(6) manual page from the program's own --help text, so the page and the
# program never disagree. Run with -DRELVANO=<program> -DOUT=<file> -DVERSION=<x.y.z>.
execute_process(COMMAND ${RELVANO} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "relvano --help exited with ${rc}")
endif()
# roff: a leading dot or quote starts a request, a backslash an escape.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
string(REGEX REPLACE "^usage: [^\n]*\n" "" options "${help}")
string(REPLACE "-" "\\-" options "${options}")
file(WRITE ${OUT}
".TH RELVANO 6 \"\" \"relvano ${VERSION}\" \"Games\"\n"
".SH NAME\n"
"relvano \\- side-scrolling zombie survival shooter\n"
".SH SYNOPSIS\n"
".B relvano\n"
"[\\fIoptions\\fR]\n"
".SH DESCRIPTION\n"
"Ride a commuter train south, station by station, and fight the zombies that pour into the car.\n"
"Without options the game opens a window; saves live in \\fI$XDG_DATA_HOME/relvano\\fR\n"
"(\\fI~/.local/share/relvano\\fR when that is not set), settings in \\fIsettings.json\\fR there.\n"
".SH OPTIONS\n"
".nf\n"
"${options}"
".fi\n"
".SH EXIT STATUS\n"
"0 fine, 1 a script's expectation failed, 2 bad input (options, script, content, replay file),\n"
"3 an unexpected internal error.\n"
".SH FILES\n"
".TP\n"
".I <prefix>/share/relvano\n"
"the game's content: data tables, art and sounds\n"
".TP\n"
".I $XDG_DATA_HOME/relvano\n"
"saves, settings.json and the last runs' replays\n")
