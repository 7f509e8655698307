cmake_minimum_required(VERSION 3.25)
# Packages the build tree with CPack into a fresh folder and checks the Debian package: its name and version, where it
# puts the program, its desktop entry, its icon and its manual page, that its Depends are the run-time packages, which
# provide every library the packaged files link (with the least version they need) and every program the actions run
# by path, that its files, changelog and manual page carry the last commit's time (so two builds of one commit give
# the same package), that lintian finds no error or warning in it, and, in a tree built with Debian's hardening flags
# as the release is, that every packaged program and plug-in has all of Debian's hardening (hardening-check, and
# lintian's hardening tags).
# -DBUILD_DIR=<build tree> -DWORK=<scratch folder> -DVERSION=<project version> -DRUNTIME_PACKAGES=<list file>
# -DACTION_PROGRAMS=<program that writes the paths of the programs the actions run, one a line>
# -DHARDENED=<whether the tree is built with Debian's flags, TESSAVANE_DEBIAN_FLAGS>
# -DSOURCE_DATE_EPOCH=<the time the build carries, the last commit's; empty: not checked>
# -DCXX_COMPILER=<the compiler the tree was built with, which names the C library's start files>
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/TessavaneRuntimePackages.cmake)

function(run out_var)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${status}):\n${output}${errors}")
    endif()
    set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

# Sets owner_<path> to the installed package that ships each path, or to "" when none does. With /usr merged, dpkg
# knows a file under /bin or under /usr/bin: both are asked for.
function(find_owners)
    set(candidates "")
    foreach(path IN LISTS ARGN)
        list(APPEND candidates ${path})
        if(path MATCHES "^/usr(/.*)$")
            list(APPEND candidates ${CMAKE_MATCH_1})
        else()
            list(APPEND candidates /usr${path})
        endif()
    endforeach()
    execute_process(COMMAND dpkg -S ${candidates} OUTPUT_VARIABLE owners ERROR_QUIET)
    string(PREPEND owners "\n")
    foreach(path IN LISTS ARGN)
        string(REGEX REPLACE "^/usr" "" short_path "${path}")
        string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" short_pattern "${short_path}")
        set(owner "")
        if(owners MATCHES "\n([^:\n]+)(:[a-z0-9]+)?: (/usr)?${short_pattern}\n")
            set(owner ${CMAKE_MATCH_1})
        endif()
        set(owner_${path} "${owner}" PARENT_SCOPE)
    endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# gzip keeps the test quick; the release package is compressed with xz.
run(output cpack --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK}/out -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip)
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package, found \"${debs}\":\n${output}")
endif()
get_filename_component(deb_name ${debs} NAME)
if(NOT deb_name MATCHES "^tessavane_${VERSION}_[a-z0-9]+\\.deb$")
    message(FATAL_ERROR "the package is named ${deb_name}")
endif()

# The fields.
foreach(field Package Version Depends)
    run(value dpkg-deb -f ${debs} ${field})
    string(STRIP "${value}" ${field})
endforeach()
tessavane_read_package_list(${RUNTIME_PACKAGES} declared)
# Depends names the declared packages in their order, nothing else; an item may carry a version.
string(REPLACE ", " ";" depends_items "${Depends}")
set(depends_names "")
foreach(item IN LISTS depends_items)
    if(NOT item MATCHES "^([a-z0-9][a-z0-9.+-]+)( \\((>=|=) [0-9][A-Za-z0-9.+:~-]*\\))?$")
        message(FATAL_ERROR "\"${item}\" is not one package with an optional version in Depends: ${Depends}")
    endif()
    list(APPEND depends_names ${CMAKE_MATCH_1})
endforeach()
if(NOT "${Package}" STREQUAL "tessavane" OR NOT "${Version}" STREQUAL "${VERSION}"
   OR NOT "${depends_names}" STREQUAL "${declared}")
    message(FATAL_ERROR "Package: ${Package}\nVersion: ${Version} (expected ${VERSION})\n"
                        "Depends: ${Depends}\n(expected the packages ${declared})")
endif()
foreach(needed libqt6widgets6 tesseract-ocr-eng xdg-utils libglib2.0-bin gsettings-desktop-schemas)
    if(NOT needed IN_LIST declared)
        message(FATAL_ERROR "${needed} is not among the declared run-time packages: ${declared}")
    endif()
endforeach()

# The contents: an executable program owned by root, the desktop entry and the icon where XDG looks, and the manual
# page (lintian below checks the copyright file and the changelog).
run(contents dpkg-deb -c ${debs})
foreach(pattern "-rwxr-xr-x root/root [^\n]* \\./usr/bin/tessavane\n" " \\./usr/share/applications/tessavane\\.desktop\n"
                " \\./usr/share/icons/hicolor/scalable/apps/tessavane\\.svg\n" " \\./usr/share/man/man1/tessavane\\.1\\.gz\n")
    if(NOT contents MATCHES "${pattern}")
        message(FATAL_ERROR "nothing in the package matches \"${pattern}\":\n${contents}")
    endif()
endforeach()

