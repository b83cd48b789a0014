# SPDX-License-Identifier: GPL-3.0-or-later
# Installing and packaging: the program and everything it reads go into one
# directory of its own, lib/kstrider (the executable is architecture
# dependent, so Debian keeps a program's private directory under /usr/lib),
# and bin/kstrider links to it; the program finds its data beside its own
# executable, wherever it is started from.
include(GNUInstallDirs)
set(KSTRIDER_INSTALL_DIR "lib/kstrider")

if(TARGET kstrider)
    install(TARGETS kstrider RUNTIME DESTINATION "${KSTRIDER_INSTALL_DIR}")
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"../${KSTRIDER_INSTALL_DIR}/kstrider\"
             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kstrider\" SYMBOLIC)")
endif()

# What the program reads, from the build's home directory.
install(DIRECTORY "${KSTRIDER_HOME}/" DESTINATION "${KSTRIDER_INSTALL_DIR}"
    FILES_MATCHING
    PATTERN "*.fil" PATTERN "*.scr" PATTERN "*.typ" PATTERN "*.hlp" PATTERN "*.psf.gz")

install(FILES "${CMAKE_SOURCE_DIR}/packaging/kstrider.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size ${KSTRIDER_ICON_SIZES})
    install(FILES "${CMAKE_BINARY_DIR}/icons/${size}/kstrider.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/kstrider")

# The manual page, compressed as Debian keeps them.
set(KSTRIDER_MAN_PAGE "${CMAKE_BINARY_DIR}/kstrider.6.gz")
add_custom_command(OUTPUT "${KSTRIDER_MAN_PAGE}"
    COMMAND gzip -9 -n -c "${CMAKE_SOURCE_DIR}/packaging/kstrider.6" > "${KSTRIDER_MAN_PAGE}"
    DEPENDS "${CMAKE_SOURCE_DIR}/packaging/kstrider.6" COMMENT "Compressing the manual page")
add_custom_target(kstrider_man_page ALL DEPENDS "${KSTRIDER_MAN_PAGE}")
install(FILES "${KSTRIDER_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# cpack -G DEB
set(CPACK_PACKAGE_NAME "kstrider")
set(CPACK_PACKAGE_VENDOR "KEYSTRIDER developers")
set(CPACK_PACKAGE_CONTACT "KEYSTRIDER developers <kstrider@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing tutor with a keyboard that shows the next key")
set(CPACK_PACKAGE_DESCRIPTION
    "KEYSTRIDER teaches touch typing with character drills and text exercises.\n"
    "A picture of the keyboard under each lesson lights the next key and its\n"
    "Shift key, blinks the key you hesitate over and marks wrong keys; a results\n"
    "page gives net and gross words per minute, accuracy and time.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "kstrider")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/kstrider")
# The runtime libraries, as dpkg-shlibdeps finds them (SDL2, libpng, zlib, the
# C and C++ run times); no -dev package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
