# Build settings compiled into the program (platform::BundleInfo, src/platform/support/BuildSettings.cpp.in).
set(TESSAVANE_WEBSITE_URL "https://tessavane.example.org/" CACHE STRING "The product's web site (https)")
set(TESSAVANE_UPDATE_FEED_URL "https://tessavane.example.org/appcast.xml" CACHE STRING
    "The address of the update feed (https)")
set(TESSAVANE_BUILD "" CACHE STRING
    "The build number shown beside the version; empty: the source's git commit when configured")

foreach(_setting TESSAVANE_WEBSITE_URL TESSAVANE_UPDATE_FEED_URL)
    # https only, and nothing that could leave the C++ string it is written into.
    if(NOT "${${_setting}}" MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/?#@!$&'()*+,;=%:-]*)?$")
        message(FATAL_ERROR "${_setting} must be an https address, not \"${${_setting}}\"")
    endif()
endforeach()

set(TESSAVANE_BUILD_ID "${TESSAVANE_BUILD}")
if(TESSAVANE_BUILD_ID STREQUAL "")
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=10 HEAD
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE TESSAVANE_BUILD_ID OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET RESULT_VARIABLE _git_result)
        if(NOT _git_result EQUAL 0)
            set(TESSAVANE_BUILD_ID "")
        endif()
    endif()
endif()
if(NOT TESSAVANE_BUILD_ID MATCHES "^[A-Za-z0-9._+-]*$")
    message(FATAL_ERROR "TESSAVANE_BUILD may hold letters, digits and . _ + - only, not \"${TESSAVANE_BUILD_ID}\"")
endif()

# The time the build carries wherever it writes one (the package's files and changelog, the manual page, the compiled
# resources): the last commit's, unless SOURCE_DATE_EPOCH says otherwise when configuring, so that two builds of one
# commit give the same files. Empty without git: then each carries the time it was made.
set(TESSAVANE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(TESSAVANE_SOURCE_DATE_EPOCH STREQUAL "")
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE TESSAVANE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET RESULT_VARIABLE _git_result)
        if(NOT _git_result EQUAL 0)
            set(TESSAVANE_SOURCE_DATE_EPOCH "")
        endif()
    endif()
endif()
if(NOT TESSAVANE_SOURCE_DATE_EPOCH MATCHES "^[0-9]*$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a count of seconds, not \"${TESSAVANE_SOURCE_DATE_EPOCH}\"")
endif()
# Qt's resource compiler records each file's time unless SOURCE_DATE_EPOCH names one; a checkout's times are those of
# the checkout. Every custom command of the build (the resource compiler's among them) runs with it.
if(NOT TESSAVANE_SOURCE_DATE_EPOCH STREQUAL "")
    set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
                 "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TESSAVANE_SOURCE_DATE_EPOCH}")
endif()
