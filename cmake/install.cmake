# SPDX-License-Identifier: GPL-3.0-or-later
# Installing and packaging: the program and everything it reads go into one
# directory of its own, lib/kstrider (the executable is architecture
# dependent, so Debian keeps a program's private directory under /usr/lib),
# and bin/kstrider links to it; the program finds its data beside its own
# executable, wherever it is started from. Beside them: the desktop entry and
# AppStream entry (named by the application's id), icons, manual page and
# copyright; `cpack -G DEB` makes the Debian package of the same tree.
include(GNUInstallDirs)
include("${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake")

set(KSTRIDER_INSTALL_DIR "lib/kstrider")
# The application's id names the desktop entry and the AppStream entry. Ids
# are reverse domain names, and KEYSTRIDER has no domain of its own: the
# reserved top-level name "invalid" makes that plain instead of claiming
# somebody else's.
set(KSTRIDER_APP_ID "invalid.keystrider.kstrider")
set(KSTRIDER_SCREENSHOT_URL "" CACHE STRING
    "https:// folder where docs/*.png are published, for the AppStream screenshots (none when empty)")

# --- every directory the install makes is 0755, whatever the umask -------------
# CMake makes directories through the umask; they are put right at the end,
# and only those that did not exist before (a user's own ~/.local/share keeps
# its mode).
set(install_dirs "${CMAKE_INSTALL_BINDIR}" "${KSTRIDER_INSTALL_DIR}"
    "${CMAKE_INSTALL_DATADIR}/applications" "${CMAKE_INSTALL_DATADIR}/metainfo"
    "${CMAKE_INSTALL_MANDIR}/man6" "${CMAKE_INSTALL_DATADIR}/doc/kstrider"
    "${CMAKE_INSTALL_DATADIR}/lintian/overrides")
