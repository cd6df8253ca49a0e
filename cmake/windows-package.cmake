# The Windows program for its users: a portable ZIP that holds the .exe alone,
# and an installer made with NSIS (`cpack -G "ZIP;NSIS"`).
install(TARGETS zenta-loto RUNTIME DESTINATION .)

set(CPACK_PACKAGE_NAME zenta-loto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ЗЕНТА ЛОТО")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ЗЕНТА ЛОТО: прогноз и исключение номеров числовых лотерей")
set(CPACK_PACKAGE_FILE_NAME zenta-loto-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "ЗЕНТА ЛОТО")
set(CPACK_PACKAGE_EXECUTABLES "zenta-loto;ЗЕНТА ЛОТО")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_PACKAGE_NAME "ЗЕНТА ЛОТО")
set(CPACK_NSIS_DISPLAY_NAME "ЗЕНТА ЛОТО ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME zenta-loto.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/ICON0.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/ICON0.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")

# CMake's own installer script, with these changes: a 64-bit Unicode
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