run(unused dpkg-deb -x ${debs} ${WORK}/root)

# The time: every file's, the changelog's date and the manual page's day are the last commit's, whenever it was packed.
if(NOT SOURCE_DATE_EPOCH STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
    string(TIMESTAMP listed_time "%Y-%m-%d %H:%M" UTC)
    string(TIMESTAMP changelog_time "%a, %d %b %Y %H:%M:%S +0000" UTC)
    string(TIMESTAMP page_day "%Y-%m-%d" UTC)
    unset(ENV{SOURCE_DATE_EPOCH})
    run(listing ${CMAKE_COMMAND} -E env TZ=UTC dpkg-deb -c ${debs})
    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" listing_lines "${listing}")
    foreach(line IN LISTS listing_lines)
        if(NOT line MATCHES " ${listed_time} ")
            message(FATAL_ERROR "a packaged file's time is not the last commit's (${listed_time} UTC):\n${line}")
        endif()
    endforeach()
    set(docs ${WORK}/root/usr/share/doc/tessavane)
    run(changelog gzip -dc ${docs}/changelog.gz)
    run(page gzip -dc ${WORK}/root/usr/share/man/man1/tessavane.1.gz)
    string(REPLACE "+" "\\+" changelog_pattern "${changelog_time}")
    if(NOT changelog MATCHES "\n -- [^\n]+  ${changelog_pattern}\n"
       OR NOT page MATCHES "\n\\.TH TESSAVANE 1 \"${page_day}\" ")
        message(FATAL_ERROR "the changelog and the manual page are not dated with the last commit "
                            "(${changelog_time}):\n${changelog}\n${page}")
    endif()
endif()

# Every library a packaged program or library links is either packaged with it or comes from a declared package.
file(GLOB_RECURSE files LIST_DIRECTORIES false ${WORK}/root/*)
set(elf_files "")
set(packaged_names "")
foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    list(APPEND packaged_names ${name})
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        list(APPEND elf_files ${file})
    endif()
endforeach()
if(NOT elf_files)
    message(FATAL_ERROR "the package holds no program")
endif()
set(library_paths "")
set(needed_by "")
foreach(file IN LISTS elf_files)
    run(dynamic readelf -d ${file})
    run(resolved ldd ${file})
    string(PREPEND resolved "\n")
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed_lines "${dynamic}")
    foreach(needed_line IN LISTS needed_lines)
        string(REGEX REPLACE ".*\\[(.+)\\]" "\\1" soname "${needed_line}")
        if(soname IN_LIST packaged_names)
            continue()
        endif()
        string(REGEX REPLACE "\\+" "\\\\+" soname_pattern "${soname}")
        if(NOT resolved MATCHES "\n[ \t]*${soname_pattern} => (/[^ \n]+)")
            if(NOT resolved MATCHES "\n[ \t]*(/[^ \n]*/${soname_pattern}) ")
                message(FATAL_ERROR "${file} links ${soname}, which is not found here:\n${resolved}")
            endif()
        endif()
        list(APPEND library_paths ${CMAKE_MATCH_1})
        string(APPEND needed_by "${soname} (${CMAKE_MATCH_1})\n")
    endforeach()
endforeach()
list(REMOVE_DUPLICATES library_paths)
find_owners(${library_paths})
foreach(path IN LISTS library_paths)
    set(owner "${owner_${path}}")
    if(owner STREQUAL "")
        message(FATAL_ERROR "no installed package provides ${path}, which the packaged files link:\n${needed_by}")
    endif()
    if(NOT owner IN_LIST declared)
        message(FATAL_ERROR "${path} comes from ${owner}, which the package does not declare; add it to "
                            "scripts/runtime-packages.txt. The packaged files link:\n${needed_by}")
    endif()
endforeach()

# The libraries carry the least versions the packaged files need (as dpkg-shlibdeps reads them; a library whose every
# version serves has none), so that apt never installs the package beside an older library; each is one the libraries
# here, which the build linked, meet.
foreach(package libc6 libstdc++6 libqt6core6 libqt6widgets6)
    string(REGEX REPLACE "([+.])" "\\\\\\1" package_pattern "${package}")
    if(NOT Depends MATCHES "(^|, )${package_pattern} \\(>= [0-9]")
        message(FATAL_ERROR "Depends names ${package} without its least version: ${Depends}")
    endif()
endforeach()
foreach(item IN LISTS depends_items)
    if(item MATCHES "^([^ ]+) \\((>=|=) ([^)]+)\\)$")
        set(package ${CMAKE_MATCH_1})
        set(relation ${CMAKE_MATCH_2})
        set(least ${CMAKE_MATCH_3})
        run(installed dpkg-query -W [[-f=${Version}]] ${package})
        if(relation STREQUAL "=")
            set(relation eq)
        else()
            set(relation ge)
        endif()
        execute_process(COMMAND dpkg --compare-versions "${installed}" ${relation} "${least}" RESULT_VARIABLE newer)
        if(NOT newer EQUAL 0)
            message(FATAL_ERROR "Depends asks for ${item}, which ${package} ${installed} here does not meet")
        endif()
    endif()
endforeach()

# Every program an action runs by path is shipped by a declared package, or by an essential one, which every Debian
# system has.
run(action_programs ${ACTION_PROGRAMS})
string(STRIP "${action_programs}" action_programs)
string(REPLACE "\n" ";" action_programs "${action_programs}")
if(NOT action_programs)
    message(FATAL_ERROR "${ACTION_PROGRAMS} named no program")
endif()
find_owners(${action_programs})
foreach(path IN LISTS action_programs)
    set(owner "${owner_${path}}")
    if(owner STREQUAL "")
        message(FATAL_ERROR "no installed package ships ${path}, which an action runs")
    endif()
    if(NOT owner IN_LIST declared)
        execute_process(COMMAND dpkg-query -W [[-f=${Essential}]] ${owner} OUTPUT_VARIABLE essential ERROR_QUIET)
        if(NOT essential STREQUAL "yes")
            message(FATAL_ERROR "${path}, which an action runs, comes from ${owner}, which the package does not "
                                "declare; add it to scripts/runtime-packages.txt")
        endif()
    endif()
endforeach()

# Debian's own checks of a package. An error or a warning fails the test (the package has neither, whichever preset
# built it); lintian says which rule the package breaks. Its hardening findings are only for information: they fail
# the test in a hardened tree.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(FATAL_ERROR "lintian is missing: install it (scripts/setup does)")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --display-info ${debs} RESULT_VARIABLE status
                OUTPUT_VARIABLE findings ERROR_VARIABLE findings)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds faults in the package (${status}):\n${findings}")
