# SPDX-License-Identifier: GPL-3.0-or-later
# web/offline.cmake: cmake -DSITE=... -DTEMPLATE=... -P offline.cmake
# Writes SITE/sw.js from TEMPLATE: the list of the site's files for the
# service worker to keep, and a name for its cache taken from what they
# hold, so that any change of a file makes a new cache. The file is
# rewritten only when it changes.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
# The source is fetched when asked for, not kept for every visitor.
list(REMOVE_ITEM files sw.js kstrider-source.tar.gz)
list(SORT files)
set(listing "")
set(names "")
foreach(name ${files})
    file(SHA256 "${SITE}/${name}" sum)
    string(APPEND listing "${name} ${sum}\n")
    if(names)
        string(APPEND names ", ")
    endif()
    string(APPEND names "'${name}'")
endforeach()
string(SHA256 hash "${listing}")
string(SUBSTRING "${hash}" 0 16 SITE_HASH)
set(SITE_FILES "${names}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
