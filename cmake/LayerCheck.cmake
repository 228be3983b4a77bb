# The layers' include rule, run as a build step (cmake -DROOT=<source dir> [-DSTAMP=<file>]
# -P LayerCheck.cmake; ROOT may be relative to the folder it is run from): every #include of
# dialogue/, console/ and platform/, quoted or angled, that names a header of one of them must
# name one of the file's own layer or of a layer it builds on.  The layers, from the top:
#
#   dialogue          may include  dialogue, console, platform
#   console           may include  console, platform
#   platform          may include  platform                (the portable interfaces)
#   platform/<name>   may include  platform/<name>, platform
#
# Each folder of platform/ (posix, web, windows) is a platform of its own, side by side with
# the others: none includes another.  A file in a folder below a layer's belongs to that
# layer.  main.cpp, web/web_main.cpp, the tests, the benchmarks and the fuzz targets stand
# outside the layers and may include them all.  Every breach is printed as <file>:<line>, and
# the build stops; without one, STAMP is written.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "Give the source folder: cmake -DROOT=<folder> -P LayerCheck.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# The layers, the platforms among them found as the folders of platform/.
set(layers dialogue console platform)
set(may_include_dialogue dialogue console platform)
set(may_include_console console platform)
set(may_include_platform platform)
file(GLOB platform_entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/platform/*")
foreach(entry IN LISTS platform_entries)
  if(IS_DIRECTORY "${ROOT}/${entry}")
    list(APPEND layers "${entry}")
    set(may_include_${entry} "${entry}" platform)
  endif()
endforeach()

# The layer of a path relative to ROOT: the deepest layer whose folder holds it, or "" for a
# path outside them all.
function(layer_of path out)
  set(found "")
  foreach(layer IN LISTS layers)
    string(LENGTH "${found}" found_length)
    string(LENGTH "${layer}" length)
    if(path MATCHES "^${layer}/" AND length GREATER found_length)
      set(found "${layer}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# An include as the compiler finds it, relative to ROOT: a quoted one beside the including
# file first, then (as an angled one always) from ROOT.
function(included_path file_folder quote name out)
  if(quote STREQUAL "\"" AND EXISTS "${ROOT}/${file_folder}/${name}")
    get_filename_component(path "${ROOT}/${file_folder}/${name}" ABSOLUTE)
  else()
    get_filename_component(path "${ROOT}/${name}" ABSOLUTE)
  endif()
  file(RELATIVE_PATH path "${ROOT}" "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Every breach in one file, appended to `breaches` of the caller.
function(check_file file)
  layer_of("${file}" layer)
  get_filename_component(folder "${file}" DIRECTORY)
  file(READ "${ROOT}/${file}" rest)
  set(rest "\n${rest}")
  set(line 0)
  set(found_breaches "")
  while(TRUE)
    string(REGEX MATCH "\n[ \t]*#[ \t]*include[ \t]*(\"[^\"\n]*\"|<[^>\n]*>)" found "${rest}")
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

    string(REGEX REPLACE "^\n[ \t]*#[ \t]*include[ \t]*(.)(.*).$" "\\1" quote "${found}")
    string(REGEX REPLACE "^\n[ \t]*#[ \t]*include[ \t]*(.)(.*).$" "\\2" name "${found}")
    included_path("${folder}" "${quote}" "${name}" included)
    layer_of("${included}" included_layer)
    if(NOT included_layer STREQUAL "" AND NOT included_layer IN_LIST may_include_${layer})
      string(REGEX REPLACE "^\n[ \t]*#[ \t]*" "#" written "${found}")
      list(JOIN may_include_${layer} "/, " allowed)
      string(APPEND found_breaches "${file}:${line}: error: ${written} names a header of ${included_layer}/, "
                                   "which ${layer}/ may not include (only ${allowed}/)\n")
    endif()
  endwhile()
  set(breaches "${breaches}${found_breaches}" PARENT_SCOPE)
endfunction()

set(breaches "")
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/dialogue/*" "${ROOT}/console/*" "${ROOT}/platform/*")
list(SORT files)
foreach(file IN LISTS files)
  if(file MATCHES "[.](hpp|cpp|h|c)$")
    check_file("${file}")
  endif()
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
