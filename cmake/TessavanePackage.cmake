# The Debian package: `cpack -G DEB` in a build tree packages what the install rules install, under /usr. Its
# dependencies are the run-time packages that scripts/setup installs (scripts/runtime-packages.txt), those that
# provide linked libraries with the least versions dpkg-shlibdeps finds (TessavanePackageDepends.cmake, run once the
# files are staged). TessavanePackageDocs.cmake, run then too, adds the copyright file and the changelog. Its files
# carry the time of the last commit (TessavanePackageTime.cmake).
set(TESSAVANE_PACKAGE_MAINTAINER "Tessavane developers <packages@tessavane.example.org>" CACHE STRING
    "The Maintainer field of the Debian package")

include(${CMAKE_CURRENT_LIST_DIR}/TessavaneRuntimePackages.cmake)
set(_tessavane_runtime_list ${PROJECT_SOURCE_DIR}/scripts/runtime-packages.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_tessavane_runtime_list})
tessavane_read_package_list(${_tessavane_runtime_list} _tessavane_runtime_packages)
set(CPACK_TESSAVANE_RUNTIME_PACKAGES ${_tessavane_runtime_packages})
set(CPACK_TESSAVANE_COPYRIGHT ${PROJECT_SOURCE_DIR}/resources/debian/copyright)
set(CPACK_TESSAVANE_BUILD ${TESSAVANE_BUILD_ID})
set(CPACK_TESSAVANE_SOURCE_DATE_EPOCH "${TESSAVANE_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/TessavanePackageTime.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/TessavanePackageDepends.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/TessavanePackageDocs.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessavane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Run actions from the corners and edges of your displays")
# The extended description in the lines it is shown in: at most 80 characters with the space CPack puts before each.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Tessavane turns the corners and the middle of the edges of every display into"
       "triggers: resting the pointer there, or clicking there, runs an action such as"
       "managing windows, switching desktops, media keys, opening applications, files"
       "and websites, running commands or small tools. It lives in the tray of an X11"
       "desktop.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TESSAVANE_WEBSITE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSAVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
