# SPDX-License-Identifier: GPL-3.0-or-later
# What the program needs to be a Windows program, built on Windows or cross-compiled for it
# (cmake/mingw-w64-x86_64.cmake). The top-level CMakeLists.txt includes this file on every
# system: it only defines functions, which src/CMakeLists.txt calls under if(WIN32).

# pelmaron_windows_executable(target): makes the executable target a program of the Windows
# desktop, started without a console window (Qt's entry point gives it its main()), with the
# icon, manifest and version of packaging/windows/pelmaron.rc.
function(pelmaron_windows_executable target)
    set(folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/windows)
    cmake_path(NORMAL_PATH folder)
    set(resources ${folder}/pelmaron.rc)
    set(patch ${PROJECT_VERSION_PATCH})
    if("${patch}" STREQUAL "")
        set(patch 0)
    endif()
    target_sources(${target} PRIVATE ${resources})
    set_source_files_properties(${resources} PROPERTIES
        COMPILE_DEFINITIONS "PELMARON_VERSION=${PROJECT_VERSION};PELMARON_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};PELMARON_VERSION_MINOR=${PROJECT_VERSION_MINOR};PELMARON_VERSION_PATCH=${patch}"
        OBJECT_DEPENDS "${folder}/pelmaron.ico;${folder}/pelmaron.exe.manifest")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
