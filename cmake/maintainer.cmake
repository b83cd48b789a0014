# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package's maintainer when the configuration names none: whoever
# builds the package, found as Debian's own tools find them (DEBFULLNAME and
# DEBEMAIL, else NAME and EMAIL; DEBEMAIL and EMAIL may hold "Name <address>"
# themselves), else the building account's name and login at this host's mail
# name. Never an address of anybody else.
#   include(cmake/maintainer.cmake); kstrider_default_maintainer(VARIABLE)
#   cmake -P cmake/maintainer.cmake      prints it (the package test uses this)

function(kstrider_default_maintainer out)
    set(name "$ENV{DEBFULLNAME}")
    set(address "$ENV{DEBEMAIL}")
    if(address STREQUAL "")
        set(address "$ENV{EMAIL}")
    endif()
    if(name STREQUAL "")
        set(name "$ENV{NAME}")
    endif()
    if(address MATCHES "^(.*[^ ]) *<([^>]+)>$")
        if(name STREQUAL "")
            set(name "${CMAKE_MATCH_1}")
        endif()
        set(address "${CMAKE_MATCH_2}")
    endif()

    set(login "$ENV{LOGNAME}")
    if(login STREQUAL "")
        set(login "$ENV{USER}")
    endif()
    if(login STREQUAL "")
        execute_process(COMMAND id -un OUTPUT_VARIABLE login
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(name STREQUAL "" AND NOT login STREQUAL "")
        # The account's full name: the first field of its GECOS entry.
        execute_process(COMMAND getent passwd "${login}" OUTPUT_VARIABLE entry
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        string(REPLACE ":" ";" fields "${entry}")
        list(LENGTH fields count)
        if(count GREATER 4)
            list(GET fields 4 gecos)
            string(REGEX REPLACE ",.*" "" name "${gecos}")
        endif()
        if(name STREQUAL "")
            set(name "${login}")
        endif()
    endif()
    if(address STREQUAL "")
        set(host "")
        if(EXISTS /etc/mailname)
            file(STRINGS /etc/mailname host LIMIT_COUNT 1)
        endif()
        if(host STREQUAL "")
            execute_process(COMMAND hostname --fqdn OUTPUT_VARIABLE host
                            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
        if(host STREQUAL "")
            cmake_host_system_information(RESULT host QUERY FQDN)
        endif()
        set(address "${login}@${host}")
    endif()
    set(${out} "${name} <${address}>" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    kstrider_default_maintainer(maintainer)
    message("${maintainer}")
endif()
