# Run by CPack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS): adds what Debian expects in every
# package's documentation folder, /usr/share/doc/tessavane: the machine-readable copyright file and the changelog,
# compressed with gzip -9n. The package's version has no Debian revision (the project packages itself), so Debian
# counts it as native, whose changelog is changelog.gz rather than changelog.Debian.gz.
# In: CPACK_TESSAVANE_COPYRIGHT (the copyright file), CPACK_TESSAVANE_BUILD (the build the program names beside its
# version; may be empty), and CPack's own variables.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(docs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${docs})
file(COPY_FILE ${CPACK_TESSAVANE_COPYRIGHT} ${docs}/copyright)

# One entry, for the version packaged; its date is the build's, SOURCE_DATE_EPOCH (TessavanePackageTime.cmake).
set(change "Built from the project's source")
if(CPACK_TESSAVANE_BUILD)
    string(APPEND change ", build ${CPACK_TESSAVANE_BUILD}")
endif()
string(APPEND change ".\n    The project keeps the record of its changes in its version history.")
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${docs}/changelog "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * ${change}

 -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}
")
file(REMOVE ${docs}/changelog.gz)
execute_process(COMMAND gzip -9n ${docs}/changelog RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${docs}/changelog")
endif()
