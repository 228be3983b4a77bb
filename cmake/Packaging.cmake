# How zobrilla is linked, installed and packaged: the program in bin/, its manual page
# zobrilla(1) in share/man/man1/, and a Debian package of the same files (cpack -G DEB).

# --- Linking -------------------------------------------------------------------------------
# The C++ runtime and libgcc go into the binary, so that it needs only the C library at run
# time and the dynamic loader has almost nothing to resolve at start.  The sanitizer runtimes
# want the shared C++ runtime, so sanitizer builds keep it.  Apple's linker knows none of
# these options, and its C++ runtime is a part of the system.
if(NOT ZOBRILLA_SANITIZE AND NOT APPLE)
  target_link_options(zobrilla PRIVATE -static-libstdc++ -static-libgcc LINKER:--as-needed LINKER:-z,now)
endif()

# --- The manual page and the package's documents --------------------------------------------
# Installed compressed, as Debian expects: gzip -9 without a name or time stamp, so the same
# page always gives the same bytes.
include(GNUInstallDirs)
find_program(ZOBRILLA_GZIP gzip REQUIRED)
set(ZOBRILLA_COMPRESSED_DIR ${CMAKE_CURRENT_BINARY_DIR}/compressed)

# Makes ${ZOBRILLA_COMPRESSED_DIR}/NAME.gz from SOURCE at build time, under the target TARGET.
function(zobrilla_compressed target source name)
  set(compressed ${ZOBRILLA_COMPRESSED_DIR}/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOBRILLA_COMPRESSED_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ZOBRILLA_COMPRESSED_DIR}/${name}
    COMMAND ${ZOBRILLA_GZIP} -9nf ${ZOBRILLA_COMPRESSED_DIR}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
endfunction()

zobrilla_compressed(zobrilla_manual ${CMAKE_CURRENT_SOURCE_DIR}/docs/zobrilla.1 zobrilla.1)
install(FILES ${ZOBRILLA_COMPRESSED_DIR}/zobrilla.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(ZOBRILLA_MAINTAINER "The zobrilla developers <zobrilla@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its change log")

# A Debian system keeps the copyright and the change log of every package in its doc folder.
# The project has no licence: the copyright file grants nothing.
set(ZOBRILLA_COPYRIGHT ${CMAKE_CURRENT_BINARY_DIR}/copyright)
string(TIMESTAMP ZOBRILLA_YEAR "%Y" UTC)
file(WRITE ${ZOBRILLA_COPYRIGHT} "zobrilla\n\nCopyright ${ZOBRILLA_YEAR} The zobrilla developers. All rights reserved.\n")
string(TIMESTAMP ZOBRILLA_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog
     "zobrilla (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- ${ZOBRILLA_MAINTAINER}  ${ZOBRILLA_RELEASE_DATE}\n")
zobrilla_compressed(zobrilla_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog changelog)
install(FILES ${ZOBRILLA_COPYRIGHT} ${ZOBRILLA_COMPRESSED_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Uninstalling ---------------------------------------------------------------------------
# cmake -P build/<preset>/uninstall.cmake removes what cmake --install put under the prefix.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/Uninstall.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/uninstall.cmake @ONLY)

# --- Checks of what gets installed -----------------------------------------------------------
if(ZOBRILLA_TESTS)
  enable_testing()
  find_program(ZOBRILLA_GROFF groff)
  if(ZOBRILLA_GROFF)
    # Every warning groff has, on the page as written.
    add_test(NAME manual_page_formats_without_warnings
             COMMAND ${ZOBRILLA_GROFF} -ww -man -Tutf8 -z ${CMAKE_CURRENT_SOURCE_DIR}/docs/zobrilla.1)
    set_tests_properties(manual_page_formats_without_warnings PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
  elseif(ZOBRILLA_REQUIRE_E2E_TESTS)
    message(FATAL_ERROR "The manual page's check needs groff (package groff-base): scripts/setup --tests installs it.")
  else()
    message(WARNING "groff not found (package groff-base): the manual page's check is left out.")
  endif()
  set(ZOBRILLA_TRIAL_PREFIX ${CMAKE_CURRENT_BINARY_DIR}/trial-install)
  add_test(NAME install_puts_the_program_and_its_manual_page_under_the_prefix
           COMMAND sh -c "rm -rf \"$1\" && ${CMAKE_COMMAND} --install \"$2\" --prefix \"$1\" >/dev/null &&
                          test -x \"$1/bin/zobrilla\" && gzip -t \"$1/share/man/man1/zobrilla.1.gz\" &&
                          test -s \"$1/share/doc/zobrilla/copyright\""
                   sh ${ZOBRILLA_TRIAL_PREFIX} ${CMAKE_CURRENT_BINARY_DIR})
  # Beside a file of another program, which must stay, and with its folders.
  set(ZOBRILLA_UNINSTALL_PREFIX ${CMAKE_CURRENT_BINARY_DIR}/trial-uninstall)
  add_test(NAME uninstall_removes_what_install_put_under_the_prefix_and_nothing_else
           COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1/bin\" && echo other >\"$1/bin/other\" &&
                          ${CMAKE_COMMAND} --install \"$2\" --prefix \"$1\" >/dev/null &&
                          ${CMAKE_COMMAND} -D PREFIX=\"$1\" -P \"$2/uninstall.cmake\" >/dev/null &&
                          test \"$(cd \"$1\" && find . -type f)\" = ./bin/other &&
                          test ! -e \"$1/share/doc/zobrilla\" && test -d \"$1/share/man/man1\""
                   sh ${ZOBRILLA_UNINSTALL_PREFIX} ${CMAKE_CURRENT_BINARY_DIR})
endif()

# --- The Debian package --------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zobrilla)
set(CPACK_PACKAGE_VENDOR "The zobrilla developers")
set(CPACK_PACKAGE_CONTACT "${ZOBRILLA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console program that shows three random personality traits")
set(CPACK_PACKAGE_DESCRIPTION
    "zobrilla greets the user on a text terminal, waits for the answer go and\n"
    "then shows three different personality traits drawn at random from a fixed\n"
    "list of twenty, seeded from the time of day. Answers are typed in a small\n"
    "line editor. With standard input or standard output redirected it reads\n"
    "one answer per line and writes a plain transcript.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the binary, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PackageTools.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
