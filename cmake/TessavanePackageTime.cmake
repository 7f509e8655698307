# Read by CPack before it stages and packs the files (CPACK_PROJECT_CONFIG_FILE): the package carries the build's
# time, the last commit's (CPACK_TESSAVANE_SOURCE_DATE_EPOCH, from configuring), as the times of its files and
# archives, its changelog's date and its manual page's, unless SOURCE_DATE_EPOCH is set when packaging. So two builds
# of one commit give the same package.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND NOT "${CPACK_TESSAVANE_SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TESSAVANE_SOURCE_DATE_EPOCH}")
endif()
