# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack while it stages the Debian package (CPACK_INSTALL_SCRIPTS):
# writes /usr/share/doc/kstrider/changelog.gz from packaging/changelog, its
# entries signed by the package's maintainer, so that a maintainer given to
# cpack (-D CPACK_DEBIAN_PACKAGE_MAINTAINER=...) signs them too. Compressed
# as Debian keeps changelogs: gzip -9, no name and no time stamp.
set(stage "$ENV{DESTDIR}")
if(stage STREQUAL "")
    message(FATAL_ERROR "package-changelog.cmake runs only inside CPack's staging")
endif()
set(doc_dir "${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")

file(READ "${CPACK_KSTRIDER_CHANGELOG}" changelog)
string(REPLACE "@KSTRIDER_MAINTAINER@" "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" changelog "${changelog}")
file(MAKE_DIRECTORY "${stage}${doc_dir}")
# Every directory of the package is 0755 whatever the umask.
set(dir "${doc_dir}")
while(NOT dir STREQUAL "/" AND NOT dir STREQUAL "")
    execute_process(COMMAND chmod 0755 "${stage}${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
endwhile()
set(plain "${stage}${doc_dir}/changelog")
file(WRITE "${plain}" "${changelog}")
execute_process(COMMAND gzip -9 -n -f "${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot compress ${plain}")
endif()
execute_process(COMMAND chmod 0644 "${plain}.gz")
