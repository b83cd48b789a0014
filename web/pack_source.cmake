# SPDX-License-Identifier: GPL-3.0-or-later
cmake_policy(VERSION 3.21)
# web/pack_source.cmake: cmake -DSOURCE=... -DWORK=... -DOUT=... -DNAME=... -P pack_source.cmake
# Packs the source tree the site was built from into OUT (a .tar.gz whose
# files sit in NAME/), so that a copy of the site serves its own complete
# source. The tree is what git tracks in SOURCE plus any file not yet added
# that git does not ignore; without git, every file but the build
# directories. OUT is rewritten only when a file of the tree changed.
find_program(GIT git)
set(files "")
if(GIT AND EXISTS "${SOURCE}/.git")
    execute_process(COMMAND "${GIT}" -C "${SOURCE}" -c core.quotePath=false ls-files --cached
                            --others --exclude-standard
                    OUTPUT_VARIABLE listed RESULT_VARIABLE status)
    if(status EQUAL 0)
        string(REPLACE "\n" ";" files "${listed}")
    endif()
endif()
if(NOT files)
    file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
    list(FILTER files EXCLUDE REGEX "^(\\.git|build[^/]*)/")
endif()
list(FILTER files EXCLUDE REGEX "^$")
list(SORT files)

set(listing "")
set(kept "")
foreach(name ${files})
    if(NOT IS_DIRECTORY "${SOURCE}/${name}" AND EXISTS "${SOURCE}/${name}")
        file(SHA256 "${SOURCE}/${name}" sum)
        string(APPEND listing "${name} ${sum}\n")
        list(APPEND kept "${name}")
    endif()
endforeach()
string(SHA256 hash "${listing}")
if(EXISTS "${OUT}" AND EXISTS "${WORK}/source.sha256")
    file(READ "${WORK}/source.sha256" old)
    if(old STREQUAL hash)
        return()
    endif()
endif()

file(REMOVE_RECURSE "${WORK}/${NAME}")
foreach(name ${kept})
    get_filename_component(folder "${WORK}/${NAME}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}/${name}" "${WORK}/${NAME}/${name}")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${OUT}.new" --format=gnutar
                        "--mtime=2000-01-01 00:00:00 UTC" "${NAME}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cannot pack the source into ${OUT}")
endif()
file(RENAME "${OUT}.new" "${OUT}")
file(REMOVE_RECURSE "${WORK}/${NAME}")
file(WRITE "${WORK}/source.sha256" "${hash}")
