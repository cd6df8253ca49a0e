# The `windows` preset's toolchain: MinGW-w64 for 64-bit Windows, plus the
# static Qt built by scripts/build-windows-qt, found like a library of the
# target. Its folder comes as the cache variable ZL_WINDOWS_QT or from the
# environment (which also reaches CMake's own trial builds).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

if(NOT ZL_WINDOWS_QT AND DEFINED ENV{ZL_WINDOWS_QT})
  set(ZL_WINDOWS_QT "$ENV{ZL_WINDOWS_QT}")
endif()
if(ZL_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ZL_WINDOWS_QT}")
  list(APPEND CMAKE_PREFIX_PATH "${ZL_WINDOWS_QT}")
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZL_WINDOWS_QT)
endif()

# libxlsxwriter and zlib, built by scripts/build-windows-xlsxwriter, the same way.
if(NOT ZL_WINDOWS_XLSXWRITER AND DEFINED ENV{ZL_WINDOWS_XLSXWRITER})
  set(ZL_WINDOWS_XLSXWRITER "$ENV{ZL_WINDOWS_XLSXWRITER}")
endif()
if(ZL_WINDOWS_XLSXWRITER)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ZL_WINDOWS_XLSXWRITER}")
  list(APPEND CMAKE_PREFIX_PATH "${ZL_WINDOWS_XLSXWRITER}")
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZL_WINDOWS_XLSXWRITER)
endif()
