# Debian's hardening flags, as dpkg-buildflags hands them to every package Debian builds, with all its hardening
# features on (bind-now too): the stack protector, _FORTIFY_SOURCE, format checks, read-only relocations bound at
# start, a position-independent program, and the source folder left out of the paths the binaries hold. Control-flow
# protection, which dpkg-buildflags gives only from Debian 13 on, is added by hand. The program reads outside text (the
# clipboard, the update feed, desktop entries, /proc), so what ships is built with them. The optimisation and the
# debugging information stay the build type's (the -O and -g of dpkg-buildflags are left out).
# TESSAVANE_DEBIAN_FLAGS turns them on; the release and ci presets do, so the package the tests check is built with
# the flags of the one that ships (the sanitizer builds keep their own).
option(TESSAVANE_DEBIAN_FLAGS "Build with Debian's hardening flags (dpkg-buildflags), as the package ships" OFF)

if(TESSAVANE_DEBIAN_FLAGS)
    find_program(TESSAVANE_DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT TESSAVANE_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "dpkg-buildflags is missing: install dpkg-dev (scripts/setup does)")
    endif()
    foreach(_tessavane_kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run from the source folder: the path it maps to "." is the folder it runs in.
        execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all"
                                ${TESSAVANE_DPKG_BUILDFLAGS} --get ${_tessavane_kind}
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE _tessavane_status
                        OUTPUT_VARIABLE _tessavane_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT _tessavane_status EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${_tessavane_kind} failed (${_tessavane_status})")
        endif()
        separate_arguments(_tessavane_flags UNIX_COMMAND "${_tessavane_flags}")
        list(FILTER _tessavane_flags EXCLUDE REGEX "^-(g[0-9]*|O[0-9a-z]*)$")
        set(_tessavane_${_tessavane_kind} ${_tessavane_flags})
    endforeach()

    include(CheckCXXCompilerFlag)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
        set(_tessavane_branch_flag -fcf-protection)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        set(_tessavane_branch_flag -mbranch-protection=standard)
    endif()
    if(_tessavane_branch_flag)
        check_cxx_compiler_flag(${_tessavane_branch_flag} TESSAVANE_HAS_BRANCH_PROTECTION)
        if(TESSAVANE_HAS_BRANCH_PROTECTION)
            list(APPEND _tessavane_CXXFLAGS ${_tessavane_branch_flag})
        endif()
    endif()

    add_compile_options(${_tessavane_CPPFLAGS} ${_tessavane_CXXFLAGS})
    add_link_options(${_tessavane_LDFLAGS})
    # Programs as PIE (-fPIE and -pie), whichever compiler: Debian's GCC does so by default, clang 14 does not.
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    list(JOIN _tessavane_CPPFLAGS " " _tessavane_preprocessing)
    list(JOIN _tessavane_CXXFLAGS " " _tessavane_compiling)
    list(JOIN _tessavane_LDFLAGS " " _tessavane_linking)
    message(STATUS "Debian's flags: ${_tessavane_preprocessing} ${_tessavane_compiling}; "
                   "linking: ${_tessavane_linking}")
endif()
