cmake_minimum_required(VERSION 3.25)
# Runs the program without a display and checks its exit status and standard output.
# -DPROGRAM=<path> -DARGUMENT=<one argument> -DEXPECT=<regular expression for standard output>
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND ${PROGRAM} ${ARGUMENT} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors
                TIMEOUT 20)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} ended with ${status}\n${output}${errors}")
endif()
if(NOT output MATCHES "${EXPECT}")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} printed:\n${output}\nexpected: ${EXPECT}")
endif()
