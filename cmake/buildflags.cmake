# Debian's hardening flags, as dpkg-buildflags hands them to every Debian
# package: stack protector, _FORTIFY_SOURCE, format checks, and relocations
# made read-only and bound at start-up (relro, now). Run from the source
# folder, so that its file-prefix map keeps the build path out of the program.
find_program(ZL_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZL_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags is missing: run scripts/install-deps release")
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZL_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE zl_dpkg_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Before the build type's own flags, so that its -O3 still wins over -O2.
string(APPEND CMAKE_CXX_FLAGS " ${zl_dpkg_CPPFLAGS} ${zl_dpkg_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${zl_dpkg_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${zl_dpkg_LDFLAGS}")