endif()

# Debian's hardening on every program and plug-in: PIE, the stack protector, _FORTIFY_SOURCE, read-only relocations
# bound at start, as hardening-check reads them from the binaries, and control-flow protection.
if(NOT HARDENED)
    message(STATUS "This tree is built without Debian's flags (TESSAVANE_DEBIAN_FLAGS): the hardening is not checked")
    file(REMOVE_RECURSE ${WORK})
    return()
endif()
if(findings MATCHES "(^|\n)[A-Z]: [^\n]*: hardening-")
    message(FATAL_ERROR "lintian finds the package's binaries unhardened:\n${findings}")
endif()
find_program(HARDENING_CHECK hardening-check)
if(NOT HARDENING_CHECK)
    message(FATAL_ERROR "hardening-check is missing: install devscripts (scripts/setup does)")
endif()
# hardening-check counts control-flow protection by the binary's IBT and SHSTK marks, which the linker gives only when
# every object it links has them; the C library's start files of Debian 12 have none, so no program linked there has
# them. Where those files have them, hardening-check checks it too; otherwise the code's own marks are checked below.
execute_process(COMMAND ${CXX_COMPILER} -print-file-name=Scrt1.o OUTPUT_VARIABLE start_file
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND readelf -n ${start_file} OUTPUT_VARIABLE start_notes ERROR_QUIET)
set(marked_start ON)
set(hardening_options "")
if(NOT start_notes MATCHES "x86 feature: IBT, SHSTK")
    set(marked_start OFF)
    set(hardening_options --nocfprotection)
endif()
execute_process(COMMAND ${HARDENING_CHECK} ${hardening_options} ${elf_files} RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hardening-check finds binaries without Debian's hardening (${status}):\n${report}")
endif()
message(STATUS "${report}")
# On x86 without marked start files: -fcf-protection starts each function that may be called indirectly with endbr64.
# Each binary holds more of them than the compiler's start file brings in, and every function a plug-in exports
# starts with one.
if(NOT marked_start AND CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    execute_process(COMMAND ${CXX_COMPILER} -print-file-name=crtbeginS.o OUTPUT_VARIABLE begin_file
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND objdump -d ${begin_file} COMMAND grep -c endbr64 OUTPUT_VARIABLE least
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    foreach(file IN LISTS elf_files)
        execute_process(COMMAND objdump -d ${file} COMMAND grep -c endbr64 OUTPUT_VARIABLE count
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT count GREATER least)
            message(FATAL_ERROR "${file} is built without control-flow protection: ${count} endbr64")
        endif()
        run(exported nm -D --defined-only ${file})
        string(REGEX MATCHALL "[0-9a-f]+ T [^\n]+" functions "${exported}")
        foreach(function IN LISTS functions)
            string(REGEX REPLACE " T .*" "" address "${function}")
            string(REGEX REPLACE ".* T " "" name "${function}")
            math(EXPR start "0x${address}" OUTPUT_FORMAT HEXADECIMAL)
            math(EXPR stop "0x${address} + 4" OUTPUT_FORMAT HEXADECIMAL)
            run(first objdump -d --start-address=${start} --stop-address=${stop} ${file})
            if(NOT first MATCHES "\tendbr64")
                message(FATAL_ERROR "${name}, which ${file} exports, does not start with endbr64:\n${first}")
            endif()
        endforeach()
    endforeach()
endif()
file(REMOVE_RECURSE ${WORK})
