# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its packages with, for every target of an
# optimised build (the packaged one among them): position-independent
# executables, the checked string and memory functions of
# -D_FORTIFY_SOURCE=2, the stack protector, and relocations read-only after
# start (-z relro -z now). Off under the sanitizers and the fuzzer, which
# watch the same things their own way.
option(KSTRIDER_HARDENING "Build with Debian's hardening flags" ON)
if(NOT KSTRIDER_HARDENING OR KSTRIDER_SANITIZE OR KSTRIDER_FUZZ)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
    message(STATUS "Hardening: no position-independent executables here (${pie_message})")
endif()

target_compile_options(kstrider_flags INTERFACE -fstack-protector-strong)
target_link_options(kstrider_flags INTERFACE "LINKER:-z,relro" "LINKER:-z,now")

# _FORTIFY_SOURCE needs the optimiser, and a second definition with another
# level is a warning: it is added only where neither the compiler (Ubuntu's
# defines it itself) nor the packager's CXXFLAGS define it already.
separate_arguments(user_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${user_flags} -O2 -dM -E -x c++ /dev/null
                OUTPUT_VARIABLE predefined ERROR_QUIET)
if(NOT predefined MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(kstrider_flags INTERFACE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>")
endif()
