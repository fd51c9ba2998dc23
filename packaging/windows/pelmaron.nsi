# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, made by scripts/windows with NSIS's makensis, which gives it:
#   VERSION        the program's version (project() of CMakeLists.txt)
#   FILE_VERSION   the same in four numbers (1.0.0.0), as a file's version is given
#   BUILD          the build folder: pelmaron.exe, and pelmaron_print.dll where it was built
#   QT             the cross Qt: its DLLs and plugins
#   TRANSLATIONS   the folder of Qt's own translations (qtbase_hu.qm)
#   LIBSTDCXX, LIBGCC, LIBWINPTHREAD   MinGW's runtime DLLs
#   SOURCE         the source tree: the data files, the icon, qt.conf
#   OUTFILE        the installer to write
# It installs for the user alone, into %LOCALAPPDATA%\Programs\Pelmaron, so it needs no
# administrator. The uninstaller removes the files that the installer put there, one by one, and
# nothing else: the user's own files (backups, recovery copies in %LOCALAPPDATA%\Pelmaron) stay.

Unicode true
# A 64-bit installer for the 64-bit program: a 32-bit one needs the 32-bit half of Windows, which
# a 64-bit Wine does not have (there it ends at once, with success, having installed nothing).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include LogicLib.nsh
!include MUI2.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmaron"

Name "Pelmaron"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pelmaron"
# A folder chosen in an earlier install is offered again.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Pelmaron ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Pelmaron"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "A Pelmaron telepítője"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${SOURCE}/packaging/windows/pelmaron.ico"
!define MUI_UNICON "${SOURCE}/packaging/windows/pelmaron.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\pelmaron.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"

# The files installed, each with its folder under $INSTDIR ("" for $INSTDIR itself), its source
# and its name there. The installer and the uninstaller both go through this one list, so that
# what is removed is what was installed. There is no windeployqt in qtbase: the list names the
# Qt DLLs and plugins that the program loads. Qt 6 prints on Windows through Qt6PrintSupport.dll
# itself: it has no print support plugin there.
!macro PelmaronFiles ACTION
    !insertmacro ${ACTION} "" "${BUILD}/pelmaron.exe" "pelmaron.exe"
    !if /FileExists "${BUILD}/pelmaron_print.dll"
        !insertmacro ${ACTION} "" "${BUILD}/pelmaron_print.dll" "pelmaron_print.dll"
    !endif
    !insertmacro ${ACTION} "" "${SOURCE}/packaging/windows/pelmaron.ico" "pelmaron.ico"
    # Qt looks for its plugins and translations where this says: beside the program.
    !insertmacro ${ACTION} "" "${SOURCE}/packaging/windows/qt.conf" "qt.conf"
    !insertmacro ${ACTION} "" "${QT}/bin/Qt6Core.dll" "Qt6Core.dll"
    !insertmacro ${ACTION} "" "${QT}/bin/Qt6Gui.dll" "Qt6Gui.dll"
    !insertmacro ${ACTION} "" "${QT}/bin/Qt6Widgets.dll" "Qt6Widgets.dll"
    !insertmacro ${ACTION} "" "${QT}/bin/Qt6PrintSupport.dll" "Qt6PrintSupport.dll"
    !insertmacro ${ACTION} "" "${LIBSTDCXX}" "libstdc++-6.dll"
    !insertmacro ${ACTION} "" "${LIBGCC}" "libgcc_s_seh-1.dll"
    !insertmacro ${ACTION} "" "${LIBWINPTHREAD}" "libwinpthread-1.dll"
    !insertmacro ${ACTION} "platforms" "${QT}/plugins/platforms/qwindows.dll" "qwindows.dll"
    !insertmacro ${ACTION} "styles" "${QT}/plugins/styles/qwindowsvistastyle.dll" \
        "qwindowsvistastyle.dll"
    !insertmacro ${ACTION} "translations" "${TRANSLATIONS}/qtbase_hu.qm" "qtbase_hu.qm"
    !insertmacro ${ACTION} "data" "${SOURCE}/data/proba1.txt" "proba1.txt"
    !insertmacro ${ACTION} "data" "${SOURCE}/data/proba2.txt" "proba2.txt"
    !insertmacro ${ACTION} "data" "${SOURCE}/data/proba3.txt" "proba3.txt"
    !insertmacro ${ACTION} "data" "${SOURCE}/data/tajekoztato.dat" "tajekoztato.dat"
!macroend

!macro InstallFile FOLDER SOURCE_FILE NAME
    SetOutPath "$INSTDIR\${FOLDER}"
    File "/oname=${NAME}" "${SOURCE_FILE}"
!macroend

!macro RemoveFile FOLDER SOURCE_FILE NAME
    Delete "$INSTDIR\${FOLDER}\${NAME}"
!macroend

# The folders of the list, emptied by the uninstaller first; RMDir leaves one that is not empty.
!macro RemoveFolders
    RMDir "$INSTDIR\platforms"
    RMDir "$INSTDIR\styles"
    RMDir "$INSTDIR\translations"
    RMDir "$INSTDIR\data"
!macroend

Section "Pelmaron"
    !insertmacro PelmaronFiles InstallFile
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Pelmaron.lnk" "$INSTDIR\pelmaron.exe" "" "$INSTDIR\pelmaron.ico"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pelmaron"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Pelmaron maintainers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelmaron.ico"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    # A running program's files cannot be removed: the uninstaller stops before it removes
    # anything, rather than leave the program in part.
    ClearErrors
    Delete "$INSTDIR\pelmaron.exe"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "A Pelmaron fut. Zárja be, aztán indítsa újra az eltávolítást." \
            /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    !insertmacro PelmaronFiles RemoveFile
    !insertmacro RemoveFolders
    Delete "$SMPROGRAMS\Pelmaron.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
