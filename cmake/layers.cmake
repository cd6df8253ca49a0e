# The libraries stand in layers: app → windows → components → analysis →
# journal → forecast, and tickets, which needs nothing of ours, below
# windows. Each library shows its headers to the libraries above it as
# "folder/header.h" through a folder of the build that holds its own source
# folder alone (a link to it), never through src/ as a whole: a header of a
# library above, or beside, is not found, and an include against the order
# fails to build.
function(zl_library_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
