# The Windows program for its users: a portable ZIP that holds the .exe and
# the user's guide, and an installer made with NSIS (`cpack -G "ZIP;NSIS"`).
install(TARGETS zenta-loto RUNTIME DESTINATION .)
if(ZL_GUIDE_HTML)
  install(FILES ${ZL_GUIDE_HTML} DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME zenta-loto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ЗЕНТА ЛОТО")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ЗЕНТА ЛОТО: прогноз и исключение номеров числовых лотерей")
set(CPACK_PACKAGE_FILE_NAME zenta-loto-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "ЗЕНТА ЛОТО")
set(CPACK_PACKAGE_EXECUTABLES "zenta-loto;ЗЕНТА ЛОТО")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .) # the .exe lies in the folder itself, not in bin
# The key of "Программы и компоненты", named here because the commands below write into it.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "zenta-loto ${PROJECT_VERSION}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON) # the NSIS commands below reach the script as written

set(CPACK_NSIS_PACKAGE_NAME "ЗЕНТА ЛОТО")
set(CPACK_NSIS_DISPLAY_NAME "ЗЕНТА ЛОТО ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME zenta-loto.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/ICON0.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/ICON0.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
# The size "Программы и компоненты" shows, in KB: what the installer unpacks.
set(zl_uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  SectionGetSize 0 $0
  WriteRegDWORD SHCTX \"${zl_uninstall_key}\" \"EstimatedSize\" $0")
if(ZL_GUIDE_HTML)
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Руководство ЗЕНТА ЛОТО.lnk\" \"$INSTDIR\\guide.html\"")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Руководство ЗЕНТА ЛОТО.lnk\"")
endif()

# CMake's own installer script, with these changes: every page and message
# in the user's language (Russian on a Russian Windows), so no English page
# (the generic license, the PATH options of a command-line tool), no English
# message and no English Start menu entry; a 64-bit Unicode
# installer (the program is 64-bit, the names are Cyrillic; the 64-bit one
# also installs into the 64-bit "Program Files" and registry); elevation only
# for a user who may install for everyone, so that an administrator installs
# for all users into Program Files and any other user for himself alone,
# without a password prompt; and a per-user install going where Windows keeps
# per-user programs.
set(zl_nsis_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${zl_nsis_template} zl_bom LIMIT 3 HEX)
if(zl_bom STREQUAL "efbbbf") # a byte order mark, which must not follow "Target"
  file(READ ${zl_nsis_template} zl_nsis OFFSET 3)
else()
  file(READ ${zl_nsis_template} zl_nsis)
endif()
string(REPLACE "RequestExecutionLevel admin" "RequestExecutionLevel highest" zl_nsis "${zl_nsis}")
string(REPLACE "$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@"
               "$LOCALAPPDATA\\Programs\\@CPACK_PACKAGE_INSTALL_DIRECTORY@" zl_nsis "${zl_nsis}")
string(REPLACE "GetModuleFileNameA(i 0" "GetModuleFileNameW(p 0" zl_nsis "${zl_nsis}")
string(REPLACE "@CPACK_NSIS_BRANDING_TEXT_CODE@" # not "Nullsoft Install System v3.08"
               "BrandingText \"@CPACK_NSIS_DISPLAY_NAME@\"" zl_nsis "${zl_nsis}")
string(REPLACE "@CPACK_NSIS_LICENSE_PAGE@" "" zl_nsis "${zl_nsis}")
string(REPLACE "Page custom InstallOptionsPage" "" zl_nsis "${zl_nsis}")
# The page of the copied files waits for "Далее", so that its outcome can be read.
string(REPLACE "  !insertmacro MUI_PAGE_INSTFILES"
               "  !define MUI_FINISHPAGE_NOAUTOCLOSE\n  !insertmacro MUI_PAGE_INSTFILES" zl_nsis "${zl_nsis}")
string(REPLACE "Uninstall.lnk" "Удалить ЗЕНТА ЛОТО.lnk" zl_nsis "${zl_nsis}")
string(REPLACE "@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?"
               "@CPACK_NSIS_PACKAGE_NAME@ уже установлена.$\\n$\\nУдалить прежнюю версию перед установкой новой?"
               zl_nsis "${zl_nsis}")
string(REPLACE "\"Uninstall failed.\"" "\"Прежнюю версию удалить не удалось.\"" zl_nsis "${zl_nsis}")
string(REPLACE "DetailPrint \"Set install registry entry: '$1' to '$0'\""
               "DetailPrint \"Реестр: $1 = $0\"" zl_nsis "${zl_nsis}")
foreach(english "@CPACK_NSIS_LICENSE_PAGE@" "Page custom InstallOptionsPage" "Uninstall.lnk"
                "is already installed" "Uninstall failed" "Set install registry entry")
  string(FIND "${zl_nsis}" "${english}" zl_left)
  if(NOT zl_left EQUAL -1)
    message(FATAL_ERROR "CMake's installer script changed: \"${english}\" is still in it")
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/cpack-nsis/NSIS.template.in "Target amd64-unicode\n${zl_nsis}")
file(COPY ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.InstallOptions.ini.in
     DESTINATION ${CMAKE_BINARY_DIR}/cpack-nsis)
set(CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/cpack-nsis)

# The installer is zenta-loto-VERSION-win64-setup.exe beside the ZIP.
file(WRITE ${CMAKE_BINARY_DIR}/cpack-options.cmake [[
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
]])
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack-options.cmake)
set(CPACK_GENERATOR "ZIP;NSIS")

include(CPack)
