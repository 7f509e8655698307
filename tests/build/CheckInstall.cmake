cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh folder and checks that the program, its desktop entry and its icon are where XDG
# expects them, its plug-ins in its library folder, its manual page where man looks, naming that folder, that the menu
# entry names the program where it is installed (so it starts with that folder off PATH, as after an install into
# ~/.local), and that the installed program, started through that entry for the first time, turns launch at login on
# with an entry that starts it from where it is installed, and only while it is there.
# -DBUILD_DIR=<build tree> -DPREFIX=<folder to install into>
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()
foreach(expected bin/tessavane share/applications/tessavane.desktop share/icons/hicolor/scalable/apps/tessavane.svg)
    if(NOT EXISTS ${PREFIX}/${expected})
        message(FATAL_ERROR "${expected} was not installed:\n${output}")
    endif()
endforeach()
# The plug-ins, in the program's own library folder (the program finds it relative to itself).
foreach(plugin text-recognition sound-server sound-playback network-fetch desktop-settings)
    file(GLOB_RECURSE found ${PREFIX}/lib*/tessavane/libtessavane-${plugin}.so)
    if(NOT found)
        message(FATAL_ERROR "the ${plugin} plug-in was not installed in <libdir>/tessavane:\n${output}")
    endif()
endforeach()
get_filename_component(plugin_folder ${found} DIRECTORY)
# The manual page, compressed and dated, names the folder the plug-ins went to (roff shows "\-" as "-").
execute_process(COMMAND gzip -dc ${PREFIX}/share/man/man1/tessavane.1.gz RESULT_VARIABLE status OUTPUT_VARIABLE page
                ERROR_VARIABLE page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" folder_pattern "${plugin_folder}")
set(day "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
if(NOT status EQUAL 0 OR NOT page MATCHES "\n\\.TH TESSAVANE 1 \"${day}\" "
   OR NOT page MATCHES "\n\\.I ${folder_pattern}\n")
    message(FATAL_ERROR "share/man/man1/tessavane.1.gz is not the manual page naming ${plugin_folder} (${status}):\n"
                        "${page}")
endif()
file(STRINGS ${PREFIX}/share/applications/tessavane.desktop entry)
foreach(line "Exec=\"${PREFIX}/bin/tessavane\"" "TryExec=${PREFIX}/bin/tessavane" "Icon=tessavane" "Type=Application")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks \"${line}\": ${entry}")
    endif()
endforeach()
list(FILTER entry INCLUDE REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" menu_exec "${entry}")

# Without a display the program keeps running in the background; it is stopped once the entry is there.
set(session ${PREFIX}/session)
file(MAKE_DIRECTORY ${session}/home ${session}/config ${session}/data ${session}/runtime)
file(CHMOD ${session}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(autostart ${session}/config/autostart/tessavane.desktop)
# The menu entry's Exec, whose quoting is a shell's within double quotes, run with the prefix off PATH.
set(run_until_entry [[
eval "program=$1"
PATH=/usr/bin:/bin "$program" & pid=$!
tries=0
while [ ! -s "$2" ] && [ $tries -lt 300 ] && kill -0 $pid 2>/dev/null; do sleep 0.05; tries=$((tries + 1)); done
kill $pid 2>/dev/null
wait $pid
[ -s "$2" ]
]])
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        --unset=TESSAVANE_PLATFORM HOME=${session}/home XDG_CONFIG_HOME=${session}/config
                        XDG_DATA_HOME=${session}/data XDG_RUNTIME_DIR=${session}/runtime
                        sh -c "${run_until_entry}" sh ${menu_exec} ${autostart}
                WORKING_DIRECTORY ${session}/home TIMEOUT 60 RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed program wrote no autostart entry (${status}):\n${output}")
endif()
file(REAL_PATH ${PREFIX}/bin/tessavane installed)
file(STRINGS ${autostart} entry)
if(NOT "Exec=\"${installed}\"" IN_LIST entry)
    message(FATAL_ERROR "the autostart entry does not start ${installed}: ${entry}")
endif()
# Once the program is removed, the desktop skips the entry the user's folder keeps.
if(NOT "TryExec=${installed}" IN_LIST entry)
    message(FATAL_ERROR "the autostart entry is not skipped once ${installed} is gone: ${entry}")
endif()
file(REMOVE_RECURSE ${PREFIX})
