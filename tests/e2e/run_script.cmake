# Runs one driver script against a fresh data folder. The script's first lines may
# carry options for the game as "#! --scene GamePlay --seed 3" and the exit status it
# must end with as "#= 1" (0 when not given). TL_RUNNER, when set, runs the binary
# (node for the Node build's tightline.js).
file(REMOVE_RECURSE ${TL_WORK})
file(MAKE_DIRECTORY ${TL_WORK})
file(STRINGS ${TL_SCRIPT} header LIMIT_COUNT 5 REGEX "^#! ")
set(extra "")
foreach(line ${header})
  string(SUBSTRING "${line}" 3 -1 opts)
  separate_arguments(opts UNIX_COMMAND "${opts}")
  list(APPEND extra ${opts})
endforeach()
set(status 0)
file(STRINGS ${TL_SCRIPT} wanted LIMIT_COUNT 5 REGEX "^#= [0-9]+$")
if(wanted)
  string(SUBSTRING "${wanted}" 3 -1 status)
endif()
execute_process(COMMAND ${TL_RUNNER} ${TL_BINARY} --headless --data-dir ${TL_WORK} ${extra} --script ${TL_SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL status)
  message(FATAL_ERROR "driver script ${TL_SCRIPT} exited with ${rc}, not ${status}")
endif()