foreach(size ${KSTRIDER_ICON_SIZES})
    list(APPEND install_dirs "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
# Each language of data/<code>/: its folder beside the English files and,
# where it has one, its manual page's place (share/man/<code>/man6).
file(GLOB KSTRIDER_LANGUAGES RELATIVE "${CMAKE_SOURCE_DIR}/data" CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/data/??")
set(KSTRIDER_MAN_LANGUAGES "")
foreach(language ${KSTRIDER_LANGUAGES})
    list(APPEND install_dirs "${KSTRIDER_INSTALL_DIR}/${language}")
    if(EXISTS "${CMAKE_SOURCE_DIR}/data/${language}/kstrider.6")
        list(APPEND KSTRIDER_MAN_LANGUAGES "${language}")
        list(APPEND install_dirs "${CMAKE_INSTALL_MANDIR}/${language}/man6")
    endif()
endforeach()
set(install_tree ".")
foreach(dir ${install_dirs})
    while(NOT dir STREQUAL "" AND NOT IS_ABSOLUTE "${dir}")
        list(APPEND install_tree "${dir}")
        get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES install_tree)
install(CODE "set(kstrider_install_tree \"${install_tree}\")")
install(CODE [[
    set(kstrider_new_dirs "")
    foreach(dir IN LISTS kstrider_install_tree)
        set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${dir}")
        if(NOT IS_DIRECTORY "${path}")
            list(APPEND kstrider_new_dirs "${path}")
        endif()
    endforeach()
]])

# --- the program and what it reads ------------------------------------------------
if(TARGET kstrider)
    install(TARGETS kstrider RUNTIME DESTINATION "${KSTRIDER_INSTALL_DIR}")
    # Stripped as Debian strips (cmake --install --strip, and the package):
    # also without the compiler's notes.
    if(CMAKE_STRIP)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KSTRIDER_INSTALL_DIR}/kstrider\")
            endif()")
    endif()
    # bin/kstrider, a relative link made in the build tree, so that it is
    # installed (and listed in install_manifest.txt) like any other file.
    file(RELATIVE_PATH link_target "/${CMAKE_INSTALL_BINDIR}" "/${KSTRIDER_INSTALL_DIR}/kstrider")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-links")
    file(CREATE_LINK "${link_target}" "${CMAKE_BINARY_DIR}/install-links/kstrider" SYMBOLIC)
    install(FILES "${CMAKE_BINARY_DIR}/install-links/kstrider" DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

install(DIRECTORY "${KSTRIDER_HOME}/" DESTINATION "${KSTRIDER_INSTALL_DIR}"
    FILES_MATCHING
    PATTERN "*.fil" PATTERN "*.scr" PATTERN "*.wrd" PATTERN "*.typ" PATTERN "*.hlp" PATTERN "*.psf.gz")

# --- the desktop's entries, icons, manual page and copyright -------------------------
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${KSTRIDER_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

set(KSTRIDER_METAINFO "${CMAKE_BINARY_DIR}/${KSTRIDER_APP_ID}.metainfo.xml")
set(metainfo_template "${CMAKE_SOURCE_DIR}/packaging/${KSTRIDER_APP_ID}.metainfo.xml.in")
add_custom_command(OUTPUT "${KSTRIDER_METAINFO}"
    COMMAND ${CMAKE_COMMAND} "-DTEMPLATE=${metainfo_template}" "-DOUTPUT=${KSTRIDER_METAINFO}"
            "-DSCREENSHOT_URL=${KSTRIDER_SCREENSHOT_URL}" -P "${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake"
    DEPENDS "${metainfo_template}" "${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake"
    COMMENT "Writing the AppStream entry" VERBATIM)
add_custom_target(kstrider_metainfo ALL DEPENDS "${KSTRIDER_METAINFO}")
install(FILES "${KSTRIDER_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

foreach(size ${KSTRIDER_ICON_SIZES})
    install(FILES "${CMAKE_BINARY_DIR}/icons/${size}/kstrider.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/kstrider")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/kstrider.lintian-overrides"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME kstrider)

# The manual page, compressed as Debian keeps them.
set(KSTRIDER_MAN_PAGE "${CMAKE_BINARY_DIR}/kstrider.6.gz")
add_custom_command(OUTPUT "${KSTRIDER_MAN_PAGE}"
    COMMAND gzip -9 -n -c "${CMAKE_SOURCE_DIR}/packaging/kstrider.6" > "${KSTRIDER_MAN_PAGE}"
    DEPENDS "${CMAKE_SOURCE_DIR}/packaging/kstrider.6" COMMENT "Compressing the manual page")
add_custom_target(kstrider_man_page ALL DEPENDS "${KSTRIDER_MAN_PAGE}")
install(FILES "${KSTRIDER_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
# The manual page of each language that has one, in that language's place.
foreach(language ${KSTRIDER_MAN_LANGUAGES})
    set(page "${CMAKE_BINARY_DIR}/man-${language}/kstrider.6.gz")
    set(source "${CMAKE_SOURCE_DIR}/data/${language}/kstrider.6")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/man-${language}")
    add_custom_command(OUTPUT "${page}" COMMAND gzip -9 -n -c "${source}" > "${page}"
        DEPENDS "${source}" COMMENT "Compressing the ${language} manual page")
    add_custom_target(kstrider_man_page_${language} ALL DEPENDS "${page}")
    install(FILES "${page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/${language}/man6")
endforeach()

install(CODE [[
    if(kstrider_new_dirs)
        execute_process(COMMAND chmod 0755 ${kstrider_new_dirs})
    endif()
]])

# --- uninstall ---------------------------------------------------------------------------
# `cmake --build BUILD --target uninstall` takes away every file the last
# install put in place (install_manifest.txt, under the DESTDIR of that
# install) and then the directories an install made, as far as they are left
# empty; nothing else. The directories made are recorded beside the manifest
# at each install, those of earlier installs that still exist kept, since a
# second install into the same prefix makes none.
set(KSTRIDER_INSTALL_DIRS_RECORD "${CMAKE_BINARY_DIR}/install_dirs_made.txt")
install(CODE "set(kstrider_dirs_record \"${KSTRIDER_INSTALL_DIRS_RECORD}\")")
install(CODE [[
  # CPack stages its packages with an install of its own, which is no install
  # to take away later: it leaves the record of the last real one alone.
  if(NOT "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" MATCHES "/_CPack_Packages/")
    set(kstrider_dirs_made "")
    if(EXISTS "${kstrider_dirs_record}")
        file(STRINGS "${kstrider_dirs_record}" recorded)
        foreach(dir IN LISTS recorded)
            if(IS_DIRECTORY "${dir}" AND NOT dir MATCHES "^(DESTDIR|PREFIX)=")
                list(APPEND kstrider_dirs_made "${dir}")
            endif()
        endforeach()
    endif()
    foreach(dir IN LISTS kstrider_new_dirs)
        cmake_path(NORMAL_PATH dir)
        string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
        list(APPEND kstrider_dirs_made "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES kstrider_dirs_made)
    list(JOIN kstrider_dirs_made "\n" text)
    # The manifest names the files without DESTDIR; the record keeps it, so
    # that uninstall works on the tree the install wrote to.
    file(WRITE "${kstrider_dirs_record}"
         "DESTDIR=$ENV{DESTDIR}\nPREFIX=${CMAKE_INSTALL_PREFIX}\n${text}\n")
  endif()
]])
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} "-DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt"
            "-DDIRS_RECORD=${KSTRIDER_INSTALL_DIRS_RECORD}" -P "${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake"
    COMMENT "Removing what the last install put in place" VERBATIM)

# --- cpack -G DEB ----------------------------------------------------------------------
# The maintainer of a package built here is whoever builds it: by default the
# builder as Debian's tools know them (cmake/maintainer.cmake), never a made-up
# address, found again at every configure so that DEBFULLNAME and DEBEMAIL set
# after a first one count. A distributor sets it:
# -DKSTRIDER_MAINTAINER="Name <address>" (or later, cpack -D
# CPACK_DEBIAN_PACKAGE_MAINTAINER="Name <address>").
set(KSTRIDER_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian package, \"Name <address>\" (empty: the builder, from DEBFULLNAME and DEBEMAIL)")
set(package_maintainer "${KSTRIDER_MAINTAINER}")
if(package_maintainer STREQUAL "")
    kstrider_default_maintainer(package_maintainer)
endif()
message(STATUS "Debian package maintainer: ${package_maintainer} (set KSTRIDER_MAINTAINER to change)")
if(package_maintainer MATCHES "(^root |<root@|@[^.>]*>$)")
    message(STATUS "  (a package made by root or from a host without a mail domain is one that "
                   "lintian and Debian's archive refuse: set DEBFULLNAME and DEBEMAIL, or "
                   "KSTRIDER_MAINTAINER)")
endif()

set(CPACK_PACKAGE_NAME "kstrider")
set(CPACK_PACKAGE_VENDOR "The KEYSTRIDER developers")
set(CPACK_PACKAGE_CONTACT "${package_maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${package_maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing tutor with a keyboard that shows the next key")
# One string: its lines become the long description's lines, an empty line a
# new paragraph.
set(CPACK_PACKAGE_DESCRIPTION [[
KEYSTRIDER teaches touch typing with character drills and text exercises.
A picture of the keyboard under each lesson lights the next key and its
Shift key, blinks the key you hesitate over and marks wrong keys; a results
page gives net and gross words per minute, accuracy and time.

Drills take single keys from the groups you choose: the home keys first,
then more letters, numbers, capitals and punctuation. Exercises range from
word groups and phrases to sentences, short paragraphs and text files of
your own. Three skill levels, keyboard helpers and help pages on every menu
come with it, and eight keyboards: US, UK, German, French, Spanish, Dvorak,
Colemak and Workman, the one of the desktop's layout chosen at start.]])
set(CPACK_PACKAGE_INSTALL_DIRECTORY "kstrider")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# No Homepage field: KEYSTRIDER has no web page yet.
# The runtime libraries, as dpkg-shlibdeps finds them (SDL2, libpng, zlib, the
# C and C++ run times); no -dev package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The changelog Debian wants of a package, signed by its maintainer.
set(CPACK_KSTRIDER_CHANGELOG "${CMAKE_SOURCE_DIR}/packaging/changelog")
set(CPACK_INSTALL_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/package-changelog.cmake")
include(CPack)
