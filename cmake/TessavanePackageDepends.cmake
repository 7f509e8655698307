# Run by CPack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS): sets the package's Depends to the
# run-time packages in their list's order, each package that provides a library the staged programs link carrying the
# least version they need, as dpkg-shlibdeps reads it from the symbols they use. So apt never installs the package
# where the libraries are too old for it to start.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

find_program(TESSAVANE_SHLIBDEPS dpkg-shlibdeps)
if(NOT TESSAVANE_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing: install dpkg-dev (scripts/setup does)")
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*)
set(programs "")
set(folders "")
foreach(file IN LISTS staged)
    if(IS_SYMLINK ${file})
        continue()
    endif()
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        list(APPEND programs ${file})
        get_filename_component(folder ${file} DIRECTORY)
        list(APPEND folders -l${folder})
    endif()
endforeach()
if(NOT programs)
    message(FATAL_ERROR "the package holds no program")
endif()
list(REMOVE_DUPLICATES folders)

# dpkg-shlibdeps wants to run where a source package's debian/control would be; an empty one, outside the staged
# files, does. The staged folders are searched too, for a library the package holds itself.
set(work ${CPACK_TOPLEVEL_DIRECTORY}/tessavane-shlibdeps)
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${TESSAVANE_SHLIBDEPS} -O ${folders} ${programs}
                WORKING_DIRECTORY ${work} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${work})
if(NOT status EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps failed (${status}):\n${output}${errors}")
endif()
string(REPLACE ", " ";" found "${CMAKE_MATCH_1}")

# Each found item that names one package, by that name; items with alternatives are kept as they are.
set(found_names "")
set(found_items "")
set(extra "")
foreach(item IN LISTS found)
    if(item MATCHES "^([a-z0-9][a-z0-9.+-]+)( \\([^)]+\\))?$")
        list(APPEND found_names ${CMAKE_MATCH_1})
        list(APPEND found_items "${item}")
    else()
        list(APPEND extra "${item}")
    endif()
endforeach()

set(depends "")
foreach(package IN LISTS CPACK_TESSAVANE_RUNTIME_PACKAGES)
    list(FIND found_names ${package} index)
    if(index EQUAL -1)
        list(APPEND depends ${package})
    else()
        list(GET found_items ${index} item)
        list(APPEND depends "${item}")
        list(REMOVE_AT found_names ${index})
        list(REMOVE_AT found_items ${index})
    endif()
endforeach()
# A library from a package the list lacks is still a dependency, after the list's; the package test then fails, as
# Depends names more than the list.
list(APPEND depends ${found_items} ${extra})
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
