# The Debian package of the desktop program (`make package`): what the install rules
# put under the prefix, installed under /usr, the program stripped (its debug
# information stays in the build tree's program). The dependencies are found from the
# program's libraries by dpkg-shlibdeps, never written by hand.
set(VOKERI_PACKAGE_VERSION 3.0.2)

# The documentation a Debian package carries: the copyright, a changelog and the manual
# page, compressed as Debian's policy asks (gzip -9n: no name or time stamp inside).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(package_docs ${CMAKE_BINARY_DIR}/package-docs)
set(desktop ${CMAKE_SOURCE_DIR}/Resources/desktop)
foreach(doc vokeri.1:vokeri.1.gz changelog:changelog.gz)
  string(REPLACE ":" ";" pair ${doc})
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${package_docs}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package_docs}
    COMMAND ${GZIP_PROGRAM} -9nc ${desktop}/${source} > ${package_docs}/${target}
    DEPENDS ${desktop}/${source} VERBATIM)
  list(APPEND package_outputs ${package_docs}/${target})
endforeach()
add_custom_target(vokeri_package_docs ALL DEPENDS ${package_outputs})

install(FILES ${package_docs}/vokeri.1.gz DESTINATION share/man/man1)
install(FILES ${package_docs}/changelog.gz ${desktop}/copyright DESTINATION share/doc/vokeri)
install(FILES ${desktop}/com.nuvabel.vokeri.metainfo.xml DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vokeri)
set(CPACK_PACKAGE_VERSION ${VOKERI_PACKAGE_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_CONTACT "Vokeri developers <developers@vokeri.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "push-to-talk voice client for walkie-talkie channels")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vokeri logs in to the Vokeri service (or as a guest), tunes to a numbered
channel and talks to everyone on it while the talk button or a global hot key
is held. It keeps people and groups, private messages, channel administration,
pictures, a map, the talk history, a file player, a recorder, a spectrum view
and voice activation, in skinned windows.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
