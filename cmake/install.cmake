# Installs the program as a desktop application and packages it for Debian.
# `cmake --install BUILD [--prefix DIR]` and `cpack -G DEB` both use these rules.
# The Windows program has rules of its own.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-package.cmake)
  return()
endif()
include(GNUInstallDirs)

# The desktop's name for the program: its menu entry and its AppStream
# metadata are named after it.
set(ZL_APP_ID io.github.zentaloto.zentaloto)

install(TARGETS zenta-loto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program also loses the compilers' version notes, as Debian's own
# packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(
      COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zenta-loto\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${PROJECT_SOURCE_DIR}/resources/${ZL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${ZL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon at every size tools/draw_images draws, each in its hicolor folder.
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zenta-loto-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zenta-loto.png)
endforeach()

# The manual pages and the changelog go compressed, as Debian keeps them:
# gzip -9n leaves out the name and the time, so every build gives the same bytes.
set(zl_compressed)
foreach(pair "zenta-loto.1|man1/zenta-loto.1" "zenta-loto.ru.1|ru/man1/zenta-loto.1"
             "changelog|changelog.Debian")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  set(output ${PROJECT_BINARY_DIR}/packaging/${target}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${source}
            ${PROJECT_BINARY_DIR}/packaging/${target}
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/${target}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND zl_compressed ${output})
endforeach()
add_custom_target(zl_packaging_docs ALL DEPENDS ${zl_compressed})

install(FILES ${PROJECT_BINARY_DIR}/packaging/man1/zenta-loto.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/packaging/ru/man1/zenta-loto.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zenta-loto)
# The user's guide, where Debian keeps a package's documentation.
if(ZL_GUIDE_HTML)
  install(FILES ${ZL_GUIDE_HTML} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zenta-loto)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zenta-loto)

set(CPACK_PACKAGE_NAME zenta-loto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ЗЕНТА ЛОТО")
set(CPACK_PACKAGE_CONTACT "ЗЕНТА ЛОТО <zentaloto@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "forecast and exclusion of numbers for number-draw lotteries")
# Debian writes descriptions in English, in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
ЗЕНТА ЛОТО is a small Russian-language desktop program for players of the
number-draw lotteries 5 of 36, Mini 5 of 36, 6 of 45, 6 of 49 and 6 of 56.
Enter the numbers of the last draw, one per position, and every position
shows its group of forecast numbers, or of unlikely numbers to exclude.
What a window shows can be kept in its journal, a tab-separated text file.
The journal imports draw archives, checks the forecast against the draws that
followed, counts how often each number was drawn, and is exported to CSV,
printed or saved as PDF.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of this version; packaging/changelog starts with it.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the Qt and C++ libraries (libqt6gui6 brings the
# platform plugins, libqt6printsupport6 the one for CUPS printers); the font that keeps the labels
# at their designed widths and Qt's Russian texts are only looked up at run
# time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")

include(CPack)
