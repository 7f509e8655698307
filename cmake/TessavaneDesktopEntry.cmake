# Run at install time (install(CODE) in src/CMakeLists.txt): installs the menu entry with the program named by its
# installed absolute path in Exec and TryExec, so that the entry starts the program whether or not the prefix's bin
# folder is on PATH (an install into ~/.local), and a desktop leaves the entry out once the program is gone.
# In: TESSAVANE_ENTRY_TEMPLATE (the entry with @TESSAVANE_EXEC@ and @TESSAVANE_TRY_EXEC@), TESSAVANE_ENTRY_WORK (a
# folder of the build tree), TESSAVANE_BINDIR and TESSAVANE_DATADIR (as GNUInstallDirs gives them), and the install's
# own CMAKE_INSTALL_PREFIX and DESTDIR.

# A text as a desktop-entry string value holds it: backslash, newline, tab and carriage return escaped.
function(tessavane_entry_string text out_var)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# A path as one argument of Exec: quoted, with `\`, `"`, `` ` `` and `$` escaped inside the quotes and `%` doubled,
# then written as a string value (the reader undoes the string escapes before it splits the arguments).
function(tessavane_exec_argument path out_var)
    string(REPLACE "\\" "\\\\" quoted "${path}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    tessavane_entry_string("\"${quoted}\"" value)
    set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

get_filename_component(_tessavane_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(IS_ABSOLUTE "${TESSAVANE_BINDIR}")
    set(_tessavane_program "${TESSAVANE_BINDIR}/tessavane")
else()
    set(_tessavane_program "${_tessavane_prefix}/${TESSAVANE_BINDIR}/tessavane")
endif()
if(IS_ABSOLUTE "${TESSAVANE_DATADIR}")
    set(_tessavane_applications "${TESSAVANE_DATADIR}/applications")
else()
    set(_tessavane_applications "${_tessavane_prefix}/${TESSAVANE_DATADIR}/applications")
endif()

tessavane_exec_argument("${_tessavane_program}" TESSAVANE_EXEC)
tessavane_entry_string("${_tessavane_program}" TESSAVANE_TRY_EXEC)
# One folder per destination, so that installs into two places at once never share the file.
string(SHA1 _tessavane_key "$ENV{DESTDIR}${_tessavane_program}")
set(_tessavane_entry "${TESSAVANE_ENTRY_WORK}/${_tessavane_key}/tessavane.desktop")
configure_file("${TESSAVANE_ENTRY_TEMPLATE}" "${_tessavane_entry}" @ONLY)
file(INSTALL DESTINATION "${_tessavane_applications}" TYPE FILE FILES "${_tessavane_entry}")
