# Read by cpack before it builds a package: the Debian package takes its Depends from
# dpkg-shlibdeps, which CPack would otherwise skip without a word when it is missing, and
# CPack needs `file` to find the binaries.  Without either, cpack stops and says what to
# install, rather than build a package with no Depends.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(ZOBRILLA_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(ZOBRILLA_FILE file)
  set(missing "")
  if(NOT ZOBRILLA_DPKG_SHLIBDEPS)
    list(APPEND missing "dpkg-shlibdeps (package dpkg-dev)")
  endif()
  if(NOT ZOBRILLA_FILE)
    list(APPEND missing "file (package file)")
  endif()
  if(missing)
    list(JOIN missing " and " missing)
    message(FATAL_ERROR "The Debian package needs ${missing}: scripts/setup --package installs them as root.")
  endif()
endif()
