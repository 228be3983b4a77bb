# The include folder of each layer's library: a folder in the build tree that holds the
# headers of that layer alone, under their own paths (console/text.hpp, platform/posix/
# signals.hpp), each a one-line header that includes the real one.  A library sees its own
# layer's folder and, through the libraries it links, those of the layers it builds on, and
# nothing else: an include of a header from above does not compile, whatever the layer check
# says.  The folders are made again whenever a layer gains or loses a header.

# Gives `target` the headers of `layer` (a folder of the source tree, such as platform/posix)
# as a PUBLIC include folder.
function(zobrilla_layer_includes target layer)
  set(folder "${CMAKE_BINARY_DIR}/layer_includes/${layer}")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/${layer}/*.hpp")
  foreach(header IN LISTS headers)
    # Written only when its text changes, so that a new configuration rebuilds nothing.
    file(CONFIGURE OUTPUT "${folder}/${header}" CONTENT "#include \"${PROJECT_SOURCE_DIR}/${header}\"\n" @ONLY)
  endforeach()
  # A header that has gone, or moved to another layer, must not stay reachable.
  file(GLOB_RECURSE made RELATIVE "${folder}" "${folder}/*")
  foreach(header IN LISTS made)
    if(NOT header IN_LIST headers)
      file(REMOVE "${folder}/${header}")
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC "${folder}")
endfunction()
