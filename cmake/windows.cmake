# The Windows program, cross-built with MinGW-w64 against a static Qt
# (scripts/build-windows-qt), and its tests, run under Wine.

# GoogleTest from Debian's sources, built for Windows beside the tests.
function(zl_add_googletest_from_source)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endfunction()

if(ZL_BUILD_TESTS)
  zl_add_googletest_from_source()
endif()

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # ctest lists and runs every test .exe under Wine, in a Wine prefix of
  # this build's own.
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PROJECT_SOURCE_DIR}/scripts/wine-run --prefix ${CMAKE_BINARY_DIR}/wine)
endif()

# The program's own Windows resources: the file icon ICON0, the version
# information and the manifest.
function(zl_add_windows_resources target)
  set(ZL_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${PROJECT_VERSION_TWEAK}")
  set(ZL_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/resources)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/zenta-loto.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/zenta-loto.rc @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/zenta-loto.manifest.in
                 ${CMAKE_CURRENT_BINARY_DIR}/zenta-loto.manifest @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/zenta-loto.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/zenta-loto.rc APPEND PROPERTY
               OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/resources/ICON0.ico
                              ${CMAKE_CURRENT_BINARY_DIR}/zenta-loto.manifest)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
