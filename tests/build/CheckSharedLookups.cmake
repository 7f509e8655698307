# Fails when a file of src calls `X::shared()`, `thePlatform()` or `Registry::instance()` outside the composition root:
# the registry is read in main.cpp, in the lifecycle and in the wiring of the shared instances only; everything else is
# handed what it uses.
# SOURCE_DIR is the src folder. Comment lines do not count.
cmake_minimum_required(VERSION 3.25)

set(allowed
    main.cpp
    core/app/AppLifecycle.cpp
    core/app/SharedInstances.cpp
    # Define the registry and thePlatform().
    core/common/Registry.h
    core/common/Registry.cpp
)

get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(violations "")
foreach(file IN LISTS files)
    set(skip FALSE)
    foreach(pattern IN LISTS allowed)
        string(REPLACE "*" "[^/]+" pattern_regex "^${pattern}$")
        if(file MATCHES "${pattern_regex}")
            set(skip TRUE)
        endif()
    endforeach()
    if(skip)
        continue()
    endif()
    # Lines whose first character other than a blank is not a slash: code, not comments. The call may begin the line
    # (a statement of its own) or come later in it.
    file(STRINGS ${SOURCE_DIR}/${file} calls
         REGEX "^[ \t]*([^ \t/].*)?(::shared\\(\\)|thePlatform\\(\\)|Registry::instance\\(\\))")
    foreach(line IN LISTS calls)
        string(STRIP "${line}" line)
        string(REPLACE "\\;" ";" line "${line}")
        string(APPEND violations "\n  src/${file}: ${line}")
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Calls of X::shared(), thePlatform() or Registry::instance() outside the composition root (main.cpp, "
                        "core/app/AppLifecycle.cpp, core/app/SharedInstances.cpp):${violations}")
endif()
message(STATUS "Only the composition root reads the registry")
