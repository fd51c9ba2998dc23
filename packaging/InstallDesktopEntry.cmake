# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs at install time, when the prefix is known (cmake --install --prefix, or the package's
# /usr): writes the desktop entry with the launcher's absolute path in Exec. A desktop names
# a bare command only where its bin folder is on PATH, which ~/.local/bin is not by default.
#
# Set before: pelmaron_entry_template, pelmaron_bindir, pelmaron_datadir (each folder
# relative to the prefix or absolute).

# The install script that includes this one sets no policies of its own.
cmake_policy(VERSION 3.22)

foreach(folder bindir datadir)
    if(IS_ABSOLUTE "${pelmaron_${folder}}")
        set(${folder} "${pelmaron_${folder}}")
    else()
        set(${folder} "${CMAKE_INSTALL_PREFIX}/${pelmaron_${folder}}")
    endif()
endforeach()
set(launcher "${bindir}/pelmaron-desktop")

# An entry's value holds no control character; such a path cannot be named in Exec.
foreach(code RANGE 1 31)
    string(ASCII ${code} control)
    string(FIND "${launcher}" "${control}" at)
    if(at GREATER_EQUAL 0)
        message(FATAL_ERROR "The launcher's path holds a control character: ${launcher}")
    endif()
endforeach()
# freedesktop.org's quoting rules for a desktop entry's Exec: an argument with a reserved character is put in
# double quotes, inside which \ " ` $ take a backslash; then the value's own escaping doubles
# every backslash, and a literal % is written %%.
set(exec "${launcher}")
if(exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
    string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${pelmaron_entry_template}" entry)
string(REPLACE "@launcher@" "${exec}" entry "${entry}")
set(entry_file "$ENV{DESTDIR}${datadir}/applications/pelmaron.desktop")
message(STATUS "Installing: ${entry_file}")
file(WRITE "${entry_file}" "${entry}")
file(CHMOD "${entry_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry_file}")
