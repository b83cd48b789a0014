# SPDX-License-Identifier: GPL-3.0-or-later
# web/stage_home.cmake: cmake -DFROM=... -DTO=... -DSTAMP=... -P stage_home.cmake
# Gathers what the program reads from the native build's home directory FROM
# into the site's home directory TO: the keyboard files, the screen texts and
# wording, the exercise and help files, each language's folder, and the two
# console fonts uncompressed; nothing else stays in TO. STAMP is rewritten only when a file in TO changed.
find_program(GZIP gzip REQUIRED)
file(GLOB data "${FROM}/*.fil" "${FROM}/*.scr" "${FROM}/*.wrd" "${FROM}/*.typ" "${FROM}/*.hlp")
file(GLOB fonts "${FROM}/*.psf.gz")
if(NOT data OR NOT fonts)
    message(FATAL_ERROR "No data files in ${FROM}: the native build of the tools has not run")
endif()

set(changed FALSE)
macro(take name content_file)
    if(NOT EXISTS "${TO}/${name}")
        set(changed TRUE)
    else()
        file(SHA256 "${TO}/${name}" old)
        file(SHA256 "${content_file}" new)
        if(NOT old STREQUAL new)
            set(changed TRUE)
        endif()
    endif()
    configure_file("${content_file}" "${TO}/${name}" COPYONLY) # written only when it differs
endmacro()

foreach(file ${data})
    get_filename_component(name "${file}" NAME)
    take("${name}" "${file}")
endforeach()
# Each language's folder (de/, fr/, es/) as it stands.
file(GLOB languages RELATIVE "${FROM}" "${FROM}/??")
foreach(language ${languages})
    if(IS_DIRECTORY "${FROM}/${language}")
        file(MAKE_DIRECTORY "${TO}/${language}")
        file(GLOB language_files RELATIVE "${FROM}" "${FROM}/${language}/*")
        foreach(name ${language_files})
            take("${name}" "${FROM}/${name}")
        endforeach()
    endif()
endforeach()
foreach(font ${fonts})
    get_filename_component(name "${font}" NAME)
    string(REGEX REPLACE "\\.gz$" "" name "${name}")
    execute_process(COMMAND "${GZIP}" -dc "${font}" OUTPUT_FILE "${TO}/${name}.new"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Cannot uncompress ${font}")
    endif()
    take("${name}" "${TO}/${name}.new")
    file(REMOVE "${TO}/${name}.new")
endforeach()

# A file the native build no longer makes leaves the site too.
file(GLOB staged "${TO}/*")
foreach(file ${staged})
    get_filename_component(name "${file}" NAME)
    string(REGEX REPLACE "\\.psf$" ".psf.gz" source "${name}")
    if(NOT EXISTS "${FROM}/${source}")
        file(REMOVE "${file}")
        set(changed TRUE)
    endif()
endforeach()

if(changed OR NOT EXISTS "${STAMP}")
    file(TOUCH "${STAMP}")
endif()
