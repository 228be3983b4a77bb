# The layers' include rule, run as a build step (cmake -DROOT=<source dir> [-DSTAMP=<file>]
# -P LayerCheck.cmake): every #include "..." of dialogue/, console/ and platform/ must name a
# header of the file's own layer or of one it builds on.  The program's layers, from the top:
#
#   dialogue        may include  dialogue, console, platform
#   console         may include  console, platform
#   platform        may include  platform                     (the portable interfaces)
#   platform/posix  may include  platform/posix, platform      (side by side with web and
#   platform/web    may include  platform/web, platform         windows: none includes
#   platform/windows may include platform/windows, platform     another)
#
# main.cpp, web/web_main.cpp, windows/windows_main.cpp, the tests, the benchmarks and the fuzz targets stand outside the
# layers and may include them all.  Every breach is printed as <file>:<line>, and the build
# stops; without one, STAMP is written.
cmake_minimum_required(VERSION 3.25)

set(layers dialogue console platform platform/posix platform/web platform/windows)
set(may_include_dialogue dialogue console platform)
set(may_include_console console platform)
set(may_include_platform platform)
set(may_include_platform/posix platform/posix platform)
set(may_include_platform/web platform/web platform)
set(may_include_platform/windows platform/windows platform)

# The layer of a path relative to ROOT, or "" for a file outside them.
function(layer_of path out)
  get_filename_component(folder "${path}" DIRECTORY)
  if(folder IN_LIST layers)
    set(${out} "${folder}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# An include as the compiler finds it: beside the including file first, then from ROOT.
function(included_path file_folder name out)
  if(EXISTS "${ROOT}/${file_folder}/${name}")
    file(RELATIVE_PATH path "${ROOT}" "${ROOT}/${file_folder}/${name}")
  else()
    set(path "${name}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(breaches "")
foreach(layer IN LISTS layers)
  file(GLOB files RELATIVE "${ROOT}" "${ROOT}/${layer}/*.hpp" "${ROOT}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(READ "${ROOT}/${file}" rest)
    set(rest "\n${rest}")
    set(line 0)
    while(TRUE)
      string(REGEX MATCH "\n[ \t]*#[ \t]*include[ \t]*\"[^\"\n]*\"" found "${rest}")
      if(found STREQUAL "")
        break()
      endif()
      # The line of the include: the line ends up to and including the one that opens it.
      string(FIND "${rest}" "${found}" at)
      string(SUBSTRING "${rest}" 0 ${at} before)
      string(REGEX MATCHALL "\n" line_ends "${before}\n")
      list(LENGTH line_ends count)
      math(EXPR line "${line} + ${count}")
      string(LENGTH "${found}" length)
      math(EXPR after "${at} + ${length}")
      string(SUBSTRING "${rest}" ${after} -1 rest)

      string(REGEX REPLACE ".*\"([^\"]*)\"$" "\\1" name "${found}")
      get_filename_component(folder "${file}" DIRECTORY)
      included_path("${folder}" "${name}" included)
      layer_of("${included}" included_layer)
      if(NOT included_layer STREQUAL "" AND NOT included_layer IN_LIST may_include_${layer})
        list(JOIN may_include_${layer} "/, " allowed)
        string(APPEND breaches "${file}:${line}: error: #include \"${name}\" names a header of ${included_layer}/, "
                               "which ${layer}/ may not include (only ${allowed}/)\n")
      endif()
    endwhile()
  endforeach()
endforeach()

if(NOT breaches STREQUAL "")
  # Verbatim, one breach a line, as a compiler's diagnostics are; then the stop.
  message(NOTICE "${breaches}")
  message(FATAL_ERROR "A file includes a header of a layer above its own (or beside it).  Move what both "
                      "need down to a layer they may both include, or pass it in from above.")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
