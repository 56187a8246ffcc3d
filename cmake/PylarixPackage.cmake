# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by scripts/package.sh: cpack -G DEB in a configured build tree.
set(PYLARIX_MAINTAINER "Pylarix developers <maintainers@pylarix.org>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pylarix)
set(CPACK_PACKAGE_VENDOR Kelvade)
set(CPACK_PACKAGE_CONTACT "${PYLARIX_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop network monitor: a strip of boxes, one per watched host")
# One string (a list would put its separators into the text); the summary is its first line.
# Debian wants the lines of the long description under 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pylarix watches a list of hosts, each checked at a fixed interval by one ICMP\n"
    "echo (IPv4 or IPv6) or one TCP connect, and shows them as a small borderless\n"
    "strip of boxes on the desktop. Every change of status can play a sound or\n"
    "speak a text, show a message box, write a log line and start a program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Resolves every symbol at start so the relocations can be made read-only, as Debian links its own.
target_link_options(pylarix PRIVATE LINKER:-z,now)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links come from dpkg-shlibdeps; the SVG plugin draws the artwork at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils, iputils-ping, iputils-tracepath")

# The package's documents: the licence terms in Debian's machine-readable form and the changelog,
# made from CHANGELOG.md. A version without a Debian revision makes a native package, whose
# changelog is changelog.gz; gzip -n keeps the time stamp out so rebuilds are identical.
set(PYLARIX_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${PYLARIX_DEBIAN_CHANGELOG}.gz
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${PYLARIX_DEBIAN_CHANGELOG}
        -DPACKAGE=${CPACK_PACKAGE_NAME} -DVERSION=${PROJECT_VERSION} "-DMAINTAINER=${PYLARIX_MAINTAINER}"
        -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMAND gzip -9 -n -c ${PYLARIX_DEBIAN_CHANGELOG} > ${PYLARIX_DEBIAN_CHANGELOG}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMENT "Writing the Debian changelog from CHANGELOG.md"
    VERBATIM)
add_custom_target(pylarix_debian_changelog ALL DEPENDS ${PYLARIX_DEBIAN_CHANGELOG}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright ${PYLARIX_DEBIAN_CHANGELOG}.gz
    DESTINATION share/doc/pylarix)
include(CPack)
