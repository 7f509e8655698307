# Run at install time (install(CODE) in src/CMakeLists.txt): installs the manual page, compressed as Debian wants
# it (gzip -9n: no name or time inside, so the same page gives the same file), naming the plug-in folder where this
# install puts it and dated with the build's time (SOURCE_DATE_EPOCH when the install is given one, else the
# configured one; the time of the install without either).
# In: TESSAVANE_MANUAL_TEMPLATE (the page with @PROJECT_VERSION@, @TESSAVANE_MANUAL_DATE@ and
# @TESSAVANE_MANUAL_PLUGIN_FOLDER@), TESSAVANE_MANUAL_WORK (a folder of the build tree), PROJECT_VERSION,
# TESSAVANE_SOURCE_DATE_EPOCH (may be empty), TESSAVANE_LIBDIR and TESSAVANE_MANDIR (as GNUInstallDirs gives them),
# and the install's own CMAKE_INSTALL_PREFIX and DESTDIR.

get_filename_component(_tessavane_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
foreach(_tessavane_dir LIBDIR MANDIR)
    if(IS_ABSOLUTE "${TESSAVANE_${_tessavane_dir}}")
        set(_tessavane_${_tessavane_dir} "${TESSAVANE_${_tessavane_dir}}")
    else()
        set(_tessavane_${_tessavane_dir} "${_tessavane_prefix}/${TESSAVANE_${_tessavane_dir}}")
    endif()
endforeach()
# A path as the page shows it: roff would read a backslash as an escape and a leading dot as a request.
string(REPLACE "\\" "\\e" TESSAVANE_MANUAL_PLUGIN_FOLDER "${_tessavane_LIBDIR}/tessavane")
string(REPLACE "-" "\\-" TESSAVANE_MANUAL_PLUGIN_FOLDER "${TESSAVANE_MANUAL_PLUGIN_FOLDER}")

# The time as a day; string(TIMESTAMP) takes it from SOURCE_DATE_EPOCH, which is put back as it was.
set(_tessavane_given_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(_tessavane_given_epoch STREQUAL "" AND NOT "${TESSAVANE_SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${TESSAVANE_SOURCE_DATE_EPOCH}")
endif()
string(TIMESTAMP TESSAVANE_MANUAL_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${_tessavane_given_epoch}")

# One folder per destination, so that installs into two places at once never share the file.
string(SHA1 _tessavane_key "$ENV{DESTDIR}${_tessavane_MANDIR}")
set(_tessavane_page "${TESSAVANE_MANUAL_WORK}/${_tessavane_key}/tessavane.1")
configure_file("${TESSAVANE_MANUAL_TEMPLATE}" "${_tessavane_page}" @ONLY)
file(REMOVE "${_tessavane_page}.gz")
execute_process(COMMAND gzip -9n "${_tessavane_page}" RESULT_VARIABLE _tessavane_status)
if(NOT _tessavane_status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress the manual page ${_tessavane_page}")
endif()
file(INSTALL DESTINATION "${_tessavane_MANDIR}/man1" TYPE FILE FILES "${_tessavane_page}.gz")
