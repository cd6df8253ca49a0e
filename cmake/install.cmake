# Installs the program as a desktop application and packages it for Debian.
# `cmake --install BUILD [--prefix DIR]` and `cpack -G DEB` both use these rules.
# The Windows program has rules of its own.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-package.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS zenta-loto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/zenta-loto.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon at every size tools/draw_images draws, each in its hicolor folder.
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zenta-loto-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zenta-loto.png)
endforeach()

set(CPACK_PACKAGE_NAME zenta-loto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ЗЕНТА ЛОТО")
set(CPACK_PACKAGE_CONTACT "ЗЕНТА ЛОТО <zenta-loto@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ЗЕНТА ЛОТО: прогноз и исключение номеров числовых лотерей")
set(CPACK_PACKAGE_DESCRIPTION
    "Для каждой позиции последнего тиража программа показывает группу номеров \
прогноза или группу номеров для исключения (лотереи 5 из 36, Мини 5 из 36, \
6 из 45, 6 из 49, 6 из 56) и ведёт журнал тиражей в текстовом файле.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the Qt and C++ libraries (libqt6gui6 brings the
# platform plugins, libqt6printsupport6 the one for CUPS printers); the font that keeps the labels
# at their designed widths and Qt's Russian texts are only looked up at run
# time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")

include(CPack)
