# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/windows/build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=<the cross Qt> -DQT_HOST_PATH=/usr
# scripts/windows builds the cross Qt with this file too. The posix flavour of the compiler is the
# one with C++11 threads (std::thread, std::mutex), which Qt needs; its runtime DLLs
# (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) go beside the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "")

# Headers, libraries and CMake packages of the target only: MinGW's own folder and the prefixes
# given (the cross Qt), never the machine's Linux ones. Programs (moc, uic, rcc) are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${CMAKE_PREFIX_PATH})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, and anything else that runs a built program (add_custom_command with a target's name),
# runs it under Wine. wine-run.sh hands it the environment a Windows program needs: the folders
# of the Qt and MinGW DLLs, and the test's QT_* settings, which Wine passes on only as WINEQT_*.
# Debian's wine 8.0 runs 64-bit programs through /usr/bin/wine (package wine), which starts
# /usr/lib/wine/wine64 when there is no 32-bit Wine; package wine64 alone puts no command on PATH.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE mingw_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE mingw_result)
set(wine_dll_folders /usr/${mingw_triplet}/lib)
if(mingw_result EQUAL 0 AND IS_ABSOLUTE "${mingw_libstdcxx}")
    get_filename_component(mingw_runtime_folder "${mingw_libstdcxx}" DIRECTORY)
    list(PREPEND wine_dll_folders "${mingw_runtime_folder}")
endif()
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    if(EXISTS "${prefix}/bin")
        list(PREPEND wine_dll_folders "${prefix}/bin")
    endif()
endforeach()
list(JOIN wine_dll_folders ":" wine_dll_path)
# The copy that the cross Qt keeps of this file has no wine-run.sh beside it, and needs none.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${wine_dll_path})
endif()
