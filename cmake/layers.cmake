# The libraries stand in layers: app → windows → components → analysis →
# journal → forecast, and tickets, which needs nothing of ours, below
# windows. Each library shows its headers to the libraries above it as
# "folder/header.h" through a folder of the build that holds its own source
# folder alone (a link to it), never through src/ as a whole: a header of a
# library above, or beside, is not found, and an include against the order
# fails to build.
#
# A library in a folder under another one's (src/windows/lottery) shows its
# headers under the name AS gives (zl_library_headers(t windows/lottery AS
# windows): "windows/lottery_window.h"), so that a header keeps its name
# whichever folder of the windows holds it.
function(zl_library_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "AS" "")
  set(name ${folder})
  if(arg_AS)
    set(name ${arg_AS})
  endif()
  string(REPLACE "/" "-" root_name ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${root_name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
