# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the AppStream metainfo file from its template in packaging/.
#   cmake -DTEMPLATE=... -DOUTPUT=... [-DSCREENSHOT_URL=https://.../] -P cmake/metainfo.cmake
# Software centres fetch screenshots from the web, so the file can only list
# them when the images of docs/ are published somewhere: SCREENSHOT_URL is
# that place (a folder holding menus.png, drill.png, exercise.png and
# results.png). Without it the file lists no screenshots rather than an
# address that leads nowhere.
if(NOT DEFINED TEMPLATE OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "usage: cmake -DTEMPLATE=IN -DOUTPUT=OUT [-DSCREENSHOT_URL=URL] -P metainfo.cmake")
endif()

set(KSTRIDER_SCREENSHOTS "")
if(SCREENSHOT_URL)
    if(NOT SCREENSHOT_URL MATCHES "^https://")
        message(FATAL_ERROR "The screenshots' address must start with https://: ${SCREENSHOT_URL}")
    endif()
    string(REGEX REPLACE "/+$" "" base "${SCREENSHOT_URL}")
    string(APPEND base "/")
    # Columns: image, caption.
    set(shots
        "menus|The main menu with the keyboard helpers open over it"
        "drill|A drill on the home keys: the key to press is lit, the home keys framed"
        "exercise|A sentence exercise with two errors marked under the text"
        "results|The results page after a run: speed, accuracy and time")
    set(KSTRIDER_SCREENSHOTS "  <screenshots>\n")
    set(kind " type=\"default\"")
    foreach(shot IN LISTS shots)
        string(REPLACE "|" ";" shot "${shot}")
        list(GET shot 0 image)
        list(GET shot 1 caption)
        string(APPEND KSTRIDER_SCREENSHOTS
            "    <screenshot${kind}>\n"
            "      <caption>${caption}</caption>\n"
            "      <image type=\"source\" width=\"640\" height=\"400\">${base}${image}.png</image>\n"
            "    </screenshot>\n")
        set(kind "")
    endforeach()
    string(APPEND KSTRIDER_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
