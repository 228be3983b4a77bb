# The layers' include rule (cmake/LayerCheck.cmake) run on small trees planted in WORK, each
# a clean tree of every layer with at most one include added, and checked from a relative
# ROOT and from an absolute one.  Run as cmake -DCHECK=<LayerCheck.cmake> -DWORK=<folder>
# -P layer_check_test.cmake; it stops with the cases that went wrong.
cmake_minimum_required(VERSION 3.25)

# Every layer, each of its files including only what it may.
set(clean_tree
    "dialogue/d.hpp" "#pragma once\n#include \"console/c.hpp\"\n#include <platform/p.hpp>\n"
    "dialogue/d.cpp" "#include \"dialogue/d.hpp\"\n"
    "console/c.hpp" "#pragma once\n#include <vector>\n#include \"platform/p.hpp\"\n"
    "console/c.cpp" "#include \"console/c.hpp\"\n"
    "platform/p.hpp" "#pragma once\n#include <cstdint>\n"
    "platform/p.cpp" "#include \"platform/p.hpp\"\n"
    "platform/posix/x.hpp" "#pragma once\n#include \"platform/p.hpp\"\n"
    "platform/posix/x.cpp" "#include \"platform/posix/x.hpp\"\n"
    "platform/web/w.hpp" "#pragma once\n#include \"platform/p.hpp\"\n"
    "platform/web/w.cpp" "#include \"platform/web/w.hpp\"\n"
    "platform/windows/v.hpp" "#pragma once\n#include <platform/p.hpp>\n"
    "platform/windows/v.cpp" "#include \"platform/windows/v.hpp\"\n")

set(failures "")

# Plants the clean tree in WORK/<name>, with `line` (if not empty) added to `file`.
function(plant name file line)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  set(entries ${clean_tree})
  list(LENGTH entries count)
  math(EXPR last "${count} - 1")
  foreach(at RANGE 0 ${last} 2)
    math(EXPR text_at "${at} + 1")
    list(GET entries ${at} path)
    list(GET entries ${text_at} text)
    file(WRITE "${root}/${path}" "${text}")
  endforeach()
  if(NOT line STREQUAL "")
    file(APPEND "${root}/${file}" "${line}\n")
  endif()
endfunction()

# The check on WORK/<name> from both kinds of ROOT: passes when `breach` is empty, else stops
# the build with `breach` in its report (and no stamp).
function(expect name breach)
  foreach(kind relative absolute)
    if(kind STREQUAL "relative")
      set(root "${name}")
    else()
      set(root "${WORK}/${name}")
    endif()
    set(stamp "${WORK}/${name}.stamp")
    file(REMOVE "${stamp}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${root} -DSTAMP=${stamp} -P "${CHECK}"
                    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(breach STREQUAL "")
      if(NOT result EQUAL 0 OR NOT EXISTS "${stamp}")
        string(APPEND failures "${name} (${kind} ROOT): should pass, but:\n${output}\n")
      endif()
    else()
      string(FIND "${output}" "${breach}" found)
      if(result EQUAL 0 OR EXISTS "${stamp}" OR found EQUAL -1)
        string(APPEND failures "${name} (${kind} ROOT): should stop with\n  ${breach}\nbut gave ${result}:\n${output}\n")
      endif()
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Each case: a name, the file an include is added to, the include, and the breach reported.
set(cases
    "clean" "" "" ""
    "mentioned_in_a_comment" "console/c.cpp" "// #include \"dialogue/d.hpp\" would not do" ""
    "a_platform_on_the_portable_one" "platform/windows/v.cpp" "#include \"platform/p.hpp\"" ""
    "quoted_upward" "console/c.cpp" "#include \"dialogue/d.hpp\""
    "console/c.cpp:2: error: #include \"dialogue/d.hpp\" names a header of dialogue/, which console/ may not include (only console/, platform/)"
    "angled_upward" "console/c.cpp" "#include <dialogue/d.hpp>"
    "console/c.cpp:2: error: #include <dialogue/d.hpp> names a header of dialogue/, which console/ may not include"
    "beside_the_file" "console/c.hpp" "#include \"../dialogue/d.hpp\""
    "console/c.hpp:4: error: #include \"../dialogue/d.hpp\" names a header of dialogue/"
    "spaced_out" "platform/p.cpp" "  #  include   \"console/c.hpp\""
    "platform/p.cpp:2: error: #include   \"console/c.hpp\" names a header of console/, which platform/ may not include (only platform/)"
    "portable_on_a_platform" "platform/p.hpp" "#include \"platform/posix/x.hpp\""
    "platform/p.hpp:3: error: #include \"platform/posix/x.hpp\" names a header of platform/posix/, which platform/ may not include"
    "posix_on_web" "platform/posix/x.cpp" "#include \"platform/web/w.hpp\""
    "platform/posix/x.cpp:2: error: #include \"platform/web/w.hpp\" names a header of platform/web/, which platform/posix/ may not include (only platform/posix/, platform/)"
    "windows_on_posix" "platform/windows/v.cpp" "#include <platform/posix/x.hpp>"
    "platform/windows/v.cpp:2: error: #include <platform/posix/x.hpp> names a header of platform/posix/, which platform/windows/ may not include"
    "web_on_windows" "platform/web/w.hpp" "#include \"platform/windows/v.hpp\""
    "platform/web/w.hpp:3: error: #include \"platform/windows/v.hpp\" names a header of platform/windows/, which platform/web/ may not include"
    "posix_on_console" "platform/posix/x.hpp" "#include \"console/c.hpp\""
    "platform/posix/x.hpp:3: error: #include \"console/c.hpp\" names a header of console/"
    "in_a_folder_below_a_layer" "console/deeper/e.hpp" "#include \"dialogue/d.hpp\""
    "console/deeper/e.hpp:1: error: #include \"dialogue/d.hpp\" names a header of dialogue/, which console/ may not include")

list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(at RANGE 0 ${last} 4)
  math(EXPR file_at "${at} + 1")
  math(EXPR line_at "${at} + 2")
  math(EXPR breach_at "${at} + 3")
  list(GET cases ${at} name)
  list(GET cases ${file_at} file)
  list(GET cases ${line_at} line)
  list(GET cases ${breach_at} breach)
  plant("${name}" "${file}" "${line}")
  expect("${name}" "${breach}")
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The layer check went wrong:\n${failures}")
endif()
message(STATUS "Every planted tree checked as it should be")
